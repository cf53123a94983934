# C6 (336) and Pefisa (174): CNAB 400 files whose detail runs to position 710, written by one
# builder, and their returns; no CNAB 240 remittance.
list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoDetalhe710.cpp
  boleto/bancos/REVuBancoC6.cpp
  boleto/bancos/REVuBancoPefisa.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoC6_test.cpp tests/REVuBancoPefisa_test.cpp)
