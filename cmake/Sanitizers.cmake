# The sanitizer configuration: AddressSanitizer + UndefinedBehaviorSanitizer, no recovery,
# so any finding fails the test that triggered it. Third-party headers listed in the
# ignore list are skipped by the undefined-behaviour checks (clang only).
if(VX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/cmake/sanitizer-ignorelist.txt)
  endif()
  add_link_options(-fsanitize=address,undefined)
endif()
