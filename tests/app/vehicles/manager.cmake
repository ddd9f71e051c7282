odavo_app_test(vehicle_windows_test
  ${CMAKE_CURRENT_LIST_DIR}/vehicle_windows_test.cpp
)

# Not a test: opens the manager, a settings tab or a removal window on sample
# data, for a look at it on a display.
add_executable(manager_windows_preview ${CMAKE_CURRENT_LIST_DIR}/manager_windows_preview.cpp)
target_link_libraries(manager_windows_preview PRIVATE odavo_app)
