# The one-time migration of the earlier release's binary save.
list(APPEND CORE_TEST_SOURCES
  data/legacy/OldSaveFixtureToolTest.cpp
  data/legacy/OldSaveMigrationTest.cpp
  data/legacy/OldSaveStartupTest.cpp
)
