# Santander (033): barcode with and without the check digit, CNAB 240 and CNAB 400 both ways.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoSantander.cpp boleto/bancos/REVuBancoSantanderCodigos.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoSantander_test.cpp)
