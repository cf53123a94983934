# The item groups of the NF-e writer and the tax-reform totals.
list(APPEND QUELVAR_NFE_XML_SOURCES
  xml/NFeXmlWriterDet.cpp
)
list(APPEND QUELVAR_NFE_XML_TESTS
)
