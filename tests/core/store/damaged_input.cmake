# Random and cut-off files given to the readers, writers, lookups, the
# opening of a vehicle and odavo-cli check / dump.
odavo_core_test(store_damaged_input_test
  ${CMAKE_CURRENT_LIST_DIR}/damaged_input_test.cpp
)
