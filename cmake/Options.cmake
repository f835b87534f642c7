# Warnings and sanitizers for our own targets only.
function(vantile_target_options target)
  # Private: a library's root shows only what that library may include (cmake/Layers.cmake).
  vantile_include_root(${target} root)
  target_include_directories(${target} PRIVATE ${root})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Werror)
  # GCC 12's -Wrestrict misfires inside libstdc++'s string code at -O3 (Release builds); it
  # flags plain assignments and concatenations, so it cannot be kept as an error there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(VANTILE_FUZZ)
    # Coverage for the fuzzer in every library; only the fuzz targets link its driver.
    target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link,address,undefined
                           -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(VANTILE_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                           -fno-sanitize-recover=undefined)
    # The sanitized tree only runs the tests: -O1 (the level ASan is made for) and line tables
    # (enough for its stack traces) compile it in about half the time of -O2 -g.
    target_compile_options(${target} PRIVATE -O1 -g1)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()
