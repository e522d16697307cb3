# The balancing document, the saved game and the data controller.
list(APPEND CORE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BalancingTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EconomySimulation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameDataControllerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonDateTimeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonFieldsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PersistentDataFileTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PersistentDataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordOperationsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShippedDataTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticDataLoaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticDataTest.cpp
)
