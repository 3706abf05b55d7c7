# Included by folder_tests for the gas-adsorption tests: the legacy isotherm
# reader is checked against the fluid-property library in the program folder.
add_dependencies(${target} praxol praxol_data)
