list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoSicredi.cpp
  boleto/bancos/REVuBancoSicrediOcorrencias.cpp
  boleto/bancos/REVuBancoSicrediCNAB400.cpp
  boleto/bancos/REVuBancoSicrediCNAB240.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoSicredi_test.cpp)
