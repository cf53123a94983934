# Citibank (745): barcode, CNAB 240 remittance; returns by the base readers.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoCitiBank.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoCitiBank_test.cpp
  tests/REVuBancoBarrasSantanderHSBCCiti_test.cpp)
