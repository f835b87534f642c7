# Sources of this folder.
target_sources(vantile_frame PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Synth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundRecipes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundGenerator.cpp
)
