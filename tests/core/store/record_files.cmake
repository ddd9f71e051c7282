odavo_core_test(store_record_files_test
  ${CMAKE_CURRENT_LIST_DIR}/record_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/odometer_lookup_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record_identity_test.cpp
)
