# The game's sounds, synthesised at start-up.
list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Synth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundBank.cpp
)
