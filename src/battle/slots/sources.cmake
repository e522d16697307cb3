# Slots and placement: the level generator, slot markers and their highlight pulse.
list(APPEND BATTLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LevelGenerator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SlotHighlightController.cpp
)
