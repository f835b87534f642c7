# Sources of this folder: the end of a deal.
target_sources(vantile_results PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BezierLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameOverPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Results.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatisticsPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinAnimationVariants.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinBooking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinPanelBase.cpp
)
