# Sources of this folder.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TextFormatTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceLanguageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageServiceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageTextTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LanguageFilesTest.cpp
)
# The language files as written in the repository, so a broken edit fails before it is copied.
target_compile_definitions(vantile_tests PRIVATE VANTILE_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
