# Banco do Brasil and PenseBank layouts.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoBrasil.cpp boleto/bancos/REVuBancoPenseBank.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoBrasil_test.cpp tests/REVuBancoPenseBank_test.cpp)
