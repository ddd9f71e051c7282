odavo_core_test(foundation_settings_test
  ini_file_test.cpp
  settings_tree_test.cpp
  recent_list_test.cpp
  machine_settings_test.cpp
  program_settings_test.cpp
)
