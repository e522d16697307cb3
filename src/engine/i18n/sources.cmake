# Localisation: languages and terms from assets/i18n/, and the Localize component of labels.
list(APPEND ENGINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Localize.cpp
)
