# The long-run monitor used by the soak script.
list(APPEND DEBUG_SOURCES ${CMAKE_CURRENT_LIST_DIR}/SoakMonitor.cpp)
