# The settings screen: sound, music and language.
list(APPEND SCREENS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingsScreenController.cpp)
