# Ailos (085), formerly Cecred.
list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoAilos.cpp
  boleto/bancos/REVuBancoAilosCNAB240.cpp
  boleto/bancos/REVuBancoAilosCNAB400.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoAilos_test.cpp)
