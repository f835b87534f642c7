# Sources of this folder.
target_sources(vantile_tests PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SoundGeneratorTest.cpp
)
