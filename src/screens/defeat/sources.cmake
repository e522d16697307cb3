# The defeat screen with its two revives and the countdown.
list(APPEND SCREENS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/DefeatScreenController.cpp)
