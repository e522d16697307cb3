# Development aids of the game scene: the stage a screenshot script sets through the build settings.
list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ScreenshotStage.cpp
)
