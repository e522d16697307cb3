# The rate prompt; the screen manager's routine brings it once it is due.
list(APPEND SERVICES_SCREENS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/RateGameScreenController.cpp)
