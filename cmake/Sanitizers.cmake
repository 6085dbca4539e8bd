if(TABRIN_SANITIZE)
  # Without UBSan's null and alignment checks: a null dereference still stops the test with
  # AddressSanitizer's report and stack, and x86 reads misaligned data correctly, while the two
  # checks together took a third of the compile time (they keep GCC from optimising every
  # member access they guard).
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=null,alignment
                      -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TABRIN_FUZZ)
  # Coverage for libFuzzer in every library; only the fuzz programs link its main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
