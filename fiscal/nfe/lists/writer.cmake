# The NF-e writer frame: root, identification, parties, totals, transport, payment and closing groups.
list(APPEND QUELVAR_NFE_XML_SOURCES
  xml/NFeXmlWriter.cpp
  xml/NFeXmlWriterPartes.cpp
  xml/NFeXmlWriterGrupos.cpp
)
list(APPEND QUELVAR_NFE_XML_TESTS
  tests/NFeWriterFixtures.cpp
  tests/NFeXmlWriter_test.cpp
)
