# Report runner, users and their rights, supervisor release and password expiry.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0008_users.sql)
list(APPEND QUELVAR_CORE_AREA_SOURCES documents/uRelatorio.cpp screens/uPermissoes.cpp)
list(APPEND QUELVAR_CORE_AREA_TESTS tests/uRelatorio_test.cpp tests/uPermissoes_test.cpp)
