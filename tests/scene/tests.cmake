# Tests of the whole game scene as the program builds it.
list(APPEND SCENE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameSceneFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneryTogglesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenLayerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RoundShapesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonLookTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusSlideTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsSwitchTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchTargetsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GiftChestFlightTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasFitTest.cpp
)
