# Cresol SC/RS: Cresol's titles on Bradesco's boleto (237, correspondent 133).
list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoCresolSCRS.cpp
  boleto/bancos/REVuBancoCresolSCRSMotivos.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoCresolSCRS_test.cpp)
