# The NF-e component: its settings, the invoice list, the NFC-e QR code and the business rules.
list(APPEND QUELVAR_NFE_COMPONENT_SOURCES
  component/DEDiVAz.cpp
  component/DEDiVAzConfiguracoes.cpp
  component/DEDiVAzNotasFiscais.cpp
  component/DEDiVAzQRCode.cpp
  component/NFeValidarRegras.cpp
  component/NFeValidarRegrasItens.cpp
)
set(QUELVAR_NFE_COMPONENT_TESTS tests/DEDiVAz_test.cpp tests/DEDiVAzEventos_test.cpp tests/NFeValidarRegras_test.cpp)
