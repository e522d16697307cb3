# The showcase scene (--scene showcase): the toolkit's controls over a lit 3D scene.
list(APPEND DEBUG_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ShowcaseController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowcaseScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowcaseSprites.cpp
)
