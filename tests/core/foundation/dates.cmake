odavo_core_test(foundation_dates_test
  dates_test.cpp
  numbers_test.cpp
)
