# Tests of the desktop integration and the Debian package. The package is
# built once from the finished build (cpack, no second compilation); the
# sanitizer build has no need of it.

add_test(NAME desktop_entry_validates
  COMMAND desktop-file-validate ${PROJECT_SOURCE_DIR}/resources/odavo-lite.desktop)

# The metainfo as this build writes it, and as a build with a web address
# writes it (web site and screenshots): both must pass the validator.
add_test(NAME appstream_metainfo_validates
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/metainfo_test.sh ${ODAVO_METAINFO_FILE}
          ${PROJECT_SOURCE_DIR}/cmake/Metainfo.cmake ${ODAVO_PACKAGING_DIR}/odavo-lite.metainfo.xml.in
          ${ODAVO_APPSTREAM_ID} ${PROJECT_VERSION} ${ODAVO_RELEASE_DATE})

if(ODAVO_BUILD_APP AND NOT ODAVO_SANITIZE)
  # Opens the installed help collection without a window, as the help
  # viewer does: it needs Qt's SQLite driver.
  add_executable(help_collection_probe ${CMAKE_CURRENT_LIST_DIR}/help_collection_probe.cpp)
  find_package(Qt6 REQUIRED COMPONENTS Help)
  target_link_libraries(help_collection_probe PRIVATE Qt6::Help)
  add_executable(uninstall_probe ${CMAKE_CURRENT_LIST_DIR}/uninstall_probe.cpp)
  target_link_libraries(uninstall_probe PRIVATE odavo_core)

  set(package_dir ${PROJECT_BINARY_DIR}/package-test)
  add_test(NAME package_builds
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/build_package.sh ${PROJECT_BINARY_DIR} ${package_dir})
  set_tests_properties(package_builds PROPERTIES FIXTURES_SETUP odavo_deb TIMEOUT 900)

  add_test(NAME package_lintian
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/lintian_test.sh ${package_dir})
  add_test(NAME package_install_round_trip
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/round_trip_test.sh ${package_dir} ${PROJECT_VERSION}
            $<TARGET_FILE:help_collection_probe> $<TARGET_FILE:uninstall_probe>)
  set_tests_properties(package_lintian package_install_round_trip
    PROPERTIES FIXTURES_REQUIRED odavo_deb TIMEOUT 900)
endif()
