# The code tables the CNAB 400 layouts of Inter, BS2 and Vortx share: return occurrences, remittance
# instructions and rejection motives.
list(APPEND QUELVAR_BANK_SOURCES boleto/bancos/REVuBancoCodigos400.cpp)
