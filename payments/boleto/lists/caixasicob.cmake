# Caixa SICOB (bank 104): the formatted nosso número, both free-field forms, CNAB 240 and CNAB 400.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoCaixaSICOB.cpp boleto/bancos/REVuBancoCaixaSICOBCNAB240.cpp
  boleto/bancos/REVuBancoCaixaSICOBCNAB400.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoCaixaSICOB_test.cpp)
