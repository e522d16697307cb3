list(APPEND CORE_SOURCES
  util/EventManager.cpp
  util/NaturalSortComparer.cpp
  util/NumericalFormatter.cpp
  util/SceneLookup.cpp
  util/Utils.cpp
)
