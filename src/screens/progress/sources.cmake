# The progression screens: weapon store and new merge, daily rewards, lucky wheel and claim, character
# and prestige, level-up, achievements, welcome back, and the openers the core and the main screen use.
list(APPEND SCREENS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AchievementItemController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AchievementsButtonController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AchievementsScreenController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CharacterScreenController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClaimRewardScreenController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyRewardItemController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyRewardScreenController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailySpinButtonController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailySpinScreenController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelUpButtonController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NewMergeScreenController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerLevelUpScreenController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrestigeConfirmationScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrestigeDoneScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressScreenOpener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenSupport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponStoreButtonController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponStoreItemController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponStoreScreenController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WelcomeScreenController.cpp
)
# The screens play their sounds through the audio controller.
list(APPEND SCREENS_LIBS services)
