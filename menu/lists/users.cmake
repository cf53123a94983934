# The users register: the user's row with every list of rights and shortcuts, and its screen.
list(APPEND QUELVAR_MENU_SOURCES uUsuariosLogic.cpp uUsuarios.cpp)
list(APPEND QUELVAR_MENU_TESTS tests/uUsuariosTestSupport.h tests/uUsuariosLogic_test.cpp tests/uUsuarios_test.cpp)
