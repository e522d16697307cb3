# The whole program on the game scene, started, played and quit through the App.
brackenly_test(tests_real_game
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RealGameFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RealGameTest.cpp
  LIBS app)
