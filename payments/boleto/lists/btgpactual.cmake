# BTG Pactual (208): CNAB 240 remittance of segments P and Q (R and S when needed), its return
# through the base reader; no CNAB 400.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoBTGPactual.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoBTGPactual_test.cpp)
