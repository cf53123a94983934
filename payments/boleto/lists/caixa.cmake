# Caixa Econômica Federal (bank 104).
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoCaixa.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoCaixa_test.cpp)
