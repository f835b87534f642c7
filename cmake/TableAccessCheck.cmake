# Run by ctest (see Layers.cmake): the layers above the table reach it through TableAccess (or
# its signals), never through its controller: no call of NewGamePage::Instance(), no include of
# table/NewGamePage.h. Each use found is named.
include(${CMAKE_CURRENT_LIST_DIR}/SourceScan.cmake)
string(REPLACE "|" ";" folders "${FOLDERS}")
vantile_scan_sources(${ROOT} "${folders}" "NewGamePage"
                     "NewGamePage[ \t]*::[ \t]*Instance[ \t]*\\(|#[ \t]*include[ \t]*\"table/NewGamePage\\.h\"" uses)
if(uses GREATER 0)
  message(FATAL_ERROR "${uses} use(s) of the table's controller above the table: ask TableAccess")
endif()
message(STATUS "the table is reached through TableAccess in: ${folders}")
