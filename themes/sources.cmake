# Sources of this folder: the theme catalogue and its downloads.
target_sources(vantile_themes PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ThemeConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeServices.cpp
)
