target_sources(odavo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/active_vehicle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_folder_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/open_vehicle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trip_chain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_tax.cpp
)
