# The cash-register opening: the opening change, the opening row on the working or the server base,
# the main window's cash labels and the opening receipt, and its screen.
list(APPEND QUELVAR_MENU_SOURCES uAbreCaixaLogic.cpp uAbreCaixa.cpp)
list(APPEND QUELVAR_MENU_TESTS tests/uAbreCaixaLogic_test.cpp tests/uAbreCaixa_test.cpp)
