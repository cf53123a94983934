# Uniprime (099).
list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoUniprime.cpp
  boleto/bancos/REVuBancoUniprimeRetorno.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoUniprime_test.cpp)
