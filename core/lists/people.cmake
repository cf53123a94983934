# The people register's columns and child tables, the registers data module's tables, the tax rules
# and the procedures that list people and tax a document item. Their sources live in registers/.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0010_people.sql)
# The people register's choice lists and the settings of its list, photo and document checks.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0025_people_register.sql)
# A new company's people start with no sex chosen.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0055_person_defaults.sql)
