# Tests of the daily challenge.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DailyCalendarTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyLookTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyWinPanelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyWinRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YearPanelTest.cpp
)
