# The debug panel's options and the frame-rate label.
list(APPEND DEBUG_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DebugOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowFps.cpp
)
