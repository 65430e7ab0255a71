if(VORTANE_SDL)
  vortane_test(test_platform_sdl
    SOURCES platform_sdl_environment.cpp platform_sdl_video_test.cpp platform_sdl_mouse_test.cpp
            platform_sdl_audio_test.cpp
    LIBS platform_sdl)
endif()
