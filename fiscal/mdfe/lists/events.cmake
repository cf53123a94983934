# The events (model, writer, XML and INI loading) and the readers of the authority's replies to
# events, manifest consults and not-closed consults.
list(APPEND QUELVAR_MDFE_SOURCES
  eventos/REVuMDFeEventoClass.cpp
  eventos/REVuMDFeEnvEvento.cpp
  eventos/REVuMDFeEnvEventoLeitura.cpp
  eventos/REVuMDFeRetEnvEvento.cpp
  eventos/REVuMDFeRetConsSit.cpp
  eventos/REVuMDFeRetConsNaoEnc.cpp
)
list(APPEND QUELVAR_MDFE_TESTS
  tests/REVuMDFeEnvEvento_test.cpp
  tests/REVuMDFeEnvEventoLeitura_test.cpp
  tests/REVuMDFeRetEnvEvento_test.cpp
  tests/REVuMDFeRetConsSit_test.cpp
  tests/REVuMDFeRetConsNaoEnc_test.cpp
)
