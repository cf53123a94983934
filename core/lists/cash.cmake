# Cash-register periods, the customer's credit checks, loyalty credit and the credit write-offs,
# and the commission of a recorded document. The cash-register opening form lives in menu/.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0019_cash_credit.sql)
list(APPEND QUELVAR_CORE_AREA_SOURCES
  payments/uCaixa.cpp
  payments/uCreditoCliente.cpp
  payments/uFidelidade.cpp
  payments/uComissao.cpp
)
list(APPEND QUELVAR_CORE_AREA_TESTS
  tests/uCaixa_test.cpp
  tests/uCreditoCliente_test.cpp
  tests/uFidelidade_test.cpp
  tests/uComissao_test.cpp
)
