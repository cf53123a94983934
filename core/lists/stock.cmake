# The stock a recorded document moves and the stock check of a sale, the register lookups and the
# price list of an item, the small lookups of the sales screens and the daily ticket numbers.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0018_stock.sql)
list(APPEND QUELVAR_CORE_AREA_SOURCES
  documents/uMovimentaEstoque.cpp
  documents/uRetornaCadastros.cpp
  documents/uConsultasVenda.cpp
  routines/uGeraSenha.cpp
)
list(APPEND QUELVAR_CORE_AREA_TESTS
  tests/uMovimentaEstoque_test.cpp
  tests/uRetornaCadastros_test.cpp
  tests/uConsultasVenda_test.cpp
  tests/uGeraSenha_test.cpp
)
# Costs and secondary stock per document, package prices, similar products, the product's document
# and reservation views: their schema file. Their sources live in stock/.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0017_stock_costs.sql)
# The stock the adjustments, transfers and documents' lot rows move, and the transfer tables.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0062_stock_rules.sql)
