# The code that runs from the program's start to a shown report lies
# together in the program file. Laid out as the linker places it by default
# it is spread over the whole file, and as the system reads code in by the
# page and its neighbours with it, nearly all of the program's code was in
# memory after a start: 2.1 MB where 0.3 MB runs. Together it takes about a
# quarter of that. The functions are listed in src/app/startup_code_order.txt
# (tools/startup-code-order.sh writes it again); one that is missing from it
# only lies elsewhere. Needs lld, which can place each function by name.
option(ODAVO_ORDER_STARTUP_CODE "Lay out the code of the program's start together when lld is installed" ON)
set(ODAVO_STARTUP_CODE_ORDER ${PROJECT_SOURCE_DIR}/src/app/startup_code_order.txt)
if(ODAVO_ORDER_STARTUP_CODE)
  include(CheckLinkerFlag)
  set(CMAKE_REQUIRED_FLAGS -fuse-ld=lld)
  check_linker_flag(CXX "LINKER:--symbol-ordering-file=${ODAVO_STARTUP_CODE_ORDER}" ODAVO_CAN_ORDER_STARTUP_CODE)
  unset(CMAKE_REQUIRED_FLAGS)
endif()

# Each function of `target` in a section of its own, which the linker can
# place by itself.
function(odavo_orderable_code target)
  if(ODAVO_CAN_ORDER_STARTUP_CODE)
    target_compile_options(${target} PRIVATE -ffunction-sections)
  endif()
endfunction()

# `target` (the program, or a stand-in for it) links with its start-up code together.
function(odavo_order_startup_code target)
  if(ODAVO_CAN_ORDER_STARTUP_CODE)
    # With the usual 20-byte build id also where the rest links with another
    # linker (ODAVO_LLD off): the debug package finds the program by it.
    target_link_options(${target} PRIVATE -fuse-ld=lld "LINKER:--symbol-ordering-file=${ODAVO_STARTUP_CODE_ORDER}"
                        "LINKER:--no-warn-symbol-ordering" "LINKER:--build-id=sha1")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ODAVO_STARTUP_CODE_ORDER})
  endif()
endfunction()
