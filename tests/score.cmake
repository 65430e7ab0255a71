vortane_test(test_score
  SOURCES score_rules_test.cpp score_sheet_test.cpp
  LIBS vor2 graphics mouse platform_headless)
vortane_test(test_help
  SOURCES help_pages_test.cpp help_screens_test.cpp
  LIBS vor2 graphics mouse platform_headless)
