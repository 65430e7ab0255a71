# cmake --install into a temporary prefix, and the installed game started
# from its desktop entry's folder.
if(TARGET vortane AND NOT WIN32)
  add_test(NAME installed_game COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/install_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(installed_game PROPERTIES TIMEOUT 60)
endif()
