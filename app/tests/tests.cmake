# The cipher library the account-file tests load.
add_dependencies(app_tests zelcrypto)
target_compile_definitions(app_tests PRIVATE ZELCRYPTO_DIR="${PROGRAM_DIR}")
