# The NF-e authority web services and their container.
list(APPEND QUELVAR_NFE_COMPONENT_SOURCES
  webservices/DEDiVAzWebServices.cpp
  webservices/DEDiVAzWebServicesEnvio.cpp
  webservices/DEDiVAzWebServicesConsulta.cpp
  webservices/DEDiVAzWebServicesEvento.cpp
  webservices/DEDiVAzConsSit.cpp
  webservices/DEDiVAzRetEnvEvento.cpp
  webservices/DEDiVAzRetEnvEventoDetalhe.cpp
  webservices/DEDiVAzInutNFe.cpp
  webservices/DEDiVAzWebServicesInutilizacao.cpp
  webservices/DEDiVAzAdmCSC.cpp
  webservices/DEDiVAzWebServicesCadastro.cpp
  webservices/DEDiVAzWebServicesDistribuicao.cpp
)
list(APPEND QUELVAR_NFE_COMPONENT_TESTS tests/DEDiVAzRetEnvEvento_test.cpp tests/DEDiVAzInutNFe_test.cpp
     tests/DEDiVAzAdmCSC_test.cpp)
