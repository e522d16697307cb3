# list(APPEND DESKTOP_SOURCES CurlHttpClient.cpp) list(APPEND DESKTOP_LIBS CURL::libcurl)
