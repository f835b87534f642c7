# Sources of this folder: the end of a deal.
target_sources(vantile_results PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameOverPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Results.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinPanel.cpp
)
