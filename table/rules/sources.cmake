# Sources of this folder.
target_sources(vantile_rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Cards.cpp
)
