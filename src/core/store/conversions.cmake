# Conversions of older data layouts, run when a vehicle is opened.
target_sources(odavo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/conversions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trip_conversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reminder_conversion.cpp
)
