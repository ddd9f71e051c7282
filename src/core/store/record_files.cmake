target_sources(odavo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/record_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_lock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/odometer_lookup.cpp
)
