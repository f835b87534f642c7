# Sources of this folder.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GalleryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookCacheTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookGeneratorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasTest.cpp
)
