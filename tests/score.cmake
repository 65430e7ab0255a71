vortane_test(test_score
  SOURCES score_rules_test.cpp score_sheet_test.cpp
  LIBS vor2 graphics mouse platform_headless)
