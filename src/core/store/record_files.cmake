target_sources(odavo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/record_file.cpp
)
