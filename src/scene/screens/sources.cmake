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

# The guide's screens' layouts under the interface's "Screens" object: tutorial overlay, settings,
# defeat and free upgrade.
list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GuideBattleLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuideLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuideScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuideSettingsLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuideTutorialLayout.cpp
)

# The currency store, rate prompt, mediation test window and bonus panel, and the services' set-up.
list(APPEND SCENE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ServiceScreens.cpp)
list(APPEND SCENE_LIBS services_screens)
