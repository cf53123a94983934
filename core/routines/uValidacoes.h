#pragma once
// Document numbers of the registers, counters and fiscal routines: CPF, CNPJ (also alphanumeric),
// state registration and access-key checks, and the display forms of CPF, CNPJ and phones. The
// checks themselves are those of the fiscal validator; these are the program's entry points.

#include <string>
#include <string_view>

// True for a CPF of 11 digits with its check digits (only the first 11 characters are examined;
// points or dashes make it false: callers pass digits).
bool ValidaCPF(std::string_view texto);
// True for a CNPJ, numeric or alphanumeric, typed in any case and with or without ".", "/", "-".
bool ValidaCNPJ(std::string_view texto);
// The text upper-cased with only 0-9 and A-Z kept.
std::string SomenteAlfanumericos(std::string_view texto);
// The CNPJ check digit (0-9) over the first `quantidade` (12 or 13) characters.
int DigitoCNPJ(std::string_view texto, int quantidade);
// True when the registration is valid for the state (the program's per-state rules; "ISENTO"
// passes). Throws EAbort with "Inscrição estadual inválida!" when it is not.
bool ValidaInscricaoEstadual(std::string_view inscricao, std::string_view uf);
// True for a 44-digit access key whose last digit is its modulo-11 check digit.
bool ValidaChaveAcesso(std::string_view chave);
// 11 characters as 999.999.999-99, 14 as 99.999.999/9999-99, any other length "".
std::string FormataCPFCNPJ(std::string_view digitos);
// The edit mask of a phone by its count of digits ("(99) 9999-9999;0;_" for 10); "" without digits.
std::string MascaraTelefone(std::string_view texto);
// The phone in the display form of its mask; a count of digits without a mask returns the text.
std::string FormataTelefone(std::string_view texto);
// The text laid into an edit mask ("9" a digit position; after the first ";", "0" means the
// literals are not in the text): literals inserted, unfilled positions left blank.
std::string FormataMascara(std::string_view mascara, std::string_view texto);
