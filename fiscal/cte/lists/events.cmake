# The events: the event model with its type table, the eventoCTe writer with the detail groups of
# each type, the reply reader and the loading of events from XML and INI.
list(APPEND QUELVAR_CTE_SOURCES
  eventos/REVuCTeEventoClass.cpp
  eventos/REVuCTeEnvEvento.cpp
  eventos/REVuCTeEnvEventoGrupos.cpp
  eventos/REVuCTeEnvEventoLeitura.cpp
  eventos/REVuCTeRetEnvEvento.cpp
)
list(APPEND QUELVAR_CTE_TESTS
  tests/REVuCTeEventoClass_test.cpp
  tests/REVuCTeEnvEvento_test.cpp
  tests/REVuCTeRetEnvEvento_test.cpp
  tests/REVuCTeEnvEventoLeitura_test.cpp
)
