# Run by ctest: a panel is opened by its constant (app/PanelPaths.h), so a typed path — spelt
# right or wrong — or a path made up outside the list does not compile, and the constant does.
set(probe ${WORK}/panel_path_probe.cpp)
file(MAKE_DIRECTORY ${WORK})
function(compile what out_result out_text)
  file(WRITE ${probe} "#include \"app/BasePanel.h\"\nvoid Open() { vantile::BasePanel::OpenPanel(${what}); }\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${ROOT} ${probe}
                  RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()
compile("vantile::Panels::Win" result text)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a panel's constant does not compile:\n${text}")
endif()
foreach(refused "\"Prefabs/WinPanle\"" "\"Prefabs/WinPanel\"" "std::string(\"Prefabs/WinPanel\")"
                "vantile::PanelPath(\"Prefabs/WinPanle\")")
  compile("${refused}" result text)
  if(result EQUAL 0)
    message(SEND_ERROR "OpenPanel(${refused}) compiles")
  else()
    message(STATUS "refused, as it should be: OpenPanel(${refused})")
  endif()
endforeach()
