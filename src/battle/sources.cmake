# What the battlefield's parts share: the ports to the screens and the hand, sounds, the tutorial step.
list(APPEND BATTLE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/BattleSupport.cpp)
# Sounds go through the audio controller.
list(APPEND BATTLE_LIBS services)
