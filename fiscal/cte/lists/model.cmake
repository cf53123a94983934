# The codes and conversions, the document model of the four kinds and the processed document.
list(APPEND QUELVAR_CTE_SOURCES
  conversions/dcteConversaoCTe.cpp
  model/REVuCTeClasses.cpp
  model/dcteProcCTe.cpp
)
list(APPEND QUELVAR_CTE_TESTS
  tests/dcteConversaoCTe_test.cpp
  tests/REVuCTeClasses_test.cpp
  tests/dcteProcCTe_test.cpp
)
