# Document working datasets, the document, product and person row models and the identification of a
# consumer at the counter.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0007_documents.sql)
list(APPEND QUELVAR_CORE_AREA_SOURCES
  persistence/uDataSets.cpp
  documents/uPadroesEmpresa.cpp
  persistence/uClassNF_PRODUTOSLOG.cpp
  persistence/M_Produtos.cpp
  persistence/M_Pessoas.cpp
  documents/uIdentificaConsumidor.cpp
)
list(APPEND QUELVAR_CORE_AREA_TESTS
  tests/uDataSets_test.cpp
  tests/uClassNF_test.cpp
  tests/M_Pessoas_test.cpp
  tests/uIdentificaConsumidor_test.cpp
)
