# Banco Rendimento (633): its digit, barcode and tables, CNAB 400 remittance with the message
# record, and its return.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoRendimento.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoRendimento_test.cpp)
