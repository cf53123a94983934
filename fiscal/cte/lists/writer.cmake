# The XML writer: frame, identification and complement, parties, values and taxes, the normal
# document's contents with the road mode, and the closing groups.
list(APPEND QUELVAR_CTE_SOURCES
  xml/REVuCTeXmlWriter.cpp
  xml/REVuCTeXmlWriterIde.cpp
  xml/REVuCTeXmlWriterPartes.cpp
  xml/REVuCTeXmlWriterImp.cpp
  xml/REVuCTeXmlWriterNorm.cpp
  xml/REVuCTeXmlWriterFechamento.cpp
  xml/REVuCTeXmlWriterOutrosGrupos.cpp
)
list(APPEND QUELVAR_CTE_TESTS
  tests/CTeWriterFixtures.cpp
  tests/REVuCTeXmlWriter_test.cpp
  tests/REVuCTeXmlWriterGrupos_test.cpp
)
