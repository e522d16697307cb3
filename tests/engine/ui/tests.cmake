list(APPEND ENGINE_TEST_SOURCES ui/HitTestWalkTest.cpp)
