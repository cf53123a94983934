# The XML writer: frame, identification and complement, parties, values and taxes with the IBS and
# CBS, the normal document's contents with every mode, the CT-e OS, GTV-e, simplified CT-e,
# complement and annulment groups, and the closing groups.
list(APPEND QUELVAR_CTE_SOURCES
  xml/REVuCTeXmlWriter.cpp
  xml/REVuCTeXmlWriterIde.cpp
  xml/REVuCTeXmlWriterPartes.cpp
  xml/REVuCTeXmlWriterImp.cpp
  xml/REVuCTeXmlWriterNorm.cpp
  xml/REVuCTeXmlWriterFechamento.cpp
  xml/REVuCTeXmlWriterNormGrupos.cpp
  xml/REVuCTeXmlWriterTipos.cpp
  xml/REVuCTeXmlWriterModais.cpp
  xml/REVuCTeXmlWriterFerrov.cpp
  xml/REVuCTeXmlWriterIBSCBS.cpp
)
list(APPEND QUELVAR_CTE_TESTS
  tests/CTeWriterFixtures.cpp
  tests/REVuCTeXmlWriter_test.cpp
  tests/REVuCTeXmlWriterGrupos_test.cpp
  tests/REVuCTeXmlWriterModos_test.cpp
)
