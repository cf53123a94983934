# Banco do Nordeste (004), and the commands, species, instructions and motive groups its family
# (Bic, Bradesco for Sicoob) shares.
list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoNordeste.cpp
  boleto/bancos/REVuBancoNordesteCNAB400.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoNordeste_test.cpp)
