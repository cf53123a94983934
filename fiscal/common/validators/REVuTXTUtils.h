#pragma once
// Field checks of the register-file writers: states, consumption classes, genre codes, postal
// codes, CPF/CNPJ, state registrations and IBGE municipality codes, and two small selectors.
// Every check answers true or false and never throws for a bad value.

#include "platform/rtl/Currency.h"

#include <string>
#include <string_view>

// True when `uf` is one of the 27 states or "EX".
bool UFValida(std::string_view uf);
// True when the consumption class suits the document model: models "06" and "28" take "01"-"08",
// model "29" its own list, any other model anything. Exact comparison.
bool CodConsValido(std::string_view codModelo, std::string_view codCons);
// True for the two-character codes "00" to "99" (exact: "7" fails).
bool CodGeneroValido(std::string_view codGenero);
// True when the postal code is valid for the state (any state when `uf` is empty).
bool CEPValido(std::string_view cep, std::string_view uf);
// True when the text is empty or a valid CNPJ (blanks are not empty).
bool CNPJValido(std::string_view cnpj);
// True when the text is empty or a valid CPF (blanks are not empty).
bool CPFValido(std::string_view cpf);
// True when the registration is valid for the state; an empty registration fails, "ISENTO" passes.
bool IEValida(std::string_view ie, std::string_view uf);
// True when `codigo` is an IBGE municipality code, or 9999999 (abroad).
bool CodMunicipioValido(int codigo);
// The text with "0" put in front up to `tamanho` characters; a longer text is unchanged.
std::string CompletarZerosEsquerda(std::string_view texto, int tamanho);
// `seVerdadeiro` when `condicao` holds, else `seFalso`.
char IfThenChar(bool condicao, char seVerdadeiro, char seFalso);
Currency IfThenCurrency(bool condicao, Currency seVerdadeiro, Currency seFalso);
