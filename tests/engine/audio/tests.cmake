list(APPEND ENGINE_TEST_SOURCES
  audio/AudioMixerTest.cpp
)

# The SDL sound output, driven through SDL's file-writing driver so that no sound card is needed.
brackenly_test(tests_desktop_audio SOURCES audio/SdlAudioDeviceTest.cpp LIBS desktop SDL2::SDL2)
