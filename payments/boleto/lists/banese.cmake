# Banese (047): the ASBACE key, CNAB 400 remittance and return.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoBanese.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoBanese_test.cpp)
