target_sources(odavo-cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/new_vehicle_command.cpp)
