# The interface's pictures, drawn by code at start-up, and the two atlases that hold them.
set(_sprite_sources
  ${CMAKE_CURRENT_LIST_DIR}/FlagPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IconPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceSprites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PanelPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PortraitPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponPictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WheelPictures.cpp
)
list(APPEND SCENE_SOURCES ${_sprite_sources})
# Drawing visits every pixel of a few million: optimised even in debug builds, so that a debug start
# (and every test that builds the interface) does not wait seconds for its pictures.
set_source_files_properties(${_sprite_sources} PROPERTIES COMPILE_OPTIONS "-O2")
