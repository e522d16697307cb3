list(APPEND ENGINE_TEST_SOURCES
  AnimatorTest.cpp
  ObjectPoolTest.cpp
  ParticleSystemTest.cpp
  SplineFollowerTest.cpp
)
