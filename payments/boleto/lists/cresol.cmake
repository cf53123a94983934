# Cresol (133): the Cresol SC/RS layout under its own number, with its CNAB 240 segments P, Q and R.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoCresol.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoCresol_test.cpp)
