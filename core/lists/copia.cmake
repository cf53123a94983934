# Table copies between the local base and the server base that a killed process cannot leave half
# done: the schema of their marks, and the program the kill tests run and kill at each step.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0013_copiatabela.sql)
