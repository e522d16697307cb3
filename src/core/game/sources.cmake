# The game controller: the heads-up display, the buy button, play time, saving at pause and quit, prestige.
list(APPEND CORE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameController.cpp)
