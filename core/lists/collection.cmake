# A document's copy and print set-up, the pending fiscal-document warning, the order-slip reset,
# boletos and the other collection documents of a receivable, and the e-mail routines.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0023_print_boleto_email.sql)
list(APPEND QUELVAR_CORE_AREA_SOURCES
  documents/uImpressaoDocumento.cpp
  documents/uEmail.cpp
  payments/uCobranca.cpp
)
list(APPEND QUELVAR_CORE_AREA_TESTS
  tests/uImpressaoDocumento_test.cpp
  tests/uEmail_test.cpp
  tests/uCobranca_test.cpp
)
