# Sources of this folder: the pure rules of the card table (no engine include).
target_sources(vantile_rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Cards.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Deal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Hint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Moves.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Notation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Position.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PositionText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProvenDeals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShareLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Snapshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Solver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StepAction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFields.cpp
)
