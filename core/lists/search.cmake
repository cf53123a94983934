# The generic search form's settings, the small tables its kinds list and the product search of
# BUSCA_PRODUTOS. Its sources live in registers/search/.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0021_search.sql)
# The tables, columns and reservation procedure of the finance, document, restaurant and hotel kinds.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0060_search_kinds_finance_documents.sql)
