# Installation as a desktop program and its Debian package (make package).
#
# The package is what a distribution would review: it depends on everything
# the programs load at run time, ships them stripped with the debug
# information in a separate -dbgsym package, and carries a machine-readable
# copyright, a changelog, manual pages, a desktop entry and AppStream
# metainfo. lintian checks it in the tests (tests/package).

set(ODAVO_PACKAGE_MAINTAINER "" CACHE STRING
    "The package's maintainer, \"Name <address>\"; empty: $DEBFULLNAME <$DEBEMAIL>, else the support address")
set(ODAVO_APPSTREAM_ID "nl.odavo.lite" CACHE STRING "The AppStream component id of the program")
set(ODAVO_SCREENSHOT_URL "" CACHE STRING
    "Where the software-centre screenshots (packaging/screenshots) are published; empty: <web address>/screenshots")
# The date of this release, in the changelog and the metainfo; fixed, so a
# package built twice is the same package.
set(ODAVO_RELEASE_DATE "2026-12-13")
set(ODAVO_RELEASE_DATE_RFC2822 "Sun, 13 Dec 2026 12:00:00 +0000")

set(ODAVO_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/odavo-lite)
set(ODAVO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(ODAVO_PACKAGING_BINARY_DIR ${PROJECT_BINARY_DIR}/packaging)

# --- Maintainer ------------------------------------------------------------------
set(ODAVO_RESOLVED_MAINTAINER "${ODAVO_PACKAGE_MAINTAINER}")
if(ODAVO_RESOLVED_MAINTAINER STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  if("$ENV{DEBFULLNAME}" STREQUAL "")
    set(ODAVO_RESOLVED_MAINTAINER "Odavo Lite <$ENV{DEBEMAIL}>")
  else()
    set(ODAVO_RESOLVED_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  endif()
endif()
if(ODAVO_RESOLVED_MAINTAINER STREQUAL "" AND NOT ODAVO_SUPPORT_MAIL STREQUAL "")
  set(ODAVO_RESOLVED_MAINTAINER "Odavo Lite <${ODAVO_SUPPORT_MAIL}>")
endif()

# --- Files of the package -------------------------------------------------------
set(ODAVO_PACKAGE_VERSION ${PROJECT_VERSION})
set(ODAVO_PACKAGE_MAINTAINER_TEXT "${ODAVO_RESOLVED_MAINTAINER}")
if(ODAVO_PACKAGE_MAINTAINER_TEXT STREQUAL "")
  set(ODAVO_PACKAGE_MAINTAINER_TEXT "Odavo Lite")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Metainfo.cmake)
set(ODAVO_METAINFO_FILE ${ODAVO_PACKAGING_BINARY_DIR}/${ODAVO_APPSTREAM_ID}.metainfo.xml)
odavo_write_metainfo(${ODAVO_PACKAGING_DIR}/odavo-lite.metainfo.xml.in ${ODAVO_METAINFO_FILE}
  "${ODAVO_APPSTREAM_ID}" "${PROJECT_VERSION}" "${ODAVO_RELEASE_DATE}" "${ODAVO_WEB_ADDRESS}"
  "${ODAVO_SCREENSHOT_URL}")

# Debian wants the changelog and the manual pages compressed, without a
# time stamp in the gzip header.
set(ODAVO_MAN_PAGES odavo-cli)
if(ODAVO_BUILD_APP)
  list(APPEND ODAVO_MAN_PAGES odavo odavo-help)
endif()
set(compressed)
foreach(page ${ODAVO_MAN_PAGES})
  add_custom_command(OUTPUT ${ODAVO_PACKAGING_BINARY_DIR}/${page}.1.gz
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/resources/man/${page}.1 > ${ODAVO_PACKAGING_BINARY_DIR}/${page}.1.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/man/${page}.1
    VERBATIM)
  list(APPEND compressed ${ODAVO_PACKAGING_BINARY_DIR}/${page}.1.gz)
endforeach()
add_custom_target(odavo_package_files ALL DEPENDS ${compressed})

# --- Installation ---------------------------------------------------------------
# cpack packs what is built; building is the build's job (make package builds
# first), so the package test does not compile the whole tree a second time.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS odavo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(ODAVO_BUILD_APP)
  install(TARGETS odavo odavo-help RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES resources/odavo-lite.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${ODAVO_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 16 32 48 64 128 256)
    install(FILES resources/icons/${size}/odavo-lite.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  install(FILES resources/icons/odavo-lite.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(DIRECTORY ${ODAVO_BUILD_SHARE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/odavo)
endif()
foreach(page ${ODAVO_MAN_PAGES})
  install(FILES ${ODAVO_PACKAGING_BINARY_DIR}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${ODAVO_PACKAGING_DIR}/copyright DESTINATION ${ODAVO_PACKAGE_DOC_DIR})
# The changelog's entry is signed by the package's maintainer, which cpack may
# still set (PackagingChecks.cmake passes it on), so it is written when the
# files are installed.
install(CODE "
  set(maintainer \"\$ENV{ODAVO_PACKING_MAINTAINER}\")
  if(maintainer STREQUAL \"\")
    set(maintainer \"${ODAVO_PACKAGE_MAINTAINER_TEXT}\")
  endif()
  file(READ \"${ODAVO_PACKAGING_DIR}/changelog.in\" text)
  string(REPLACE \"@ODAVO_PACKAGE_VERSION@\" \"${PROJECT_VERSION}\" text \"\${text}\")
  string(REPLACE \"@ODAVO_RELEASE_DATE_RFC2822@\" \"${ODAVO_RELEASE_DATE_RFC2822}\" text \"\${text}\")
  string(REPLACE \"@ODAVO_PACKAGE_MAINTAINER_TEXT@\" \"\${maintainer}\" text \"\${text}\")
  set(doc \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ODAVO_PACKAGE_DOC_DIR}\")
  file(MAKE_DIRECTORY \"\${doc}\")
  file(WRITE \"\${doc}/changelog\" \"\${text}\")
  execute_process(COMMAND gzip -9nf \"\${doc}/changelog\" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR \"gzip failed for \${doc}/changelog\")
  endif()
  message(STATUS \"Installing: \${doc}/changelog.gz\")
")

# --- Debian package ---------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME odavo-lite)
set(CPACK_PACKAGE_VENDOR "Odavo Lite")
set(CPACK_PACKAGE_CONTACT "${ODAVO_RESOLVED_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ODAVO_RESOLVED_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(NOT ODAVO_WEB_ADDRESS STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ODAVO_WEB_ADDRESS}")
endif()
# The summary in English as Debian's archive wants it; the long description
# in English and then in Dutch, the language of the program.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "kilometre and cost administration of your vehicles")
file(READ ${ODAVO_PACKAGING_DIR}/description CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so the library scan cannot find them: Qt's SQLite
# driver (the help collection is an SQLite file), its window-system plugins,
# its Dutch texts and the font that stands in for Courier New.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation")
# Stripped programs; the debug information goes into odavo-lite-dbgsym
# (the generator strips them itself: CPACK_STRIP_FILES would leave it nothing).
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackagingChecks.cmake)
include(CPack)

if(BUILD_TESTING)
  include(${PROJECT_SOURCE_DIR}/tests/package/package_tests.cmake)
endif()
