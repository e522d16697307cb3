# The showcase scene (--scene showcase): the toolkit's controls over a lit 3D scene, and in
# development builds a panel of the renderer's figures in the debug overlay.
list(APPEND DEBUG_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ShowcaseController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowcaseScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowcaseSprites.cpp
)
if(BRACKENLY_DEV)
  list(APPEND DEBUG_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShowcaseOverlay.cpp)
  list(APPEND DEBUG_LIBS desktop)
  set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/ShowcaseScene.cpp APPEND PROPERTY COMPILE_DEFINITIONS
               BRACKENLY_SHOWCASE_OVERLAY=1)
endif()
