# The help pages, compiled with qhelpgenerator into share/odavo/help/odavo.qch
# of the build tree (where the program finds them when run from the build);
# installed with the rest of that folder under <prefix>/share/odavo.
find_package(Qt6 QUIET COMPONENTS ToolsTools)
if(TARGET Qt6::qhelpgenerator)
  set(ODAVO_QHELPGENERATOR $<TARGET_FILE:Qt6::qhelpgenerator>)
else()
  find_program(ODAVO_QHELPGENERATOR qhelpgenerator
    HINTS /usr/lib/qt6/libexec /usr/lib/qt6/bin /usr/lib/x86_64-linux-gnu/qt6/libexec REQUIRED)
endif()

set(ODAVO_HELP_DIR ${CMAKE_CURRENT_LIST_DIR})
set(ODAVO_HELP_SOURCES
  odavo.qhp
  style.css
  t1000.html t1010.html t1020.html t1030.html t1040.html
  t1050.html t1100.html t1110.html t3100.html t3110.html t3200.html
  t3300.html t3400.html t3500.html t3600.html t4006.html
  t4100.html t4200.html t4300.html t4500.html t5001.html
  t5011.html t5012.html t5013.html t5014.html t5015.html
  t5016.html t5600.html t5700.html t5800.html t6200.html t7100.html
  t7200.html t7300.html t8000.html t8100.html t9100.html
  t9200.html t9300.html t9500.html t9990.html t9998.html
)
list(TRANSFORM ODAVO_HELP_SOURCES PREPEND ${ODAVO_HELP_DIR}/)
set(ODAVO_HELP_OUT ${ODAVO_BUILD_SHARE_DIR}/help/odavo.qch)

add_custom_command(OUTPUT ${ODAVO_HELP_OUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ODAVO_BUILD_SHARE_DIR}/help
  COMMAND ${ODAVO_QHELPGENERATOR} ${ODAVO_HELP_DIR}/odavo.qhp -o ${ODAVO_HELP_OUT}
  DEPENDS ${ODAVO_HELP_SOURCES}
  COMMENT "Compiling the help pages"
  VERBATIM)
add_custom_target(odavo_help_pages ALL DEPENDS ${ODAVO_HELP_OUT})
