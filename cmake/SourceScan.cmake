# The one scan the tree checks share: counts the lines matching PATTERN in the C++ files of the
# folders (under root), naming each, and leaves the count in the variable named by out. Only
# lines matching the quick regex HINT are matched against the pattern, which keeps the scan quick.
function(vantile_scan_sources root folders hint pattern out)
  set(uses 0)
  foreach(folder ${folders})
    file(GLOB_RECURSE files ${root}/${folder}/*.h ${root}/${folder}/*.hpp ${root}/${folder}/*.cpp
         ${root}/${folder}/*.cc)
    foreach(file ${files})
      file(STRINGS ${file} lines REGEX "${hint}")
      foreach(line ${lines})
        if(line MATCHES "${pattern}")
          file(RELATIVE_PATH name ${root} ${file})
          message(STATUS "${name}: ${line}")
          math(EXPR uses "${uses} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} ${uses} PARENT_SCOPE)
endfunction()
