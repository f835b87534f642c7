# Sources of this folder.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TableAccessTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableCollectTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableDealTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableFirstFrameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableFlowTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableFollowsModelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableLayoutTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableLookTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableMagicTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableModelTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableSnapshotTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableSubscriptionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableHintTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableMovesLookTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableMovesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TablePanelTurnTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableReplayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableSelectionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableTapTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardPlayTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DealSharingRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableTextsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableUndoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoveScriptTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolverWorkerTest.cpp
)
