# Warnings and sanitizers for our own targets only.
function(vantile_target_options target)
  # Private: a library's root shows only what that library may include (cmake/Layers.cmake).
  vantile_include_root(${target} root)
  target_include_directories(${target} PRIVATE ${root})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12's -Wrestrict misfires inside libstdc++'s string code at -O3 (Release builds); it
  # flags plain assignments and concatenations, so it cannot be kept as an error there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(VANTILE_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                           -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()
