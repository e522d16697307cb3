# The currency store, rate prompt, mediation test window and bonus panel, and the services' set-up.
list(APPEND SCENE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ServiceScreens.cpp)
list(APPEND SCENE_LIBS services_screens)
