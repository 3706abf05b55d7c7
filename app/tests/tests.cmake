# The cipher library the account-file tests load.
add_dependencies(app_tests zelcrypto)
target_compile_definitions(app_tests PRIVATE ZELCRYPTO_DIR="${PROGRAM_DIR}")
# The start-up test of the service tests runs the installed template.
add_dependencies(app_tests palisor_service_templates palisor_chemi_demo palisor_adsorptives)
target_compile_definitions(app_tests PRIVATE PALISOR_PROGRAM_DIR="${PROGRAM_DIR}")
# The unattended start test runs the program itself.
add_dependencies(app_tests palisor)
target_compile_definitions(app_tests PRIVATE PALISOR_EXE="$<TARGET_FILE:palisor>")

# The tests read back the archives the program writes (the program itself
# loads libzip when it makes one).
target_link_libraries(app_tests PRIVATE PkgConfig::LIBZIP)
