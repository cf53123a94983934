# The PIX screens: the PIX account register, the stand-alone charge and the charge manager.
list(APPEND QUELVAR_REGISTERS_SOURCES
  uCadChavePixLogic.cpp
  uCadChavePix.cpp
  uPixLogic.cpp
  uPix.cpp
  uGerenciadorPIXLogic.cpp
  uGerenciadorPIX.cpp
)
list(APPEND QUELVAR_REGISTERS_TESTS
  tests/uCadChavePixLogic_test.cpp
  tests/uCadChavePix_test.cpp
  tests/uPixLogic_test.cpp
  tests/uPix_test.cpp
  tests/uGerenciadorPIX_test.cpp
)
