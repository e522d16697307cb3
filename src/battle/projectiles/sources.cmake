# Bolts in flight and the archer's tap shooting.
list(APPEND BATTLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PlayerController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProjectileController.cpp
)
