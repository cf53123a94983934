# The main menu's company switches and its counter and cash settings, and the small product
# registers (units, brands, groups, sub-groups, services, stock locations). Their sources live in
# menu/ and registers/products/.
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0011_products.sql)
list(APPEND QUELVAR_SCHEMA_FILES ${CMAKE_CURRENT_SOURCE_DIR}/schema/0022_menu_commands.sql)
