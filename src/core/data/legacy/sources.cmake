# The one-time migration of an earlier release's binary save.
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/OldRecordReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OldSaveMigration.cpp
)
