# The small product registers on the register pattern: units of measure, brands, groups and
# sub-groups, services and stock locations. Their schema file is listed with the core's.
list(APPEND QUELVAR_REGISTERS_SOURCES
  products/uUnidadesLogic.cpp
  products/uUnidades.cpp
  products/uDescricoesLogic.cpp
  products/uDescricoes.cpp
  products/uServicosLogic.cpp
  products/uServicos.cpp
  products/uLocalEstoqueLogic.cpp
  products/uLocalEstoque.cpp
)
list(APPEND QUELVAR_REGISTERS_TESTS
  tests/uProdutosCadastrosLogic_test.cpp
  tests/uProdutosCadastros_test.cpp
)
