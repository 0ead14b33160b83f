# What an installation holds besides the programs and the data directory: the desktop
# entry, the application icon, the AppStream metainfo, the manual pages and the service
# for tarn-faxd; and the Debian package made of all of it (`make package`).
set(dist ${PROJECT_SOURCE_DIR}/dist)
set(appId org.tarn.Quillard)

install(FILES ${dist}/${appId}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/icons/${appId}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
  install(FILES ${dist}/icons/${size}x${size}/${appId}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
configure_file(${dist}/${appId}.metainfo.xml ${PROJECT_BINARY_DIR}/dist/${appId}.metainfo.xml
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/dist/${appId}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist}/tarn-faxd.sysusers DESTINATION lib/sysusers.d RENAME tarn-faxd.conf)
install(FILES ${dist}/tarn-faxd.tmpfiles DESTINATION lib/tmpfiles.d RENAME tarn-faxd.conf)
install(FILES ${dist}/debian/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillard)

# The manual pages and the unit name installed paths; those are filled in when installing,
# so that `cmake --install --prefix` and the package (installed under /usr) get their own.
# Each install fills them in a folder of its own: two installs from one build tree at once
# (a staged one and the package, say) must not write the same files. The pages and the
# changelog go compressed, as Debian has them, without a time stamp in the gzip header.
install(CODE "
  string(RANDOM LENGTH 12 run)
  set(atInstall ${PROJECT_BINARY_DIR}/dist/at-install-\${run})
  set(PROJECT_VERSION ${PROJECT_VERSION})
  set(BINDIR \${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR})
  set(DATADIR \${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/quillard)
  foreach(page quillard.1 cvrtool.1 tarn-faxd.8)
    string(REGEX REPLACE \".*\\\\.\" \"\" section \${page})
    configure_file(${dist}/man/\${page} \${atInstall}/\${page} @ONLY)
    execute_process(COMMAND gzip -9n \${atInstall}/\${page} COMMAND_ERROR_IS_FATAL ANY)
    file(INSTALL \${atInstall}/\${page}.gz
         DESTINATION \${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man\${section})
  endforeach()
  configure_file(${dist}/debian/changelog \${atInstall}/changelog @ONLY)
  execute_process(COMMAND gzip -9n \${atInstall}/changelog COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL \${atInstall}/changelog.gz
       DESTINATION \${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/doc/quillard)
  configure_file(${dist}/tarn-faxd.service.in \${atInstall}/tarn-faxd.service @ONLY)
  file(INSTALL \${atInstall}/tarn-faxd.service
       DESTINATION \${CMAKE_INSTALL_PREFIX}/lib/systemd/system)
  file(REMOVE_RECURSE \${atInstall})
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tarn)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cover page designer of the Tarn fax server")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quillard lays out fax cover pages (fields the fax server fills in, text\n"
    "labels and black-and-white images) and keeps them locally or on a Tarn fax\n"
    "server. The package also holds tarn-faxd, a reference fax server for the\n"
    "designer that runs as a service, and cvrtool, which checks, converts,\n"
    "renders and transfers cover pages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs go stripped: the package holds no debug symbols.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quillard developers <quillard@tarn.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tarn.org/quillard)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plug-ins, so the shared-library scan cannot see them: the platform plug-ins
# for a display (offscreen, for the server's imaging, comes with Qt Gui; the SVG icon
# engine with Qt SVG, which the designer links) and the WebP picture reader of the
# image-formats plug-ins. The maintainer scripts create the service's user with
# systemd-sysusers.
string(CONCAT CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins, "
    "systemd | systemd-standalone-sysusers | systemd-sysusers")
# Qt's own texts (standard buttons, file and print dialogs) in the user's language; the
# designer's own catalogues are built into the program.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${dist}/debian/postinst ${dist}/debian/prerm ${dist}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
