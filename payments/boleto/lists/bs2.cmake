# BS2 (218): CNAB 400 remittance by layout version with carteira 41's type 2 record, its day's file
# names and its return; no CNAB 240.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoBS2.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoBS2_test.cpp)
