# Sulcredi (322): CNAB 240 remittance of segments P, Q and R and its return.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoRetorno240.cpp boleto/bancos/REVuBancoSulcredi.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoSulcredi_test.cpp)
