# Warnings are errors for our own targets; third-party headers come in as SYSTEM.
function(vx_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough)
  # RapidJSON's member iterators declare comparisons that C++20 can also read reversed; clang
  # warns at every comparison of them in our code, although the call is unambiguous.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wno-ambiguous-reversed-operator)
  endif()
endfunction()
