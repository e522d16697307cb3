# Advertising availability; the mediation test tool's window is one of the area's screens.
list(APPEND SERVICES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WatchAdButtonController.cpp
)
list(APPEND SERVICES_SCREENS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/MediationTestScreenController.cpp)
