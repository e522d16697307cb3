list(APPEND ENGINE_TEST_SOURCES
  AnimatorTest.cpp
)
