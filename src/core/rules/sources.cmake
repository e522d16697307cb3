list(APPEND CORE_SOURCES
  rules/AchievementList.cpp
  rules/DailyGiftController.cpp
  rules/Economy.cpp
  rules/OfflineProgress.cpp
  rules/PlayerLevelHelper.cpp
  rules/RewardManager.cpp
  rules/SaveRules.cpp
  rules/SocialManager.cpp
)
