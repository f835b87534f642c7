# The fuzz targets (VANTILE_FUZZ): one libFuzzer program per reader of outside data, each with
# its seeds in tests/fuzz/seeds/<name>/. `cmake --build DIR --target vantile_fuzz` builds them
# all; scripts/fuzz runs them.
add_custom_target(vantile_fuzz)

# vantile_fuzz_target(name source [extra sources...])
function(vantile_fuzz_target name source)
  set(target vantile_fuzz_${name})
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${source} ${ARGN})
  vantile_target_options(${target})
  target_link_libraries(${target} PRIVATE vantile_panels)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  add_dependencies(vantile_fuzz ${target})
endfunction()

vantile_fuzz_target(store StoreFuzz.cpp)
vantile_fuzz_target(records RecordsFuzz.cpp)
vantile_fuzz_target(snapshot SnapshotFuzz.cpp)
vantile_fuzz_target(notation NotationFuzz.cpp)
vantile_fuzz_target(script ScriptFuzz.cpp ${PROJECT_SOURCE_DIR}/main/ScriptRunner.cpp
                    ${PROJECT_SOURCE_DIR}/main/DeviceClock.cpp)
vantile_fuzz_target(consent ConsentFuzz.cpp)
vantile_fuzz_target(events EventsFuzz.cpp ${PROJECT_SOURCE_DIR}/tools/EventsCommand.cpp)
vantile_fuzz_target(language LanguageFuzz.cpp)
vantile_fuzz_target(package PackageFuzz.cpp)
vantile_fuzz_target(date DateFuzz.cpp)
vantile_fuzz_target(looks LooksFuzz.cpp)
vantile_fuzz_target(catalogue CatalogueFuzz.cpp)
vantile_fuzz_target(promotion PromotionFuzz.cpp)

# The seeds of the package and looks targets, made at run time (no binary file in the tree).
add_executable(vantile_fuzz_seeds ${CMAKE_CURRENT_LIST_DIR}/MakeSeeds.cpp)
vantile_target_options(vantile_fuzz_seeds)
target_link_libraries(vantile_fuzz_seeds PRIVATE vantile_frame)
add_dependencies(vantile_fuzz vantile_fuzz_seeds)
