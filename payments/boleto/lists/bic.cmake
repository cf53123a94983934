# Bic (237, "BICBANCO" 320) and Bradesco for Sicoob (237, files under 756): Banco do Nordeste's
# family.
list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoBic.cpp
  boleto/bancos/REVuBancoBradescoSICOOB.cpp)
list(APPEND QUELVAR_BANK_TESTS tests/REVuBancoBicBradescoSICOOB_test.cpp)
