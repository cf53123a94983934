# The product register: its schema file (the company's list and search settings, the columns it
# edits, the reservations of the stock total, the search indexes) and the configuration access code
# that opens its hidden options. Its sources live in registers/products/.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0024_product_register.sql)
list(APPEND QUELVAR_CORE_AREA_SOURCES screens/uSenhaConfiguracao.cpp)
list(APPEND QUELVAR_CORE_AREA_TESTS tests/uSenhaConfiguracao_test.cpp)
# Saving a product: the switches of its checks and the stock its adjustment documents set.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0031_product_save.sql)
# Price and cost adjustments: the items that give their new values to the products.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0064_price_adjustment.sql)
# Price lists' owner and company, the items' descriptions, and the products of a label set.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0065_price_lists_labels.sql)
