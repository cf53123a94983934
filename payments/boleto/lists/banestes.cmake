# Banestes (021) and Banrisul (041), the two banks of the ASBACE key.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoBanestes.cpp boleto/bancos/REVuBancoBanrisul.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoBanestes_test.cpp tests/REVuBancoBanrisul_test.cpp)
