vortane_test(test_graphics
  SOURCES graphics_blit_test.cpp graphics_cursor_test.cpp graphics_digits_test.cpp graphics_video_test.cpp
  LIBS graphics mouse platform_headless)
