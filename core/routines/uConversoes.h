#pragma once
// Conversion helpers of the screens: typed texts to numbers with Brazilian thousands points,
// rounding, tolerances, month names, the version text and the code translations of the
// operations screens.

#include "core/screens/uMensagemSeam.h"

#include "platform/rtl/Currency.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
// The same as TiraAcentos: accented letters replaced by their base letters, the rest unchanged.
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

// A colour of the screens: an RGB value (0xRRGGBB), or one of the system's text colours, which the
// screen resolves from its palette.
enum class TTipoCor { ctRGB, ctTextoJanela, ctTextoCinza };
struct TCor {
  TTipoCor Tipo = TTipoCor::ctRGB;
  uint32_t RGB = 0;
  bool operator==(const TCor&) const = default;
};
// The colour of a configured index of the product list's stock colours: 0 white with `inverteCor`
// (MorvParametros.InverteCor), else the window-text colour; 1 silver; 2 light yellow with
// `inverteCor`, else the grey-text colour; 3 aqua; 4 blue; 5 money green; 6 red; 7 purple; 8 fuchsia;
// 9 orange; 10 white; any other the window-text colour.
TCor RetornaCor(int indice, bool inverteCor);

// True when `nome` is exactly one of the installed printers' names `impressoras` (the report
// layer's PrinterNames()).
bool ImpressoraInstalada(std::string_view nome, const std::vector<std::string>& impressoras);

// Starts the program the desktop associates with a file; false when none could be started.
using TAbreComPrograma = std::function<bool(const std::string& arquivo)>;
// When the file `arquivo` exists, opens it with `abre` (unset: the desktop's opener, xdg-open,
// started without waiting and without a shell); otherwise shows the message "O arquivo não foi
// encontrado: " + the name. An opener that fails is logged.
void AbreArquivo(const std::string& arquivo, IMensagem& mensagem, const TAbreComPrograma& abre = {});
