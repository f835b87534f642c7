# Sources of this folder.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ThemeConfigTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeContentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeDownloadTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeTableTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeRunTest.cpp
)
