# The built-in player of the battlefield (--autoplay), acting through the pointer.
list(APPEND BATTLE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/BattleAutoplayer.cpp)
