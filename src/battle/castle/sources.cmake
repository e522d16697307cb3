# The castle's health and the camera's zoom on a lost castle.
list(APPEND BATTLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CameraController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CastleController.cpp
)
