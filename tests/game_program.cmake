vortane_test(test_game_program SOURCES game_end_to_end_test.cpp game_random_input_test.cpp game_surroundings_test.cpp
  LIBS vor2 graphics mouse platform_headless)
