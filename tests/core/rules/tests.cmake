list(APPEND CORE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EconomyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExtremeValuesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RulesFixture.cpp
)
