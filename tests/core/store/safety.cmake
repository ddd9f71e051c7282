odavo_core_test(store_safety_test
  ${CMAKE_CURRENT_LIST_DIR}/store_safety_test.cpp
)
