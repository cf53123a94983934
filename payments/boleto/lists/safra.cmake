# Banco Safra (422), and Safra's titles collected through Bradesco (237).
list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoTotaisCobranca.cpp
  boleto/bancos/REVuBancoSafra.cpp
  boleto/bancos/REVuBancoSafraCNAB240.cpp
  boleto/bancos/REVuBancoSafraCNAB400.cpp
  boleto/bancos/REVuBancoSafraBradesco.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoSafra_test.cpp tests/REVuBancoSafraBradesco_test.cpp)
