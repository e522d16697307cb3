# The progression screens, built with their real layouts: a test program of its own, since it needs
# the scene library's layouts and the rules' test fixture.
brackenly_test(tests_progress_screens
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AchievementsScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CharacterScreensTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClaimAndWelcomeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DailyScreensTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LayoutTermsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgressScreensFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WeaponStoreTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/core/rules/RulesFixture.cpp
  LIBS scene screens services core engine)
