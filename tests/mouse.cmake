vortane_test(test_mouse SOURCES mouse_test.cpp LIBS graphics mouse platform_headless)
