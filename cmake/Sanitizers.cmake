# The sanitizer configuration: AddressSanitizer + UndefinedBehaviorSanitizer, no recovery,
# so any finding fails the test that triggered it.
if(VX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
