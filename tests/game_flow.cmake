vortane_test(test_game_flow
  SOURCES game_dice_test.cpp game_turn_test.cpp game_panels_test.cpp game_dispatch_test.cpp game_handler_stubs.cpp
  LIBS vor2 graphics mouse platform_headless)
