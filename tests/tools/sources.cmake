# Sources of this folder.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RecordsCommandTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DealCommandTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventsCommandTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SnapshotCommandTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolveCommandTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CliDataFolderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MagicScriptTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WalletRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatsCommandTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyCommandTest.cpp
)
