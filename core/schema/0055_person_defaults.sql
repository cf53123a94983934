-- A new company's people start with no sex chosen: the setting has no value until one is chosen
-- (0 male, 1 female, 2 other), and the people register then leaves the choice to the user.
ALTER TABLE CONFIG ALTER COLUMN PESSOA_SEXO DROP DEFAULT;
