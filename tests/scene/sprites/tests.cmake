list(APPEND SCENE_TEST_SOURCES
  sprites/InterfaceSpritesTest.cpp
  sprites/InterfaceLayoutsTest.cpp
  sprites/MadeContentTest.cpp
)
