# list(APPEND CORE_SOURCES data/File.cpp)
