# The tutorial overlay with its see-through circle, text box and hand.
list(APPEND SCREENS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TutorialOverlayImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialScreenController.cpp
)
