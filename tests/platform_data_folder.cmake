# The data folder's choice and the system's part of it (also cross-built
# for Windows and run under Wine).
vortane_test(test_platform_data_folder SOURCES platform_data_folder_test.cpp LIBS platform_common)
