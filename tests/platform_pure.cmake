vortane_test(test_platform_pure SOURCES platform_viewport_test.cpp platform_tone_test.cpp platform_mouse_input_test.cpp
             platform_presentation_test.cpp LIBS platform_common)
