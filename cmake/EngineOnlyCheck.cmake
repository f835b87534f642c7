# Run by ctest (see Layers.cmake): the font, image and sound libraries (SDL_ttf, SDL_image,
# SDL_mixer) are reached through the engine's services only, so no file in the FOLDERS ("|"-
# separated, under ROOT) includes their headers or calls them. Each use found is named.
string(REPLACE "|" ";" folders "${FOLDERS}")
set(header_pattern "#[ \t]*include[ \t]*[<\"](SDL2/)?SDL_(ttf|image|mixer)\\.h[>\"]")
set(call_pattern "(^|[^A-Za-z0-9_])(TTF|IMG|Mix|MIX)_[A-Za-z]")
set(uses 0)
foreach(folder ${folders})
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.hpp ${ROOT}/${folder}/*.cpp
       ${ROOT}/${folder}/*.cc)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "SDL_(ttf|image|mixer)|(TTF|IMG|Mix|MIX)_")
    foreach(line ${lines})
      if(line MATCHES "${header_pattern}" OR line MATCHES "${call_pattern}")
        file(RELATIVE_PATH name ${ROOT} ${file})
        message(STATUS "${name}: ${line}")
        math(EXPR uses "${uses} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(uses GREATER 0)
  message(FATAL_ERROR "${uses} direct use(s) of SDL_ttf, SDL_image or SDL_mixer outside engine/: "
                      "go through the engine's fonts, images and audio")
endif()
message(STATUS "no direct use of SDL_ttf, SDL_image or SDL_mixer in: ${folders}")
