list(APPEND ENGINE_TEST_SOURCES
  audio/AudioMixerTest.cpp
)
