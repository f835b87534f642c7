# Sources of this folder.
target_sources(vantile_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SpriteRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Templates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageCodec.cpp
)
# PNG through libpng (comes with SDL2_image's development package).
pkg_check_modules(VT_LIBPNG REQUIRED IMPORTED_TARGET libpng)
target_link_libraries(vantile_engine PUBLIC PkgConfig::VT_LIBPNG)
