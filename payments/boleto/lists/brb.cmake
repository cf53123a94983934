# BRB (070): the ASBACE key, the "DCB001" remittance and its return.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoBRB.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoBRB_test.cpp)
