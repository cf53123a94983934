# The NF-e events: the event model and type table, the envEvento writer of the document events
# and of the tax-reform events.
list(APPEND QUELVAR_NFE_XML_SOURCES
  events/DEDiVAzEventoClass.cpp
  events/DEDiVAzEnvEvento.cpp
  events/DEDiVAzEnvEventoDocumento.cpp
  events/DEDiVAzEnvEventoReforma.cpp
  events/DEDiVAzEventoLeitor.cpp
  events/DEDiVAzEventoLeitorTexto.cpp
)
list(APPEND QUELVAR_NFE_XML_TESTS
  tests/DEDiVAzEventoClass_test.cpp
  tests/DEDiVAzEnvEvento_test.cpp
  tests/DEDiVAzEnvEventoReforma_test.cpp
  tests/DEDiVAzEventoLeitor_test.cpp
)
