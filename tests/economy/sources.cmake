# Sources of this folder.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CountersTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ResourceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpinMissionRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpinMissionTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpinMissionLookTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoinVideoRunTest.cpp
)
