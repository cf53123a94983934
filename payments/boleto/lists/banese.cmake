# Banese (047): the ASBACE key, CNAB 400 and CNAB 240 remittances and returns.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoBanese.cpp boleto/bancos/REVuBancoBaneseCNAB240.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoBanese_test.cpp)
