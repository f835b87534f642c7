# The layers, lowest first. Each library (and each executable) compiles against an include root of
# its own: a folder in the build tree holding links to exactly the source folders it may see, so
# an include of a higher layer is not found and does not build. The README's layout table says
# the same thing.
#
#   library           folders                 sees
#   vantile_engine    engine/                 itself
#   vantile_rules     rules/                  itself (pure C++, no engine include)
#   vantile_platform  localisation/ device/   engine, rules
#   vantile_frame     media/ app/             engine, rules, platform
#   vantile_table     table/                  everything below
#   vantile_themes    themes/                 everything below
#   vantile_ads       ads/                    everything below
#   vantile_economy   economy/                everything below
#   vantile_results   results/                everything below
#   vantile_daily     daily/                  everything below
#   vantile_panels    panels/                 everything below
#   vantile           main/                   every library
#   vantile-cli       tools/                  every library
set(VANTILE_LAYER_FOLDERS engine rules localisation device media app table themes ads economy results daily panels main tools)
set(VANTILE_SEES_vantile_engine engine)
set(VANTILE_SEES_vantile_rules rules)
set(VANTILE_SEES_vantile_platform engine rules localisation device)
set(VANTILE_SEES_vantile_frame ${VANTILE_SEES_vantile_platform} media app)
set(VANTILE_SEES_vantile_table ${VANTILE_SEES_vantile_frame} table)
set(VANTILE_SEES_vantile_themes ${VANTILE_SEES_vantile_table} themes)
set(VANTILE_SEES_vantile_ads ${VANTILE_SEES_vantile_themes} ads)
set(VANTILE_SEES_vantile_economy ${VANTILE_SEES_vantile_ads} economy)
set(VANTILE_SEES_vantile_results ${VANTILE_SEES_vantile_economy} results)
set(VANTILE_SEES_vantile_daily ${VANTILE_SEES_vantile_results} daily)
set(VANTILE_SEES_vantile_panels ${VANTILE_SEES_vantile_daily} panels)
set(VANTILE_SEES_vantile ${VANTILE_SEES_vantile_panels} main)
set(VANTILE_SEES_vantile-cli ${VANTILE_SEES_vantile_panels} tools)
set(VANTILE_LAYER_LIBRARIES vantile_engine vantile_rules vantile_platform vantile_frame vantile_table
    vantile_themes vantile_ads vantile_economy vantile_results vantile_daily vantile_panels)
set(VANTILE_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# Makes (or repairs) the include root of a target: one link per visible folder; a folder inside
# another visible one needs no link of its own (table/ holds rules/).
function(vantile_make_layer_root target)
  set(root ${VANTILE_LAYER_ROOTS}/${target})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${VANTILE_SEES_${target}})
    get_filename_component(parent ${folder} DIRECTORY)
    if(parent AND parent IN_LIST VANTILE_SEES_${target})
      continue()
    endif()
    set(link ${root}/${folder})
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} points_to)
      if(points_to STREQUAL ${PROJECT_SOURCE_DIR}/${folder})
        continue()
      endif()
      file(REMOVE ${link})
    elseif(EXISTS ${link})
      message(FATAL_ERROR "${link} should be a link to ${PROJECT_SOURCE_DIR}/${folder}; remove it")
    endif()
    if(parent)
      file(MAKE_DIRECTORY ${root}/${parent})
    endif()
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${link} SYMBOLIC)
  endforeach()
endfunction()

# The include root a target compiles against (vantile_target_options applies it): its layer's
# root, or the source root for the tests and benchmarks, which see everything.
function(vantile_include_root target out)
  if(DEFINED VANTILE_ROOT_${target})
    set(${out} ${VANTILE_ROOT_${target}} PARENT_SCOPE)
  else()
    set(${out} ${PROJECT_SOURCE_DIR} PARENT_SCOPE)
  endif()
endfunction()

foreach(target ${VANTILE_LAYER_LIBRARIES} vantile vantile-cli)
  vantile_make_layer_root(${target})
  set(VANTILE_ROOT_${target} ${VANTILE_LAYER_ROOTS}/${target})
endforeach()

# One header stands for each folder in the layer checks (each compiles on its own).
set(VANTILE_FOLDER_HEADER_engine engine/core/Node.h)
set(VANTILE_FOLDER_HEADER_rules rules/Cards.h)
set(VANTILE_FOLDER_HEADER_media media/look/Canvas.h)
set(VANTILE_FOLDER_HEADER_localisation localisation/LanguageService.h)
set(VANTILE_FOLDER_HEADER_device device/PhoneScreenChange.h)
set(VANTILE_FOLDER_HEADER_app app/AlertPanel.h)
set(VANTILE_FOLDER_HEADER_table table/NewGamePage.h)
set(VANTILE_FOLDER_HEADER_themes themes/ThemeManager.h)
set(VANTILE_FOLDER_HEADER_ads ads/ConsentInformation.h)
set(VANTILE_FOLDER_HEADER_economy economy/Economy.h)
set(VANTILE_FOLDER_HEADER_results results/Results.h)
set(VANTILE_FOLDER_HEADER_daily daily/Daily.h)
set(VANTILE_FOLDER_HEADER_panels panels/Panels.h)
set(VANTILE_FOLDER_HEADER_main main/GameMain.h)
set(VANTILE_FOLDER_HEADER_tools tools/Command.h)

