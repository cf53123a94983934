# Cora (403) and Asaas (461): boletos printed, no CNAB files.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoCora.cpp boleto/bancos/REVuBancoAsaas.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoCoraAsaas_test.cpp
  tests/REVuBancoCodigosDeBarras_test.cpp)
