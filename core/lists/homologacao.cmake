# The demonstration base pointed at the local homologation authority at its first start.
list(APPEND QUELVAR_CORE_AREA_SOURCES demo/uHomologacaoLocal.cpp)
list(APPEND QUELVAR_CORE_AREA_TESTS tests/uHomologacaoLocal_test.cpp)
# Where the published schemas are when the settings name no other folder.
set_source_files_properties(demo/uHomologacaoLocal.cpp PROPERTIES
  COMPILE_DEFINITIONS "QUELVAR_SCHEMAS_DIR=\"${QUELVAR_SHARED_DIR}/schemas\"")
