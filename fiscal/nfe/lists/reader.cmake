# The NF-e reader: frame and header groups, items, closing groups and the tax-reform groups.
list(APPEND QUELVAR_NFE_XML_SOURCES
  xml/NFeXmlReader.cpp
  xml/NFeXmlReaderDet.cpp
  xml/NFeXmlReaderGrupos.cpp
  xml/NFeXmlReaderReforma.cpp
)
list(APPEND QUELVAR_NFE_XML_TESTS
  tests/NFeXmlReader_test.cpp
)
