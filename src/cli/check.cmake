target_sources(odavo-cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/check_command.cpp)
