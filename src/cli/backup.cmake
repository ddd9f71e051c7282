target_sources(odavo-cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/backup_command.cpp)
