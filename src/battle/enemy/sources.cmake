# The enemy: waves and bosses, hits, death and gold, its strikes on the castle, the boss buttons.
list(APPEND BATTLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CallBossButtonController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyAnimationController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyController.cpp
)
