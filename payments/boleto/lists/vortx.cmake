# Vórtx (310): one modulo-11 digit for nosso número and barcode, CNAB 400 remittance with the title's
# instruction, its day's file names and its return; no CNAB 240.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoVortx.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoVortx_test.cpp)
