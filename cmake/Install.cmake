# What `cmake --install` puts in place, and the .deb that CPack makes of it.
include(GNUInstallDirs)

set(TIMER_APP_ID io.github.timeworks.Timer)
set(TIMER_HOMEPAGE "https://timeworks.github.io/timer" CACHE STRING
    "Where the program is published; AppStream names its screenshots under it")

install(TARGETS timer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES resources/desktop/${TIMER_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(resources/desktop/${TIMER_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${TIMER_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${TIMER_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon theme's sizes, made from the icon's picture as the tray icon is.
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(side 16 22 24 32 48 64)
  list(APPEND icon_files ${icon_dir}/${side}.png)
  install(FILES ${icon_dir}/${side}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps
          RENAME ${TIMER_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
  COMMAND iconsizes ${PROJECT_SOURCE_DIR}/resources/timer.bmp ${icon_dir}
  DEPENDS iconsizes ${PROJECT_SOURCE_DIR}/resources/timer.bmp
  COMMENT "Making the icon in every size")
add_custom_target(icons ALL DEPENDS ${icon_files})
install(FILES resources/timer.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TIMER_APP_ID}.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME timer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "always-on-top stopwatch with seven-segment digits")
set(CPACK_PACKAGE_DESCRIPTION "A small frameless window in the corner of the screen that counts the time\
 since it started, with a tray icon and no taskbar entry.")
set(CPACK_PACKAGE_CONTACT "TimeWorks <timer@timeworks.github.io>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TIMER_HOMEPAGE})
# The shared libraries come from dpkg-shlibdeps. Qt's X11 platform plugin is loaded at run
# time, so no library names it: it is added by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The toolkit's Wayland platform, for the native window on compositors with the layer shell
# (without it the program goes through XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-dejavu-core, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/resources/desktop/postinst ${PROJECT_SOURCE_DIR}/resources/desktop/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
