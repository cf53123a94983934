# The fiscal registers (document models, CFOP with its operations, tax relations, observations):
# their schema file. Their sources live in fiscal/edocs/.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0020_fiscal_registers.sql)
