target_sources(odavo-cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/graph_command.cpp)
