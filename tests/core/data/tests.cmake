# The balancing document, the saved game and the data controller.
list(APPEND CORE_TEST_SOURCES
  data/JsonDateTimeTest.cpp
  data/JsonFieldsTest.cpp
  data/ShippedDataTest.cpp
  data/StaticDataLoaderTest.cpp
  data/StaticDataTest.cpp
)
