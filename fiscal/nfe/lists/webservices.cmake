# The NF-e authority web services and their container.
list(APPEND QUELVAR_NFE_COMPONENT_SOURCES
  webservices/DEDiVAzWebServices.cpp
  webservices/DEDiVAzWebServicesEnvio.cpp
  webservices/DEDiVAzWebServicesConsulta.cpp
  webservices/DEDiVAzWebServicesEvento.cpp
  webservices/DEDiVAzConsSit.cpp
  webservices/DEDiVAzRetEnvEvento.cpp
)
