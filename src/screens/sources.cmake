# The screen manager and what every screen shares.
list(APPEND SCREENS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/base/BaseScreenController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base/GameButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base/ScreenManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base/ScrollingTextContainer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/base/TabButton.cpp
)
list(APPEND SCREENS_SOURCES ${CMAKE_CURRENT_LIST_DIR}/hand/HandController.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/progress/sources.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/tutorial/sources.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/settings/sources.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/defeat/sources.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/upgrade/sources.cmake OPTIONAL)
include(${CMAKE_CURRENT_LIST_DIR}/autoplay/sources.cmake OPTIONAL)
