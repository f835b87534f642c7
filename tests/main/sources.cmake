# Sources of this folder, with the parts of the game binary they test.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ScriptRunnerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeCheckRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClockDaysRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsentRunTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreshStateTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FullScreenWindowRunTest.cpp
  ${CMAKE_SOURCE_DIR}/main/ScriptRunner.cpp
  ${CMAKE_SOURCE_DIR}/main/DeviceClock.cpp
)
