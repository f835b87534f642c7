# Sources of this folder: coins, magic charges, rewarded videos and their panels.
target_sources(vantile_economy PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Economy.cpp
)
