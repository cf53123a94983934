# Card payments and PIX of the central data module: the TEF routines and events, the PIX routines,
# the charge's QR screen, and the PAF-ECF program-file list.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0033_pix_tef.sql)
list(APPEND QUELVAR_CORE_AREA_SOURCES
  payments/REVuPAF.cpp
  startup/uConnectionPAF.cpp
  payments/uRotinasTEF.cpp
  payments/uRotinasPIX.cpp
  payments/uQRCODELogic.cpp
  payments/uQRCODE.cpp
)
list(APPEND QUELVAR_CORE_AREA_TESTS
  tests/uRotinasTEF_test.cpp
  tests/uRotinasPIX_test.cpp
  tests/uConnectionPAF_test.cpp
  tests/uQRCODELogic_test.cpp
  tests/uQRCODE_test.cpp
)
