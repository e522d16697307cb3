# Sound effects and music with the player's switches, and the battlefield's light-map sets.
list(APPEND SERVICES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LightMapSwitcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SfxType.cpp
)
