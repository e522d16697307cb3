# The free upgrade screen of an upgraded crate.
list(APPEND SCREENS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/FreeUpgradeScreenController.cpp)
