# Banco Industrial do Brasil (604): CNAB 400 remittance with guarantor and NF-e records, and its return.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoIndustrialBrasil.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoIndustrialBrasil_test.cpp)
