# The battlefield in the game's own scene (models, interface and all), driven through the pointer.
set(BATTLEFIELD_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/battlefield/BattlefieldFixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/battlefield/DragAndMergeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/battlefield/WavesAndPurchasesTest.cpp
)
brackenly_test(tests_battlefield SOURCES ${BATTLEFIELD_TEST_SOURCES} LIBS scene)
# Castle health, with the core rules fixture.
include(${CMAKE_CURRENT_LIST_DIR}/castle/tests.cmake)
