# The screen manager and what every screen shares.
list(APPEND SCREENS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseScreenController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollingTextContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TabButton.cpp
)
