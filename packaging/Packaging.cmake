# Installed layout and the Debian package (`make package`, or `cpack -G DEB` in the build folder).
#
#   bin/orbelle                                       the application
#   share/orbelle/                                    its data, found as <bindir>/../share/orbelle
#   share/applications/orbelle.desktop                the menu entry
#   share/icons/hicolor/<size>/apps/orbelle.{png,svg} the icon
#   share/metainfo/org.orbelle.Orbelle.metainfo.xml   the software-centre description
#   share/man/man1/orbelle.1.gz                       the manual page
#   share/doc/orbelle/{copyright,changelog.gz}
include(GNUInstallDirs)

set(ORBELLE_PACKAGE_MAINTAINER "Orbelle developers <orbelle@example.org>"
    CACHE STRING "Maintainer of the Debian package: a name and an address in angle brackets")

# Generated files: the version comes from project(), dates from the time of configuring
# (SOURCE_DATE_EPOCH, when set, fixes them for a reproducible build).
set(ORBELLE_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
string(TIMESTAMP ORBELLE_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP ORBELLE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(packaging/orbelle.metainfo.xml.in
    ${ORBELLE_PACKAGING_DIR}/org.orbelle.Orbelle.metainfo.xml @ONLY)
configure_file(packaging/changelog.in ${ORBELLE_PACKAGING_DIR}/changelog @ONLY)
configure_file(packaging/orbelle.1 ${ORBELLE_PACKAGING_DIR}/orbelle.1 COPYONLY)

# Debian wants the manual page and the changelog compressed, without a name or time stamp inside.
set(ORBELLE_COMPRESSED_FILES)
foreach(name changelog orbelle.1)
    set(plain ${ORBELLE_PACKAGING_DIR}/${name})
    add_custom_command(OUTPUT ${plain}.gz
        COMMAND gzip -9nkf ${plain}
        DEPENDS ${plain}
        VERBATIM)
    list(APPEND ORBELLE_COMPRESSED_FILES ${plain}.gz)
endforeach()
add_custom_target(orbelle_packaging_files ALL DEPENDS ${ORBELLE_COMPRESSED_FILES})

# Bind every symbol at start, so the relocation table can be made read-only.
target_link_options(orbelle PRIVATE LINKER:-z,now)

install(TARGETS orbelle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ORBELLE_RESOURCE_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/orbelle)
install(FILES app/orbelle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${ORBELLE_ICON_SIZES})
    install(FILES Resources/icons/orbelle-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME orbelle.png)
endforeach()
install(FILES Resources/icons/orbelle.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${ORBELLE_PACKAGING_DIR}/org.orbelle.Orbelle.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ORBELLE_PACKAGING_DIR}/orbelle.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright ${ORBELLE_PACKAGING_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orbelle)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbelle)
set(CPACK_PACKAGE_VENDOR "Orbelle developers")
set(CPACK_PACKAGE_CONTACT ${ORBELLE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Orbelle shows the EiBi shortwave broadcast schedule as a sortable list of
stations, frequencies, times, countries, target areas and languages, with the
broadcasts that are on the air now in bold. Filters, an On Now mode, a band
jump and a search narrow the list.
.
EiBi publishes a schedule for each broadcasting season, A (summer) and B
(winter). Orbelle comes with one built in and downloads the current season
from EiBi's site by itself (or from a mirror named by ORBELLE_EIBI_URL).
.
Orbelle also drives a receiver: a double-click tunes the radio, and when the
radio reports a frequency the list follows it. The radio links are: Icom CI-V
over a serial port; Generic serial, for any serial radio through a
user-defined command set; SdrDx over UDP; and rigctl over TCP, for Hamlib's
rigctld, gqrx, SDR++ and SDRangel.")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Qt libraries and everything else the binary links come from dpkg-shlibdeps, not a list here;
# Qt's SQLite driver is a plugin that the binary does not link, so it is named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_STRIP_FILES ON)
include(CPack)
