# The balancing document, the saved game and the data controller.
list(APPEND CORE_TEST_SOURCES
  data/BalancingTest.cpp
  data/EconomySimulation.cpp
  data/GameDataControllerTest.cpp
  data/JsonDateTimeTest.cpp
  data/JsonFieldsTest.cpp
  data/PersistentDataFileTest.cpp
  data/PersistentDataTest.cpp
  data/RecordOperationsTest.cpp
  data/ShippedDataTest.cpp
  data/StaticDataLoaderTest.cpp
  data/StaticDataTest.cpp
)
