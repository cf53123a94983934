# Pine (643) and its titles collected through Bradesco (237 for 643): one CNAB 400 layout with message,
# guarantor and NF-e records, and its return.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoPine.cpp boleto/bancos/REVuBancoPineBradesco.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoPine_test.cpp)
