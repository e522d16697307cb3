list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EventManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NaturalSortComparer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumericalFormatter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneLookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utils.cpp
)
