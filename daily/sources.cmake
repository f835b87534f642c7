# Sources of this folder: the daily challenge.
target_sources(vantile_daily PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Daily.cpp
)
