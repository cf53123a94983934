# Banco Sofisa through Itaú (637 on the files, 341 on the boleto).
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoSofisaItau.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoSofisaItau_test.cpp)
