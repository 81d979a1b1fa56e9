# The installable hub: `cmake --install` puts the program, the command-line tool, a desktop
# entry and the icon in place; `cpack` makes a .deb and a .tar.gz of the same tree. The .deb
# also makes the office's group and data folder (packaging/postinst).
include(GNUInstallDirs)

install(TARGETS kvtrivenor kvtrivenor-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The script that installs a published update of the hub from this package (published as
# the hub's "setup.exe", beside the .tar.gz).
install(PROGRAMS ${PROJECT_SOURCE_DIR}/packaging/instalar-atualizacao.sh DESTINATION ${CMAKE_INSTALL_DATADIR}/kvtrivenor)
configure_file(${PROJECT_SOURCE_DIR}/packaging/kvtrivenor.desktop.in ${PROJECT_BINARY_DIR}/kvtrivenor.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kvtrivenor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/rendered/app/kvtrivenor_256.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME kvtrivenor.png)

set(CPACK_PACKAGE_NAME kvtrivenor)
set(CPACK_PACKAGE_VENDOR "Kavelin Zizavidadav")
set(CPACK_PACKAGE_CONTACT "Kavelin Zizavidadav <suporte@kavelin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "KVTrivenor: central dos sistemas Kavelin")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the binaries link are found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The maintainer scripts make the office's group and the data folder it owns, and let the
# users who can log in into it (adduser, which the README's command for later users needs).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "adduser")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/postinst ${PROJECT_SOURCE_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
