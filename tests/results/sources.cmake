# Sources of this folder.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ResultsPanelsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResultsRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatisticsPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinAnimationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinCloseRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinShowRunTest.cpp
)
