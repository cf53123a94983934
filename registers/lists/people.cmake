# The people data model's rules and the registers data module (TdmCadastros), with the tests of the
# people and tax procedures of the schema.
list(APPEND QUELVAR_REGISTERS_SOURCES
  people/uPessoasDados.cpp
  people/uCadastros.cpp
)
list(APPEND QUELVAR_REGISTERS_TESTS
  tests/uPessoasDados_test.cpp
  tests/uCadastros_test.cpp
  tests/BuscaTributos_test.cpp
)
