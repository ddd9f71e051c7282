target_sources(odavo-cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/import_command.cpp)
