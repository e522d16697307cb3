# The analytics client's test scene (--scene analytics-demo).
list(APPEND DEBUG_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsDemo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsDemoScene.cpp
)
list(APPEND DEBUG_LIBS analytics_client)
