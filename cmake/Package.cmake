# The desktop package: `cmake --install` lays out PREFIX/bin, PREFIX/share/vantile/assets, the
# desktop entry, the AppStream metainfo and the icons; CPack wraps that into a .deb
# (scripts/package). The game finds its assets from the prefix its binary sits in.
set(VANTILE_APP_ID app.vantile.cards)
set(VANTILE_ICON_SIZES 48 128 256)
set(VANTILE_ICON_DIR ${CMAKE_BINARY_DIR}/icons)

# The icon is drawn by the game's own look at each size, so it is never a stale committed file.
set(icon_files)
foreach(size ${VANTILE_ICON_SIZES})
  set(icon ${VANTILE_ICON_DIR}/${size}/${VANTILE_APP_ID}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VANTILE_ICON_DIR}/${size}
    COMMAND $<TARGET_FILE:vantile-cli> icon ${size} ${icon} --assets-dir ${VANTILE_ASSET_DIR}
    DEPENDS vantile-cli vantile_assets
    COMMENT "Drawing the ${size} px application icon")
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(vantile_icons ALL DEPENDS ${icon_files})

configure_file(${PROJECT_SOURCE_DIR}/desktop/${VANTILE_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/desktop/${VANTILE_APP_ID}.metainfo.xml @ONLY)

install(TARGETS vantile vantile-cli RUNTIME DESTINATION bin)
install(DIRECTORY ${VANTILE_ASSET_DIR}/ DESTINATION share/vantile/assets)
install(FILES ${PROJECT_SOURCE_DIR}/desktop/${VANTILE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${VANTILE_APP_ID}.metainfo.xml DESTINATION share/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantile)
set(CPACK_PACKAGE_VENDOR Vantile)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vantile, a patience card game with free cells")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vantile)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vantile maintainers <support@vantile.app>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vantile.app")
# The library packages the binaries link against, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
