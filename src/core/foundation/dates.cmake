target_sources(odavo_core PRIVATE
  dates.cpp
  numbers.cpp
  units.cpp
  regional.cpp
)
