list(APPEND CORE_TEST_SOURCES
  rules/EconomyTest.cpp
  rules/RulesFixture.cpp
)
