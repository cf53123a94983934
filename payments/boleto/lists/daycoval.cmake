# Daycoval (707): the wallet rule of its digit, CNAB 400 remittance with message and NF-e records, and its return.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoDaycoval.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoDaycoval_test.cpp)
