# The codes and conversions and the manifest model.
list(APPEND QUELVAR_MDFE_SOURCES
  conversions/dmdfeConversaoMDFe.cpp
  model/REVuMDFeClasses.cpp
)
list(APPEND QUELVAR_MDFE_TESTS
  tests/dmdfeConversaoMDFe_test.cpp
  tests/REVuMDFeClasses_test.cpp
)
