# Banco Original (212): modulo-10 digit, its barcode, CNAB 400 remittance with the informative
# record, and its return.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoOriginal.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoOriginal_test.cpp)
