# The balancing document, the saved game and the data controller that owns them.
list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameDataController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordOperations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonDateTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JsonFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PersistentData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PersistentDataFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticDataLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StaticDataValidator.cpp
)
