# list(APPEND CORE_SOURCES rules/File.cpp)
