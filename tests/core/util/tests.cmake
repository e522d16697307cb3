list(APPEND CORE_TEST_SOURCES
  util/EventManagerTest.cpp
  util/PortLookupTest.cpp
  util/NaturalSortComparerTest.cpp
  util/NumericalFormatterTest.cpp
  util/SerializableDictionaryTest.cpp
  util/UtilsTest.cpp
)
