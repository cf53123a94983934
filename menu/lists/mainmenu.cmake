# The main menu form: the menu tree, the company switches and the user's rights, the launcher and
# the function-key shortcuts, the command table and the form registry the commands open forms
# through, the counter, cash and initial-ticket commands, and the program's form registrations.
list(APPEND QUELVAR_MENU_SOURCES uMainMenuLogic.cpp uMainMenuArvore.cpp uMenuComandos.cpp uRegistroForms.cpp
  uSenhaInicial.cpp uMainMenu.cpp uMainMenuForms.cpp)
list(APPEND QUELVAR_MENU_TESTS tests/uMainMenuTestSupport.h tests/uMainMenuLogic_test.cpp tests/uSenhaInicial_test.cpp
  tests/uMainMenu_test.cpp)
