list(APPEND ENGINE_TEST_SOURCES
  i18n/LocalizationManagerTest.cpp
  i18n/LocalizeTest.cpp
  i18n/ShippedLanguagesTest.cpp
)
