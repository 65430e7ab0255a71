# The asset loader against small fixture files, and the drawn data files
# against the places the game relies on.
vortane_test(test_assets SOURCES assets_loading_test.cpp assets_art_test.cpp LIBS vor2 graphics mouse platform_headless)
add_dependencies(test_assets vortane_data)

vortane_test(test_font8x8 SOURCES font8x8_test.cpp LIBS platform_common)
