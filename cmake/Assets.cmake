# The game's asset folder next to the executables: our data files plus the fonts copied from
# Debian's font packages (no font file is committed).
set(VANTILE_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
set(VANTILE_FONT_FILES
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
  /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
foreach(font ${VANTILE_FONT_FILES})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "font ${font} is missing: run scripts/setup (fonts-dejavu-core, fonts-wqy-microhei)")
  endif()
endforeach()
add_custom_target(vantile_assets ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTILE_ASSET_DIR}/Fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${VANTILE_FONT_FILES} ${VANTILE_ASSET_DIR}/Fonts/
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets ${VANTILE_ASSET_DIR}
  COMMENT "Copying assets and fonts")
add_dependencies(vantile vantile_assets)
