# The NF-e and NFC-e builder: the tables and columns it reads beyond the document tables.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0028_nfe_builder.sql)
