list(APPEND CORE_SOURCES
  util/EventManager.cpp
  util/NaturalSortComparer.cpp
  util/NumericalFormatter.cpp
  util/Utils.cpp
)
