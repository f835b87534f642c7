# Run by ctest (see Layers.cmake): each header in HEADERS ("|"-separated) belongs to a layer the
# root ROOT may not see, so compiling an include of it against ROOT must stop with the compiler's
# "not found" for that header. Any other outcome (it compiles, or fails for another reason)
# means the layer can reach it.
string(REPLACE "|" ";" headers "${HEADERS}")
file(MAKE_DIRECTORY ${WORK})
set(failures 0)
foreach(header ${headers})
  string(MAKE_C_IDENTIFIER ${header} name)
  set(probe ${WORK}/${name}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${ROOT} ${probe}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(REPLACE "." "\\." pattern ${header})
  if(NOT result EQUAL 0 AND out MATCHES "${pattern}: No such file or directory|'${pattern}' file not found")
    message(STATUS "not visible, as it should be: ${header}")
  else()
    message(SEND_ERROR "${ROOT} reaches ${header} (status ${result}):\n${out}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} upward include(s) were not refused")
endif()
