# Sources of this folder.
target_sources(vantile_engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AssetPackage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PackageBuilder.cpp
)
