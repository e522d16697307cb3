list(APPEND ENGINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LocalizationManagerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LocalizeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShippedLanguagesTest.cpp
)

# The whole program in each shipped language.
brackenly_test(tests_i18n_program SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgramTermsTest.cpp LIBS)
target_compile_definitions(tests_i18n_program PRIVATE BRACKENLY_PROGRAM="$<TARGET_FILE:brackenly>")
add_dependencies(tests_i18n_program brackenly)
