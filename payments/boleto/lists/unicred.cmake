# Unicred RS (091) and Unicred ES (136), which refines it.
list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoUnicredRS.cpp
  boleto/bancos/REVuBancoUnicredRSRemessa.cpp
  boleto/bancos/REVuBancoUnicredES.cpp
  boleto/bancos/REVuBancoUnicredESArquivos.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoUnicred_test.cpp)
