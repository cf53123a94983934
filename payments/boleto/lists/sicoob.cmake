# Sicoob (756), and the motive texts of the common CNAB 240 return with the code-table lookup its
# neighbours (Ailos, Banco do Brasil through Sicoob) share.
list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoMotivos240.cpp
  boleto/bancos/REVuBancoSicoob.cpp
  boleto/bancos/REVuBancoSicoobCNAB240.cpp
  boleto/bancos/REVuBancoSicoobCNAB400.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoSicoob_test.cpp)
