odavo_core_test(store_conversions_test
  ${CMAKE_CURRENT_LIST_DIR}/conversions_test.cpp
)
