# Sources of this folder.
target_sources(vantile_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Wav.cpp
)
