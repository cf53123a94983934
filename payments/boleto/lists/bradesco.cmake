# Bradesco (237) and Banco da Amazônia (003).
list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoBradesco.cpp
  boleto/bancos/REVuBancoBradescoOcorrencia.cpp
  boleto/bancos/REVuBancoAmazonia.cpp
  boleto/bancos/REVuBancoAmazoniaOcorrencia.cpp
  boleto/bancos/REVuBancoAmazoniaRetorno.cpp)
list(APPEND QUELVAR_BANK_TESTS
  tests/REVuBancoBradesco_test.cpp
  tests/REVuBancoAmazonia_test.cpp)
