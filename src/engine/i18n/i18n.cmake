# Localisation: languages and terms from assets/i18n/, and the Localize component of labels.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Localize.cpp
)
