# ABC Brasil (246): its digit and free field, CNAB 400 remittance with guarantor, message and NF-e
# records, CNAB 240 remittance of segments P to Y with the batch totals by kind, and both returns.
list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoCNAB400ABC.cpp
  boleto/bancos/REVuBancoABCBrasil.cpp
  boleto/bancos/REVuBancoABCBrasilCNAB400.cpp
  boleto/bancos/REVuBancoABCBrasilCNAB240.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoABCBrasil_test.cpp)
