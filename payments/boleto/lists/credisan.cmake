# Credisan (089): CNAB 400 remittance of beneficiary- or bank-numbered titles, named after the account
# and the day, and its return; no CNAB 240.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoCredisan.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoCredisan_test.cpp)
