# The main menu form: the menu tree, the company switches and the user's rights, the launcher and
# the function-key shortcuts, and the commands of the screens the program has.
list(APPEND QUELVAR_MENU_SOURCES uMainMenuLogic.cpp uMainMenu.cpp)
list(APPEND QUELVAR_MENU_TESTS tests/uMainMenuLogic_test.cpp tests/uMainMenu_test.cpp)
