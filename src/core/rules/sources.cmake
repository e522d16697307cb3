list(APPEND CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AchievementList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DailyGiftController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Economy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OfflineProgress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerLevelHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SocialManager.cpp
)
