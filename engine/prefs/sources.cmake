# Sources of this folder.
target_sources(vantile_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Prefs.cpp
)
# The store's checksum (zlib comes with libzip's development package).
pkg_check_modules(VT_ZLIB REQUIRED IMPORTED_TARGET zlib)
target_link_libraries(vantile_engine PUBLIC PkgConfig::VT_ZLIB)
