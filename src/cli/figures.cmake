target_sources(odavo-cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/figures_command.cpp)
