# Money Plus (274) on Bradesco's boleto: CNAB 400 detail with the NF-e key and extra records, CNAB
# 240 segments P, Q and R, and the returns through the base readers.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoBradescoMoneyPlus.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoBradescoMoneyPlus_test.cpp)
