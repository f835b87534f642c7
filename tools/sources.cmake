# Sources of this folder.
target_sources(vantile-cli PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/cli_main.cpp
)
