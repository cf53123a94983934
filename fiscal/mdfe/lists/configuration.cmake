# The MDF-e settings, their folders and the service table.
list(APPEND QUELVAR_MDFE_SOURCES
  configuration/REVuMDFeConfiguracoes.cpp
  configuration/REVuMDFeServicos.cpp
)
list(APPEND QUELVAR_MDFE_TESTS
  tests/REVuMDFeConfiguracoes_test.cpp
  tests/REVuMDFeServicos_test.cpp
)
