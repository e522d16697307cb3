list(APPEND CORE_TEST_SOURCES
  rules/EconomyTest.cpp
  rules/ExtremeValuesTest.cpp
  rules/RulesFixture.cpp
)
