# The general registers (cities, NCM codes): their schema file. Their sources live in registers/.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0009_registers.sql)
# The company register: its partners, its lists and the widened income-tax assessment.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0035_company_register.sql)
