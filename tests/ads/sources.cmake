# Sources of this folder.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ConsentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdOverlayRunTest.cpp
)
