# The boleto print back end, the component's print and e-mail operations and the mail sender.
list(APPEND QUELVAR_BANK_SOURCES
  boleto/print/REVuBoletoFCFR.cpp
  boleto/print/REVuBoletoImpressao.cpp
  boleto/print/REVuMail.cpp)
list(APPEND QUELVAR_BANK_TESTS
  tests/REVuBoletoFCClass_test.cpp
  tests/REVuBoletoFCFR_test.cpp)
# The component's INI exchange and the web services' log and certificate settings.
list(APPEND QUELVAR_BANK_SOURCES
  boleto/REVuBoletoIni.cpp)
list(APPEND QUELVAR_BANK_TESTS
  tests/REVuBoletoIni_test.cpp)
