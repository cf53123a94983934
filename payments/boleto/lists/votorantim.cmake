# Banco Votorantim (655): its digit, barcode and tables, CNAB 400 remittance and return; no CNAB 240.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoVotorantim.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoVotorantim_test.cpp)
