# The vehicle manager, the removal of a vehicle, the settings removal of
# "-uninstall" and the vehicle settings window's logic.
target_sources(odavo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/uninstall_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_removal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_settings_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_tax_form.cpp
)
