# Sources of this folder: the daily challenge.
target_sources(vantile_daily PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Daily.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyCalendar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyChallengePanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyChallengeWinPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/YearPanel.cpp
)
