# Build speed: a compiler cache when one is installed, and precompiled
# headers. Neither changes what is built, only how fast.

# ccache keeps object files between builds and between clones of the tree
# (paths on the command line are the same in every clone; see tests/support).
option(ODAVO_PRECOMPILED_HEADERS "Precompile the standard, Qt and test headers" ON)
if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(ODAVO_CCACHE ccache)
  if(ODAVO_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${ODAVO_CCACHE} CACHE STRING "Compiler launcher for CXX" FORCE)
  endif()
endif()
# With precompiled headers ccache may only reuse a result when told that the
# header's macros and times do not matter: it is made from the same sources,
# and the compiler checks it against them before use.
if(ODAVO_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$"
   AND NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "^env;")
  set(CMAKE_CXX_COMPILER_LAUNCHER
    env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CMAKE_CXX_COMPILER_LAUNCHER}
    CACHE STRING "Compiler launcher for CXX" FORCE)
endif()
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "CCACHE_SLOPPINESS" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fpch-preprocess)
endif()

# GCC collects its own garbage many times while compiling one of our larger
# batches (a tenth of its time); with a larger heap before the first
# collection most batches need none. The code it makes is the same.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(--param=ggc-min-expand=400 --param=ggc-min-heapsize=524288)
endif()

# lld links the large test programs in a quarter of the time of the default
# linker; used when installed (the install step installs it).
option(ODAVO_LLD "Link with lld when it is installed" ON)
if(ODAVO_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld ODAVO_HAS_LLD)
  if(ODAVO_HAS_LLD)
    # The usual 20-byte build id (lld's own is 8 bytes): the debug package
    # and debuggers find a program's debug information by it.
    add_link_options(-fuse-ld=lld LINKER:--build-id=sha1)
  endif()
endif()

# Unity builds: a target's sources are compiled a batch at a time, so the
# standard, Qt and test headers are parsed once per batch instead of once per
# file (the core compiles in less than half the time). Names private to a
# file must then differ between the files of a target (the test
# unity_local_names says where they do not); files that keep their own
# (a few test files with tables of their own) are left out by name with
# SKIP_UNITY_BUILD_INCLUSION.
option(ODAVO_UNITY_BUILD "Compile the sources of each target in batches" ON)
if(ODAVO_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()

# odavo_write_batched_sources(file) : "target<TAB>source" for every source that
# may share a batch, whether or not this build batches, so the test of
# file-local names (tests/unity) holds for both.
function(odavo_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    odavo_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(odavo_write_batched_sources file)
  odavo_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(lines "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.cpp$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
      cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${path}" generated)
      get_source_file_property(skip ${path} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
      if(generated OR skip)
        continue()
      endif()
      string(APPEND lines "${target}\t${path}\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${file} CONTENT "${lines}" @ONLY)
endfunction()

# odavo_speed_up(target headers...) : precompiled headers for one target.
function(odavo_speed_up target)
  if(ODAVO_PRECOMPILED_HEADERS AND ARGN)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# odavo_reuse_pch(target from) : compile target with the precompiled headers of another target.
function(odavo_reuse_pch target from)
  if(ODAVO_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()

set(ODAVO_STD_PCH
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory>
  <optional> <span> <string> <string_view> <system_error> <utility> <vector>)
set(ODAVO_QT_PCH
  ${ODAVO_STD_PCH}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QHBoxLayout> <QKeyEvent>
  <QLabel> <QLineEdit> <QPainter> <QPushButton> <QRadioButton> <QString> <QVBoxLayout> <QWidget>)
