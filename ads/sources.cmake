# Sources of this folder: the advertising and the consent.
target_sources(vantile_ads PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ConsentInformation.cpp
)
