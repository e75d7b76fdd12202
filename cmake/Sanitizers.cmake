# The sanitizer configuration: AddressSanitizer + UndefinedBehaviorSanitizer, no recovery,
# so any finding fails the test that triggered it. Third-party headers listed in the
# ignore list are skipped by the undefined-behaviour checks (clang only).
if(VX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize-ignorelist=${CMAKE_SOURCE_DIR}/cmake/sanitizer-ignorelist.txt)
    # Coverage counters in every library, not only in the fuzz targets' own files: without them
    # libFuzzer sees none of the parsers it feeds and mutates blindly. Programs without libFuzzer
    # take the sanitizer runtime's empty coverage callbacks.
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
  add_link_options(-fsanitize=address,undefined)
endif()

# The thread configuration: ThreadSanitizer, for the programs whose code runs on more than one
# thread (the HTTP client's worker, audio callbacks, the social log-in's listener). It cannot be
# combined with AddressSanitizer, so it is a build of its own.
if(VX_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=thread)
endif()
