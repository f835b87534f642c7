# The engine library: one fragment per folder.
foreach(dir core tween anim ui input resources render raster platform prefs net packages audio)
  include(${CMAKE_CURRENT_LIST_DIR}/${dir}/sources.cmake)
endforeach()
target_sources(vantile_engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Engine.cpp)
target_link_libraries(vantile_engine PUBLIC PkgConfig::SDL2 PkgConfig::CURL PkgConfig::LIBZIP
                      PkgConfig::TURBOJPEG Threads::Threads)
