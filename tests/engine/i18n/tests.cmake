list(APPEND ENGINE_TEST_SOURCES
  i18n/LocalizationManagerTest.cpp
  i18n/LocalizeTest.cpp
  i18n/ShippedLanguagesTest.cpp
)

# The whole program in each shipped language.
brackenly_test(tests_i18n_program SOURCES i18n/ProgramTermsTest.cpp LIBS)
target_compile_definitions(tests_i18n_program PRIVATE BRACKENLY_PROGRAM="$<TARGET_FILE:brackenly>")
add_dependencies(tests_i18n_program brackenly)
