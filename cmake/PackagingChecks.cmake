# Read by cpack before it builds the package.
if(CPACK_GENERATOR STREQUAL "DEB" AND "${CPACK_DEBIAN_PACKAGE_MAINTAINER}" STREQUAL "")
  message(FATAL_ERROR
    "The package has no maintainer. Configure with "
    "-DODAVO_PACKAGE_MAINTAINER=\"Name <address>\", or set DEBFULLNAME and DEBEMAIL "
    "(or a support address, -DODAVO_SUPPORT_MAIL=...) before configuring.")
endif()
# The changelog written during the installation is signed by this maintainer.
set(ENV{ODAVO_PACKING_MAINTAINER} "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
