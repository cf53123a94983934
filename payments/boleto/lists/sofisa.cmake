# Banco Sofisa (637) and Sofisa through Santander (33 for 637): CNAB 400 files with the NF-e key
# after position 400 and a message record, sharing their records, codes and return reader; no
# CNAB 240.
list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoSofisaBase.cpp
  boleto/bancos/REVuBancoSofisa.cpp
  boleto/bancos/REVuBancoSofisaSantander.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoSofisa_test.cpp tests/REVuBancoSofisaSantander_test.cpp)
