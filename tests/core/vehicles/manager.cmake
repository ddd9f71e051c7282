odavo_core_test(vehicle_manager_test
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_manager_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_removal_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uninstall_settings_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_settings_form_test.cpp
)
