# Sources of this folder: the command dispatcher and one file per command.
target_sources(vantile-cli PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cli_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordsCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DealCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventsCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsentCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SnapshotCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplayCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolveCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WalletCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatsCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpinCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MissionCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentCommand.cpp
)
