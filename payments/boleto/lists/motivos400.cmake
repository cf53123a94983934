# The rejection reasons the CNAB 400 returns of Rendimento and Original share.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoMotivos400.cpp)
