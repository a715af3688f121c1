# Installing Varnholt as a Linux desktop program, and its Debian package.
#
#   cmake --install build [--prefix DIR]     the program, its tools, the shipped
#                                             data, desktop entry, icons, MIME
#                                             types and AppStream metainfo
#   cd build && cpack -G DEB                  varnholt_6.18_<arch>.deb
#
# The program finds its shipped data at <prefix>/share/varnholt/data, beside
# <prefix>/bin (ShippedDataFolder), so an installed copy never reads the
# source tree.
include(GNUInstallDirs)

set(VARNHOLT_APP_ID no.solvanta.varnholt)
set(VARNHOLT_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/data/desktop)

if(VARNHOLT_UI)
  install(TARGETS varnholt RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS varnholt-kalk varnholt-dbdump RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/varnholt/data
        PATTERN desktop EXCLUDE)

# The user manual ("Hjelp" > "Varnholt hjelp") and the screenshots it shows.
# A build tree gets build/doc as a link to docs/, so the program started from
# build/ opens the same manual.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/html ${PROJECT_SOURCE_DIR}/docs/screenshots
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/varnholt)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/docs ${CMAKE_BINARY_DIR}/doc SYMBOLIC)

install(FILES ${VARNHOLT_DESKTOP_DIR}/${VARNHOLT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VARNHOLT_DESKTOP_DIR}/${VARNHOLT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${VARNHOLT_DESKTOP_DIR}/${VARNHOLT_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${VARNHOLT_APP_ID}.xml)
install(FILES ${VARNHOLT_DESKTOP_DIR}/icons/${VARNHOLT_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Debian policy: every package names its copyright and carries its
# changelog (compressed) in its doc folder.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VARNHOLT_DESKTOP_DIR}/changelog)
# gzip -n: no name or time stamp in the file, as Debian wants it.
execute_process(COMMAND gzip -9nc ${VARNHOLT_DESKTOP_DIR}/changelog OUTPUT_FILE ${CMAKE_BINARY_DIR}/changelog.gz
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${VARNHOLT_DESKTOP_DIR}/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/varnholt)
foreach(size 16 32 48 64 128 256)
  install(FILES ${VARNHOLT_DESKTOP_DIR}/icons/${size}x${size}/${VARNHOLT_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian package. dpkg's triggers of shared-mime-info, desktop-file-utils and
# hicolor-icon-theme refresh the MIME, desktop and icon caches on install, so
# the package needs no scripts of its own.
set(CPACK_PACKAGE_NAME varnholt)
set(CPACK_PACKAGE_VENDOR "Solvanta")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Design and calculation of plastic pressure pipe systems")
set(CPACK_PACKAGE_DESCRIPTION "Varnholt designs, documents and calculates systems of plastic pressure \
pipe (PE and PP): dimensions, hydraulics along a whole run, butt-fusion welding, ballast, clamps \
and filters, with reports, system drawings and export to EPANET.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Solvanta <varnholt@solvanta.no>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-dejavu-core")
set(CPACK_GENERATOR DEB)
include(CPack)
