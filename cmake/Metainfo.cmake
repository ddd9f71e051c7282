# Writes the AppStream metainfo of the program from its template.
#
# odavo_write_metainfo(TEMPLATE OUTPUT ID VERSION DATE WEB_ADDRESS SCREENSHOT_URL)
#
# The web site and the screenshots are named only when there is a web
# address: a software centre must not be sent to a made-up host. The
# screenshots (packaging/screenshots) are expected under SCREENSHOT_URL, by
# default <web address>/screenshots.
#
# Also runs as a script, for the tests:
#   cmake -DTEMPLATE=... -DOUTPUT=... -DID=... -DVERSION=... -DDATE=...
#         -DWEB_ADDRESS=... [-DSCREENSHOT_URL=...] -P Metainfo.cmake
function(odavo_write_metainfo template output id version date web screenshot_url)
  set(ODAVO_APPSTREAM_ID "${id}")
  set(PROJECT_VERSION "${version}")
  set(ODAVO_RELEASE_DATE "${date}")
  set(ODAVO_APPSTREAM_WEB "")
  string(REGEX REPLACE "/+$" "" homepage "${web}")
  if(NOT homepage STREQUAL "")
    set(screenshots "${screenshot_url}")
    if(screenshots STREQUAL "")
      set(screenshots "${homepage}/screenshots")
    endif()
    string(REGEX REPLACE "/+$" "" screenshots "${screenshots}")
    set(ODAVO_APPSTREAM_WEB "  <url type=\"homepage\">${homepage}</url>
  <screenshots>
    <screenshot type=\"default\">
      <caption>The main window with the fuel report of a year</caption>
      <caption xml:lang=\"nl\">Het hoofdvenster met het brandstofoverzicht van een jaar</caption>
      <image>${screenshots}/hoofdvenster.png</image>
    </screenshot>
    <screenshot>
      <caption>The totals of a year</caption>
      <caption xml:lang=\"nl\">De totalen van een jaar</caption>
      <image>${screenshots}/totalen.png</image>
    </screenshot>
  </screenshots>
")
  endif()
  configure_file("${template}" "${output}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  odavo_write_metainfo("${TEMPLATE}" "${OUTPUT}" "${ID}" "${VERSION}" "${DATE}" "${WEB_ADDRESS}" "${SCREENSHOT_URL}")
endif()
