# Build speed: a compiler cache when one is installed, and precompiled
# headers. Neither changes what is built, only how fast.

# ccache keeps object files between builds and between clones of the tree
# (paths on the command line are the same in every clone; see tests/support).
if(NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(ODAVO_CCACHE ccache)
  if(ODAVO_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${ODAVO_CCACHE} CACHE STRING "Compiler launcher for CXX" FORCE)
  endif()
endif()

# Unity builds: a target's sources are compiled a batch at a time, so the
# standard, Qt and test headers are parsed once per batch instead of once per
# file (the core compiles in less than half the time). Names private to a
# file must then differ between the files of a target; files that keep their
# own (window layout constants, a command's usage text) are left out by name
# with SKIP_UNITY_BUILD_INCLUSION, or a whole target with UNITY_BUILD OFF.
option(ODAVO_UNITY_BUILD "Compile the sources of each target in batches" OFF)
if(ODAVO_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()

option(ODAVO_PRECOMPILED_HEADERS "Precompile the standard, Qt and test headers" OFF)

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
