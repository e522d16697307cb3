list(APPEND SCENE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceSpritesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InterfaceLayoutsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MadeContentTest.cpp
)
