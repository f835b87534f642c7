# Sources of this folder.
target_sources(vantile PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
)
