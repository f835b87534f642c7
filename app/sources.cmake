# Sources of this folder.
target_sources(vantile_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppInfo.cpp
)
target_link_libraries(vantile_game PUBLIC PkgConfig::PUGIXML nlohmann_json::nlohmann_json OpenSSL::Crypto)
include(${CMAKE_CURRENT_LIST_DIR}/look/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/sound/sources.cmake)
