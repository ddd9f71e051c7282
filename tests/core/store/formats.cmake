odavo_core_test(store_formats_test
  ${CMAKE_CURRENT_LIST_DIR}/formats_golden_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formats_codec_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formats_dump_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/formats_layout_test.cpp
)
