# The NF-e authority web services and their container.
list(APPEND QUELVAR_NFE_COMPONENT_SOURCES webservices/DEDiVAzWebServices.cpp)
