# The DANFE, DANFC-e, event and voiding prints (templates in fiscal/nfe/reports/).
list(APPEND QUELVAR_NFE_COMPONENT_SOURCES
  danfe/REVuDFeDANFeReport.cpp
  danfe/DEDiVAzDANFEClass.cpp
  danfe/DEDiVAzDANFEFRDataSet.cpp
  danfe/DEDiVAzDANFEFRDM.cpp
  danfe/DEDiVAzDANFEFRDMRelatorio.cpp
  danfe/DEDiVAzDANFEFR.cpp
)
