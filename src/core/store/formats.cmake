# Record layouts of the vehicle files and the table of record kinds.
target_sources(odavo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/record_codec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trip_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record_kind.cpp
)
