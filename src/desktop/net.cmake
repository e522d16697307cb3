# The HTTPS client: libcurl's multi interface, so that a request never holds up a frame.
list(APPEND DESKTOP_SOURCES CurlHttpClient.cpp)
list(APPEND DESKTOP_LIBS CURL::libcurl)
