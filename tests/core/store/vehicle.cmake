odavo_core_test(store_vehicle_test
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_config_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_energy_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_list_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/open_vehicle_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_folder_check_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_tax_test.cpp
)
