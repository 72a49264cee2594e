# Read by cpack: the Debian package links the distribution's shared libraries.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_TPD_STATIC_LIBS)
  message(FATAL_ERROR "The Debian package is made from a build configured with "
    "-DTPD_STATIC_LIBS=OFF (scripts/package.sh does that).")
endif()
