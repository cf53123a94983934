# The generic search form and its kinds: the frame (uBuscas, uBuscasLogic) and one file per group of
# kinds. Its schema file is listed with the core's.
list(APPEND QUELVAR_REGISTERS_SOURCES
  search/uBuscasTipos.cpp
  search/uBuscasKinds.cpp
  search/uBuscasPessoas.cpp
  search/uBuscasProdutos.cpp
  search/uBuscasFinanceiro.cpp
  search/uBuscasContas.cpp
  search/uBuscasDocumentos.cpp
  search/uBuscasAcoes.cpp
  search/uBuscasLogic.cpp
  search/uBuscas.cpp
)
list(APPEND QUELVAR_REGISTERS_TESTS
  search/tests/uBuscasLogic_test.cpp
  search/tests/uBuscasFinanceiro_test.cpp
  search/tests/uBuscasAcoes_test.cpp
  search/tests/uBuscas_test.cpp
)
