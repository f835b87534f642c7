# Run by ctest (see Layers.cmake): an include that climbs out of its folder ("../x.h") is found
# beside the including file, not through the layer's include root, so it would slip past the layer
# checks. Every include names its folder from the source root instead. Each one found is named.
include(${CMAKE_CURRENT_LIST_DIR}/SourceScan.cmake)
string(REPLACE "|" ";" folders "${FOLDERS}")
vantile_scan_sources(${ROOT} "${folders}" "include" "#[ \t]*include[ \t]*\"\\.\\.?/" uses)
if(uses GREATER 0)
  message(FATAL_ERROR "${uses} relative include(s): name the header from the source root")
endif()
message(STATUS "no relative include in: ${folders}")
