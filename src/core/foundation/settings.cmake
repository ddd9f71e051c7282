# Settings stores: INI files, the per-user tree, the machine key,
# recently-used lists and the program-wide settings.
target_sources(odavo_core PRIVATE
  ini_file.cpp
  machine_settings.cpp
  program_settings.cpp
  recent_list.cpp
  settings.cpp
)
