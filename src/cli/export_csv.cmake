target_sources(odavo-cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/export_csv_command.cpp)
