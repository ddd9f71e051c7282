# Record layouts of the vehicle files and the table of record kinds.
target_sources(odavo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/record_codec.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fuel_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/maintenance_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/other_cost_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trip_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/periodic_cost_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/interest_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/book_value_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reminder_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/old_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record_kind.cpp
)
