target_sources(odavo-cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/demo_command.cpp)
