# The one-time migration of the earlier release's binary save.
list(APPEND CORE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/OldSaveFixtureToolTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OldSaveMigrationTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OldSaveStartupTest.cpp
)
