# What `cmake --install` puts where, and the Debian package made of it
# (`cpack -G DEB` in a build configured with -DTPD_STATIC_LIBS=OFF; see
# scripts/package.sh).
include(GNUInstallDirs)

# tpd runs tpd-report from its own folder for --document.
install(TARGETS tpd tpd-schematic tpd-report tpd-verify RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages carry the project version and are installed gzipped, as the
# distribution's are (-n: no name or time stamp, so the bytes are the same
# on every build).
set(man_pages "")
foreach(page tpd tpd-schematic tpd-report tpd-verify)
  set(page_src ${CMAKE_BINARY_DIR}/man/${page}.1)
  configure_file(${CMAKE_SOURCE_DIR}/man/${page}.1.in ${page_src} @ONLY)
  add_custom_command(OUTPUT ${page_src}.gz
    COMMAND gzip -9n -c ${page_src} > ${page_src}.gz
    DEPENDS ${page_src} VERBATIM)
  list(APPEND man_pages ${page_src}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(changelog ALL DEPENDS ${changelog})
install(FILES README.md packaging/copyright ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The whole-variant script the manual pages' examples run.
install(FILES testdata/variant-c5.keys DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# Whatever builds the programs builds what is installed with them, so an
# install from a build of the programs alone (scripts/run.sh) is whole.
foreach(program tpd tpd-schematic tpd-report tpd-verify)
  add_dependencies(${program} man_pages changelog)
endforeach()

set(CPACK_PACKAGE_NAME tpd)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "tpd maintainers <maintainers@users.noreply.c-seed-d2eceedc.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries found by shlibdeps: the font the design document is
# set in, and the simulator that tpd-verify and tpd-report --verify load
# when they run.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libngspice0")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "design calculator for a thyristor-converter / DC-motor drive
An interactive calculator for the power circuit of a thyristor converter
feeding the armature of a DC motor. It leads through the choice of one of
nine converter circuits, the initial data of the supply network and the
motor, and the dimensioning of the converter, the power transformer, the
thyristors and the reactors, checking every standard component chosen
against the calculated requirements. The dialogue is in Russian; it runs
full-screen in a terminal or as a stream from a script. tpd-schematic
writes the schematic of a circuit to a PNG or SVG file; tpd-report writes
the design document of a finished variant as a PDF file; tpd-verify
simulates the designed circuit in ngspice and judges it against the
method's targets.")
# A static build would embed the libraries the package must depend on.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/packaging/cpack_check.cmake)
set(CPACK_TPD_STATIC_LIBS ${TPD_STATIC_LIBS})
include(CPack)
