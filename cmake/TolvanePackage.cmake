# Installation (GNU directories) and the Debian package that scripts/package makes with CPack.
# The package holds only the program, the tool and the files that make them part of the desktop;
# every library comes from Debian, as dpkg-shlibdeps finds them in the installed binaries.
include(GNUInstallDirs)

set(TOLVANE_APP_ID org.tolvane.Tolvane)
set(package_files ${PROJECT_SOURCE_DIR}/resources/package)
# udev reads its rules below /usr/lib (and /etc), whatever the install prefix.
set(TOLVANE_UDEV_RULES_DIR lib/udev/rules.d CACHE STRING
    "Folder of the Black Box's udev rule (relative: below the install prefix)")

install(TARGETS tolvane tolvane-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${package_files}/${TOLVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${package_files}/${TOLVANE_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${package_files}/${TOLVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${package_files}/70-tolvane-black-box.rules DESTINATION ${TOLVANE_UDEV_RULES_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvane)
set(CPACK_PACKAGE_VENDOR Tolvane)
set(CPACK_PACKAGE_CONTACT "Tolvane developers <dyno@tolvane.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "control and analysis program of the Tolvane chassis dynamometer")
set(CPACK_PACKAGE_DESCRIPTION
    "Runs step, road-load and sweep tests on the Tolvane QV512e eddy-current chassis dynamometer
through its USB Black Box, saves the runs in a test library and compares, corrects, plots and
prints them. Without the unit it runs on the built-in Demo Dyno. tolvane-tool is its
command-line companion.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${package_files}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
