# The vehicle manager, the removal windows and the vehicle settings window.
target_sources(odavo_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/removal_options_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/removal_options_window.h
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_commands.h
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_manager_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_manager_window.h
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_settings_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_settings_window.h
)
