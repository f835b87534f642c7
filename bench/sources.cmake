# Benchmarks: one program, one file per area.
target_sources(vantile_bench PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bench_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdsBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EconomyBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordsBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ServicesBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RulesBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolverBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LookBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TableBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MovesBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SnapshotBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinShowBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PickerBench.cpp
)
