# Costs and secondary stock per document, package prices, similar products, the product's document
# and reservation views: their schema file. Their sources live in stock/.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0017_stock_costs.sql)
