list(APPEND CORE_TEST_SOURCES
  board/BoardTest.cpp
)
