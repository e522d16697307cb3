list(APPEND SCREENS_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DefeatScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FreeUpgradeScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenAutoplayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsScreenTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialScreenTest.cpp
)
