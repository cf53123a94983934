# Fibra (224): its carteira forms, CNAB 400 remittance with NF-e and guarantor records and its return;
# no CNAB 240 remittance.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoFibra.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoFibra_test.cpp)