# A check of the tree by a script under cmake/ (run by ctest): once over the folders of the source
# tree, once over a small fixture of known uses, whose count the message must give (expect).
function(vantile_tree_check name script folders fixture expect)
  string(REPLACE ";" "|" folders "${folders}")
  add_test(NAME layers.${name}
           COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} "-DFOLDERS=${folders}"
                   -P ${PROJECT_SOURCE_DIR}/cmake/${script})
  add_test(NAME layers.${name}.finds_each_use
           COMMAND ${CMAKE_COMMAND} -DROOT=${fixture} "-DFOLDERS=${folders}"
                   -P ${PROJECT_SOURCE_DIR}/cmake/${script})
  set_tests_properties(layers.${name}.finds_each_use PROPERTIES PASS_REGULAR_EXPRESSION "${expect}")
endfunction()

# The layer checks, once the libraries exist. A downward include builds: one object per layer,
# part of the normal build, includes a header of every folder its layer sees. An upward include
# fails: one test per layer (run by ctest) compiles an include of each folder its layer does not
# see against that layer's root and wants the compiler's "not found" for it.
function(vantile_layer_checks)
  set(probes ${CMAKE_BINARY_DIR}/layer-probes)
  foreach(target ${VANTILE_LAYER_LIBRARIES})
    set(seen "")
    set(unseen "")
    foreach(folder ${VANTILE_LAYER_FOLDERS})
      set(header ${VANTILE_FOLDER_HEADER_${folder}})
      # A header that is gone would read as "not found" and pass the upward check.
      if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${header})
        message(FATAL_ERROR "layer check: ${header} is gone; name another header of ${folder}/ in cmake/Layers.cmake")
      endif()
      if(folder IN_LIST VANTILE_SEES_${target})
        string(APPEND seen "#include \"${header}\"\n")
      else()
        list(APPEND unseen ${header})
      endif()
    endforeach()
    file(CONFIGURE OUTPUT ${probes}/${target}_down.cpp
         CONTENT "// Generated: the headers this layer may include.\n${seen}")
    add_library(${target}_down_probe OBJECT ${probes}/${target}_down.cpp)
    target_link_libraries(${target}_down_probe PRIVATE ${target})
    set(VANTILE_ROOT_${target}_down_probe ${VANTILE_ROOT_${target}})
    vantile_target_options(${target}_down_probe)

    string(REPLACE ";" "|" unseen "${unseen}")
    add_test(NAME layers.${target}.upward_include_fails
             COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER} -DROOT=${VANTILE_LAYER_ROOTS}/${target}
                     "-DHEADERS=${unseen}" -DWORK=${probes}/${target}
                     -P ${PROJECT_SOURCE_DIR}/cmake/LayerCheck.cmake)
  endforeach()

  # Above the engine, fonts, images and sounds go through the engine's services: no direct
  # SDL_ttf, SDL_image or SDL_mixer. The fixture holds three uses (an include of each kind, a call
  # without one) beside a name that only contains one. Every layer folder but the engine.
  set(above_engine ${VANTILE_LAYER_FOLDERS})
  list(REMOVE_ITEM above_engine engine)
  set(fixture ${probes}/engine-only)
  file(CONFIGURE OUTPUT ${fixture}/app/Text.cpp CONTENT "#include <SDL_ttf.h>\n")
  file(CONFIGURE OUTPUT ${fixture}/table/Picture.h CONTENT "#  include \"SDL2/SDL_image.h\"\n")
  file(CONFIGURE OUTPUT ${fixture}/tools/Sound.cpp CONTENT "void Play() { Mix_PlayChannel(-1, nullptr, 0); }\n")
  file(CONFIGURE OUTPUT ${fixture}/device/Fine.cpp CONTENT "int SpareTTF_slots = 0;\n")
  vantile_tree_check(engine_only_media_libraries EngineOnlyCheck.cmake "${above_engine}" ${fixture}
                     "3 direct use\\(s\\) of SDL_ttf")

  # No include climbs out of its folder; the tests and benchmarks are held to it too.
  set(fixture ${probes}/relative)
  file(CONFIGURE OUTPUT ${fixture}/results/Up.cpp CONTENT "#include \"../economy/Wallet.h\"\n")
  file(CONFIGURE OUTPUT ${fixture}/daily/Here.h CONTENT "#  include \"./Calendar.h\"\n")
  file(CONFIGURE OUTPUT ${fixture}/panels/Fine.cpp CONTENT "#include \"panels/Panels.h\"\n")
  vantile_tree_check(no_relative_includes RelativeIncludeCheck.cmake "${VANTILE_LAYER_FOLDERS};tests;bench"
                     ${fixture} "2 relative include\\(s\\)")

  # Above the table, the table is reached through TableAccess, not its controller.
  set(above_table ${VANTILE_LAYER_FOLDERS})
  list(REMOVE_ITEM above_table engine rules localisation device app media table)
  set(fixture ${probes}/table-access)
  file(CONFIGURE OUTPUT ${fixture}/results/Up.cpp
       CONTENT "#include \"table/NewGamePage.h\"\nvoid F() { NewGamePage::Instance()->Lose(); }\n")
  file(CONFIGURE OUTPUT ${fixture}/panels/Fine.cpp CONTENT "void G() { TableAccess::Current(); }\n")
  vantile_tree_check(table_through_its_access TableAccessCheck.cmake "${above_table}" ${fixture}
                     "2 use\\(s\\) of the table's controller")
endfunction()
