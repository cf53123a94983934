#pragma once
// Conversion helpers of the screens: typed texts to numbers with Brazilian thousands points,
// rounding, tolerances, month names, the version text and the code translations of the
// operations screens.

#include "platform/rtl/Currency.h"

#include <string>
#include <string_view>

// The amount of a typed text ("1.234,56" -> 1234,56); a text that is not a number gives 0.
Currency TextoParaMoeda(std::string_view texto);
// The integer of a typed text ("1.000" -> 1000); not a number gives 0.
int TextoParaInteiro(std::string_view texto);
// True when the text converts to an amount other than 0.
bool EhValorNaoZero(std::string_view texto);
// True when the text converts to an integer.
bool EhInteiro(std::string_view texto);
// `valor` with `casas` decimals: truncated with `trunca`, else rounded with halves to even
// (0,125 -> 0,12; 0,375 -> 0,38).
double ArredondaCasas(int casas, bool trunca, double valor);
// True when |a - b| does not exceed `tolerancia`.
bool DiferencaDentroTolerancia(Currency a, Currency b, Currency tolerancia);
// The text with "0" in front up to `tamanho` characters; a longer text is unchanged.
std::string CompletaZeros(std::string_view texto, int tamanho);
// The accented letters of "àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ" without their accents.
std::string RemoveAcentos(std::string_view texto);
// "Janeiro" .. "Dezembro" for 1..12; with `abreviado` the first three letters ("Mar").
// Returns "" for a month outside 1..12.
std::string NomeMes(int mes, bool abreviado);
// The program's version text ("10.2.000").
std::string VersaoSistema();
// The movement kind of the CFOP screen as the GRUPOOP of OPERACOES_TIPO (low seven bits count);
// `padrao` for any other value.
int ConverteGrupoOperacao(int valor, int padrao);
// The group of the operations screen; `padrao` for any other value.
int ConverteGrupoTipoOperacao(int valor, int padrao);
// The ID of OPERACOES_TIPO as the kind of the operations screen; `padrao` for any other value.
int ConverteTipoOperacao(int valor, int padrao);
