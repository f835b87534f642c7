# The drawn pictures and synthesised sounds: part of the frame layer, seeing only the engine.
include(${CMAKE_CURRENT_LIST_DIR}/look/sources.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/sound/sources.cmake)
