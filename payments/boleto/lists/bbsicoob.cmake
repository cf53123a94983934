# Banco do Brasil through Sicoob (001 on the boleto, 756 on the files).
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoBrasilSICOOB.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoBrasilSICOOB_test.cpp)
