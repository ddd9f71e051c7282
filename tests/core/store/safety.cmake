odavo_core_test(store_safety_test
  ${CMAKE_CURRENT_LIST_DIR}/store_safety_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/two_instances_test.cpp
)

# Kills writers at random moments; a short run here, a long one with
# bench/store/crash_test.sh.
add_executable(store_crash_test ${CMAKE_CURRENT_LIST_DIR}/store_crash_test.cpp)
target_link_libraries(store_crash_test PRIVATE odavo_core)
add_test(NAME store_crash_short COMMAND store_crash_test --kills 8 --records 1000)
set_tests_properties(store_crash_short PROPERTIES TIMEOUT 120)
