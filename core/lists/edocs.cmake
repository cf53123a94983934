# The fiscal registers (document models, CFOP with its operations, tax relations, observations) and
# the electronic-document routines (set-up, prints, e-mail, received documents): their schema files.
# Their sources live in fiscal/edocs/.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0020_fiscal_registers.sql)
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0042_edocs_routines.sql)
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0045_edocs_instructions.sql)
