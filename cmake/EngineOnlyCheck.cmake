# Run by ctest (see Layers.cmake): the font, image and sound libraries (SDL_ttf, SDL_image,
# SDL_mixer) are reached through the engine's services only, so no file in the FOLDERS ("|"-
# separated, under ROOT) includes their headers or calls them. Each use found is named.
include(${CMAKE_CURRENT_LIST_DIR}/SourceScan.cmake)
string(REPLACE "|" ";" folders "${FOLDERS}")
set(header_pattern "#[ \t]*include[ \t]*[<\"](SDL2/)?SDL_(ttf|image|mixer)\\.h[>\"]")
set(call_pattern "(^|[^A-Za-z0-9_])(TTF|IMG|Mix|MIX)_[A-Za-z]")
vantile_scan_sources(${ROOT} "${folders}" "SDL_(ttf|image|mixer)|(TTF|IMG|Mix|MIX)_"
                     "${header_pattern}|${call_pattern}" uses)
if(uses GREATER 0)
  message(FATAL_ERROR "${uses} direct use(s) of SDL_ttf, SDL_image or SDL_mixer outside engine/: "
                      "go through the engine's fonts, images and audio")
endif()
message(STATUS "no direct use of SDL_ttf, SDL_image or SDL_mixer in: ${folders}")
