# Banco Itaú (341) and Banco Mercantil (389) layouts.
list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoItau.cpp
  boleto/bancos/REVuBancoItauCodigos.cpp
  boleto/bancos/REVuBancoMercantil.cpp)
list(APPEND QUELVAR_BANK_TESTS
  tests/REVuBancoItau_test.cpp
  tests/REVuBancoMercantil_test.cpp)
