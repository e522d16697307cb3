list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioMixerTest.cpp
)

# The SDL sound output, driven through SDL's file-writing driver so that no sound card is needed.
brackenly_test(tests_desktop_audio SOURCES ${CMAKE_CURRENT_LIST_DIR}/SdlAudioDeviceTest.cpp LIBS desktop SDL2::SDL2)
