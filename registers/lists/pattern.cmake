# The register pattern and the general registers built on it: cities, NCM codes and the tax rules'
# item editor, the tax rules and the companies.
list(APPEND QUELVAR_REGISTERS_SOURCES
  uRelatorioCadastro.cpp
  uCadastroLogic.cpp
  uCadastro.cpp
  uCidadesLogic.cpp
  uCidades.cpp
  uNCMLogic.cpp
  uNCM.cpp
  uTributacaoItensLogic.cpp
  uTributacaoLogic.cpp
  uTributacao.cpp
  uEmpresaLogic.cpp
  uEmpresa.cpp
)
list(APPEND QUELVAR_REGISTERS_TESTS
  tests/uCadastroLogic_test.cpp
  tests/uCidadesLogic_test.cpp
  tests/uNCMLogic_test.cpp
  tests/uCidades_test.cpp
  tests/uNCM_test.cpp
  tests/uTributacaoItensLogic_test.cpp
  tests/uTributacao_test.cpp
  tests/uEmpresa_test.cpp
)
