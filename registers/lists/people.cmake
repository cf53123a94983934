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
# The people register: its picker modes, its rules and its screen.
list(APPEND QUELVAR_REGISTERS_SOURCES
  people/uPessoasRetorno.cpp
  people/uPessoasLogic.cpp
  people/uPessoasRelatorios.cpp
  people/uPessoas.cpp
)
list(APPEND QUELVAR_REGISTERS_TESTS
  people/tests/uPessoasLogic_test.cpp
  people/tests/uPessoasRelatorios_test.cpp
  people/tests/uPessoas_test.cpp
  people/tests/uPessoasDemo_test.cpp
)
