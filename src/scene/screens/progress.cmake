# The progression screens' layouts under the interface's "Screens" object.
list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ProgressAchievementsLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressCharacterLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressRewardLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressStoreLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressWelcomeLayout.cpp
)
