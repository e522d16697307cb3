# The battlefield's layout: world, templates, pools, and its bindings to the interface and the screens.
list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/battlefield/Battlefield.cpp
  ${CMAKE_CURRENT_LIST_DIR}/battlefield/BattlefieldBridges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/battlefield/BattlefieldInterface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/battlefield/CameraFraming.cpp
  ${CMAKE_CURRENT_LIST_DIR}/battlefield/DebugBridge.cpp
)
