# Ballistas: aiming, firing, bolts at the shooting animation, level labels, drag, drop and merge.
list(APPEND BATTLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WeaponAnimationController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponTextRotationController.cpp
)
