# The XML reader: frame and protocol, identification and complement, parties, values, taxes and
# closing groups, and the document contents with every mode, the GTV-e and the simplified CT-e.
list(APPEND QUELVAR_CTE_SOURCES
  xml/REVuCTeXmlReader.cpp
  xml/REVuCTeXmlReaderIde.cpp
  xml/REVuCTeXmlReaderPartes.cpp
  xml/REVuCTeXmlReaderNorm.cpp
)
list(APPEND QUELVAR_CTE_TESTS
  tests/REVuCTeXmlReader_test.cpp
  tests/REVuCTeXmlReaderCasos_test.cpp
)
