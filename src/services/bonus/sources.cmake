# Bonus boosts: the panel's offers and the boost buttons.
list(APPEND SERVICES_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BonusAdButtonController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BonusAdManager.cpp
)
