# The inactivity reminder and the notification channel.
list(APPEND SERVICES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/NotificationController.cpp)
