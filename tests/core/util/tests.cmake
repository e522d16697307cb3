list(APPEND CORE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EventManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PortLookupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneLookupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NaturalSortComparerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumericalFormatterTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SerializableDictionaryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UtilsTest.cpp
)
