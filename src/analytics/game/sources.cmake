# The game's analytics layer: the manager, the event catalogue and the scene's hook.
list(APPEND ANALYTICS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameAnalytics.cpp
)
list(APPEND ANALYTICS_LIBS core platform)
