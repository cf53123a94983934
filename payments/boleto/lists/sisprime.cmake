# Sisprime (084), also Uniprime Norte do Paraná: Uniprime's digit, barcode and tables, its own CNAB
# 400 remittance with the message record and protest days, and its return.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoSisprime.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoSisprime_test.cpp)
