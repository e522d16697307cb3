# list(APPEND CORE_SOURCES util/File.cpp)
