# The balancing document, the saved game and the data controller that owns them.
list(APPEND CORE_SOURCES
  data/GameDataController.cpp
  data/RecordOperations.cpp
  data/JsonDateTime.cpp
  data/JsonFields.cpp
  data/PersistentData.cpp
  data/PersistentDataFile.cpp
  data/StaticData.cpp
  data/StaticDataLoader.cpp
  data/StaticDataValidator.cpp
)
