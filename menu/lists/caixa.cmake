# The cash-register opening: the opening change, the opening row on the working or the server base,
# the main window's cash labels and the opening receipt.
list(APPEND QUELVAR_MENU_SOURCES uAbreCaixaLogic.cpp)
list(APPEND QUELVAR_MENU_TESTS tests/uAbreCaixaLogic_test.cpp)
