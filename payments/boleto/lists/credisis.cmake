# CrediSIS (097).
list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoCredisis.cpp
  boleto/bancos/REVuBancoCredisisCNAB240.cpp
  boleto/bancos/REVuBancoCredisisCNAB400.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoCredisis_test.cpp)
