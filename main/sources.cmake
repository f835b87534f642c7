# Sources of this folder.
target_sources(vantile PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceClock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScriptRunner.cpp
)
