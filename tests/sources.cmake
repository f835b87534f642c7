# The test program: one fragment per folder, mirroring the source tree.
target_sources(vantile_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/TestMain.cpp)
foreach(dir engine/core engine/tween engine/anim engine/ui engine/input engine/resources engine/render engine/raster
            engine/platform engine/prefs engine/net engine/packages engine/audio
            rules table app app/effects app/frame media/look media/sound localisation device ads economy
            themes results daily panels tools main)
  include(${CMAKE_CURRENT_LIST_DIR}/${dir}/sources.cmake)
endforeach()
target_include_directories(vantile_tests PRIVATE ${HTTPLIB_INCLUDE_DIR})
