# Crystal purchases, and the currency store screen with its packs.
list(APPEND SERVICES_SOURCES ${CMAKE_CURRENT_LIST_DIR}/InAppPurchases.cpp)
list(APPEND SERVICES_SCREENS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyStoreItemController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrencyStoreScreenController.cpp
)
