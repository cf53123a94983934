# The consult request and its reply reader, and the number-voiding request and its reply reader.
list(APPEND QUELVAR_CTE_SOURCES
  mensagens/REVuCTeConsSit.cpp
  mensagens/REVuCTeRetConsSit.cpp
  mensagens/dcteInutCTe.cpp
  mensagens/dcteRetInutCTe.cpp
)
list(APPEND QUELVAR_CTE_TESTS
  tests/REVuCTeConsSit_test.cpp
  tests/dcteInutCTe_test.cpp
)
