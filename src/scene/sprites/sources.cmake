# The interface's pictures, drawn by code at start-up, and the two atlases that hold them.
list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FlagPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IconPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceSprites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PortraitPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponPictures.cpp
)
