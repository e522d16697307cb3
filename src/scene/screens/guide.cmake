# The guide's screens' layouts under the interface's "Screens" object: tutorial overlay, settings,
# defeat and free upgrade.
list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GuideBattleLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuideLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuideScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuideSettingsLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuideTutorialLayout.cpp
)
