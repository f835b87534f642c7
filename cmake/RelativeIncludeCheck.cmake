# Run by ctest (see Layers.cmake): an include that climbs out of its folder ("../x.h") is found
# beside the including file, not through the layer's include root, so it would slip past the layer
# checks. Every include names its folder from the source root instead. Each one found is named.
string(REPLACE "|" ";" folders "${FOLDERS}")
set(pattern "#[ \t]*include[ \t]*\"\\.\\.?/")
set(uses 0)
foreach(folder ${folders})
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.hpp ${ROOT}/${folder}/*.cpp
       ${ROOT}/${folder}/*.cc)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "include")
    foreach(line ${lines})
      if(line MATCHES "${pattern}")
        file(RELATIVE_PATH name ${ROOT} ${file})
        message(STATUS "${name}: ${line}")
        math(EXPR uses "${uses} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(uses GREATER 0)
  message(FATAL_ERROR "${uses} relative include(s): name the header from the source root")
endif()
message(STATUS "no relative include in: ${folders}")
