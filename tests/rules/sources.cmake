# Sources of this folder.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CollectTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DealTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HintTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MovesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShareLineTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SnapshotTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolverTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StepActionTest.cpp
)
