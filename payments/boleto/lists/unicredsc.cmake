# Unicred SC: Unicred's titles on Bradesco's boleto (237), on the Unicred RS layout.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoUnicredSC.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoUnicredSC_test.cpp)
