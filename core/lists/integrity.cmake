# Record integrity marks, the reconciliation of a checkout base with the profile's base, the web
# exchange (branch products, reachability, synchronisation marks), the NCM replacement and the
# notification, support ticket and test forms.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0029_integrity_exchange.sql)
list(APPEND QUELVAR_CORE_AREA_SOURCES
  startup/uIntegridade.cpp
  startup/uMultiBase.cpp
  startup/uSincronizacaoWeb.cpp
  screens/uNotificacoesLogic.cpp
  screens/uNotificacoes.cpp
  screens/uRotinasTela.cpp
)
list(APPEND QUELVAR_CORE_AREA_TESTS
  tests/uIntegridade_test.cpp
  tests/uMultiBase_test.cpp
  tests/uSincronizacaoWeb_test.cpp
  tests/uNotificacoes_test.cpp
  tests/uRotinasTela_test.cpp
)
