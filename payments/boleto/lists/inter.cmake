# Inter (077): nosso número by carteira, CNAB 400 remittance with e-mail and guarantor records, named
# after the file number, and its return; no CNAB 240.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoInter.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoInter_test.cpp)
