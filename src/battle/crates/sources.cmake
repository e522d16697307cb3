# Crates on merge slots and gift chests in the sky.
list(APPEND BATTLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CrateController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GiftChestController.cpp
)
