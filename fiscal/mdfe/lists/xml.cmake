# The XML writer (frame, ide and emit; the modal groups; documents, insurance, cargo and the closing
# groups) and the XML reader of bare and processed manifests.
list(APPEND QUELVAR_MDFE_SOURCES
  xml/REVuMDFeXmlWriter.cpp
  xml/REVuMDFeXmlWriterModais.cpp
  xml/REVuMDFeXmlWriterDocumentos.cpp
  xml/REVuMDFeXmlReader.cpp
)
list(APPEND QUELVAR_MDFE_TESTS
  tests/MDFeXmlFixtures.cpp
  tests/REVuMDFeXmlWriter_test.cpp
  tests/REVuMDFeXmlWriterGrupos_test.cpp
  tests/REVuMDFeXmlReader_test.cpp
)
