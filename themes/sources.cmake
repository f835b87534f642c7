# Sources of this folder: the theme catalogue and its downloads.
target_sources(vantile_themes PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ThemeConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeServices.cpp
)
target_sources(vantile_themes PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ContentServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeContent.cpp
)
# Debian builds cpp-httplib as a library: its header alone does not link.
if(NOT TARGET PkgConfig::HTTPLIB)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
target_link_libraries(vantile_themes PUBLIC PkgConfig::HTTPLIB)
