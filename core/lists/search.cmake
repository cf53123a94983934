# The generic search form's settings, the small tables its kinds list and the product search of
# BUSCA_PRODUTOS. Its sources live in registers/search/.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0021_search.sql)
