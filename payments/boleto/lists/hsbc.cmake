# HSBC (399): CSB and CNR products, CNAB 400 remittance and returns, CNAB 240 return.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoHSBC.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoHSBC_test.cpp)
