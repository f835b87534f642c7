# Sources of this folder.
target_sources(vantile_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppGameHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhoneScreenChange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DefaultPreferences.cpp
)
