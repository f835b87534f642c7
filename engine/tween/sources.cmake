# Sources of this folder.
target_sources(vantile_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Ease.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Spline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sequence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tween.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Shortcuts.cpp
)
