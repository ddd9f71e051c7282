# The vehicle's energy and every word and unit that follows from it.
target_sources(odavo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_energy.cpp
)
