# Small battle widgets: floating numbers, the damage meter, effect lifetimes, coins flying to the
# counter, radial shines, the speed-boost panel.
list(APPEND BATTLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DpsMeterController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloatingTextController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectLifetimeController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleAttraction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RadialShineController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpeedBoostController.cpp
)
