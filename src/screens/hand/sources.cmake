# The pointing hand of the tutorial and the hints.
list(APPEND SCREENS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/HandController.cpp)
