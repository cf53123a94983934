# The screens' shared rules and the demonstration base: the collation the registers are searched by,
# and the states and municipalities the demonstration base reads from the IBGE tables in place.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0012_register_search.sql)
list(APPEND QUELVAR_CORE_AREA_SOURCES demo/uDemo.cpp)
list(APPEND QUELVAR_CORE_AREA_TESTS tests/uDemo_test.cpp)
# Where the IBGE tables are when the settings name no other folder.
set_source_files_properties(demo/uDemo.cpp PROPERTIES
  COMPILE_DEFINITIONS "QUELVAR_IBGE_DIR=\"${QUELVAR_SHARED_DIR}/data/ibge\"")
# The issue kind a new document takes from the issuer settings, as NF.EMISSAO keeps it.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0052_document_issue_kind.sql)
