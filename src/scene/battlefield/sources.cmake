# The battlefield's layout: world, templates, pools, and its bindings to the interface and the screens.
list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Battlefield.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattlefieldBridges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BattlefieldInterface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CameraFraming.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugBridge.cpp
)
