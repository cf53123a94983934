# The CNPJ lookup window over the lookup components of core/lookups (their own library without Qt).
list(APPEND QUELVAR_REGISTERS_SOURCES
  lookups/uConsultaCNPJLogic.cpp
  lookups/uConsultaCNPJ.cpp
)
list(APPEND QUELVAR_REGISTERS_TESTS
  lookups/tests/uConsultaCNPJLogic_test.cpp
  lookups/tests/uConsultaCNPJ_test.cpp
)
