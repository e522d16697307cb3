# The interface canvas of the game scene and the builders its layouts use.
list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ButtonRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HandLayerOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainInterface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelFit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RisingText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WallFaceLayout.cpp
)
