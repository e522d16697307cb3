# The built-in player's half for the tutorial and the screens.
list(APPEND SCREENS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScreenAutoplayer.cpp)
