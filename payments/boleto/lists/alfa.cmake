# Banco Alfa (025): its digit and free field, CNAB 400 detail and message records, and the return
# through the base reader.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoAlfa.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoAlfa_test.cpp)
