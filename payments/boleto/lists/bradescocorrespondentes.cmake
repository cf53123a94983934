# The layouts on Bradesco's rules: Athena, QI SCD (329), UY3 (457) and Bocom BBM (107).
list(APPEND QUELVAR_BANK_SOURCES
  boleto/bancos/REVuBancoAthenaBradesco.cpp
  boleto/bancos/REVuBancoQITech.cpp
  boleto/bancos/REVuBancoUY3.cpp
  boleto/bancos/REVuBancoBocomBBM.cpp)
list(APPEND QUELVAR_BANK_TESTS
  tests/REVuBancoBradescoCorrespondentes_test.cpp
  tests/REVuBancoBocomBBM_test.cpp)
