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
# The product register and picker: exact decimals and the price and cost rules, the list's
# statement, the pick handed to the caller, the register's rules and its form.
list(APPEND QUELVAR_REGISTERS_SOURCES
  products/uDecimal.cpp
  products/uCalculaPrecos.cpp
  products/uProdutosPesquisa.cpp
  products/uProdutosSeleciona.cpp
  products/uProdutosLogic.cpp
  products/uProdutosGrava.cpp
  products/uProdutos.cpp
)
# The price and cost adjustment and the accumulator adjustment, price lists and label printing.
list(APPEND QUELVAR_REGISTERS_SOURCES
  products/uAjustePrecosLogic.cpp
  products/uListaPrecoLogic.cpp
  products/uEtiquetaLogic.cpp
  products/uAjustePrecoAcumuladores.cpp
  products/uAjustePrecos.cpp
)
list(APPEND QUELVAR_REGISTERS_TESTS
  products/tests/uAjustePrecos_test.cpp
  products/tests/uListaPreco_test.cpp
  products/tests/uEtiqueta_test.cpp
  products/tests/uAjustePrecoAcumuladores_test.cpp
  products/tests/uAjustePrecosTela_test.cpp
)
list(APPEND QUELVAR_REGISTERS_TESTS
  products/tests/uCalculaPrecos_test.cpp
  products/tests/uProdutosPesquisa_test.cpp
  products/tests/uProdutosSeleciona_test.cpp
  products/tests/uProdutosLogic_test.cpp
  products/tests/uProdutosGrava_test.cpp
  products/tests/uProdutos_test.cpp
  products/tests/uProdutosDemo_test.cpp
)
