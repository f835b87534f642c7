# Sources of this folder: the small effects every layer from the frame up puts on its objects.
target_sources(vantile_frame PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Clips.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameReverseImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutAids.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MotionEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelEffects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScaleEffects.cpp
)
