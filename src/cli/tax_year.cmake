target_sources(odavo-cli PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tax_year_command.cpp)
