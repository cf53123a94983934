# The item groups of the NF-e writer and the tax-reform totals.
list(APPEND QUELVAR_NFE_XML_SOURCES
  xml/NFeXmlWriterDet.cpp
  xml/NFeXmlWriterICMS.cpp
  xml/NFeXmlWriterImposto.cpp
  xml/NFeXmlWriterReforma.cpp
)
list(APPEND QUELVAR_NFE_XML_TESTS
  tests/NFeXmlWriterDet_test.cpp
)
