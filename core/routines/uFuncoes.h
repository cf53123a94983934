#pragma once
// Text, number and date utilities shared by the reports, the document builders and the finance
// screens: amounts and dates in Portuguese words, due dates, late-payment interest, text filters
// and fills of register files.

#include "platform/net/Http.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

class QLabel;
namespace ui {
class IMessageSeam;
}

// The words of a three-digit group, upper case without accents: "101" CENTO E UM, "000" "".
std::string CentenaPorExtenso(std::string_view centena);
// The amount in upper-case words as on a cheque (UM MIL E UM REAIS, VINTE E UM REAIS E CINQUENTA
// CENTAVOS); without `moeda` the currency words are left out (2 gives "DOIS "). 0 gives "ZERO".
std::string ValorPorExtenso(bool moeda, double valor);
// "5 de Março de 2024".
std::string DataPorExtenso(TDateTime data);
// The due date of `dia`/`mes`/`ano`; an empty `mes` takes month and year from `referencia`, and a
// day past the end of the reference month becomes its last day. Throws EConvertError for a date
// that still does not exist.
TDateTime MontaDataVencimento(std::string_view dia, std::string_view mes, std::string_view ano, TDateTime referencia);
// Late-payment interest on `valor` after `dias` days at `taxaMensal` percent a month (the daily
// rate is the monthly one / 100 / 30, each step rounded to four places, ties to even).
// `jurosSimples`: the daily amount times the days. Otherwise compound: every started day adds the
// daily rate on the balance reached so far. No positive days: 0.
Currency CalculaJuros(Currency dias, Currency valor, Currency taxaMensal, bool jurosSimples);
// `count` characters from position `index` counted from the end (index 1 is the last character),
// in their order: ("...X", 2, 44) gives the 44 characters before the last one.
std::string CopiaDoFim(std::string_view texto, int index, int count);
// Keeps only the lines of the text file that begin with `prefixo` (two characters) and saves it.
// Throws EFOpenError / EFCreateError naming the file.
void FiltraLinhasArquivo(const std::string& arquivo, std::string_view prefixo);
// The text in single quotes with inner quotes doubled: O'BRIEN -> 'O''BRIEN'.
std::string AspasSQL(std::string_view texto);
// The text with its accented letters ("àâêôûãõáéíóúçü", their capitals and the other accented Latin
// letters) replaced by their base letters; every other character unchanged (RemoveAccents).
std::string TiraAcentos(std::string_view texto);
// Every "/" (respectively ",") turned into ".".
std::string TrocaBarraPorPonto(std::string_view texto);
std::string TrocaVirgulaPorPonto(std::string_view texto);
// The text up to and including its first blank; "" when it has none.
std::string PrimeiraPalavra(std::string_view texto);
// Only the characters "0"-"9" (respectively "A"-"Z") of the text, in order.
std::string SomenteNumeros(std::string_view texto);
std::string SomenteLetras(std::string_view texto);
// True for 1 to 50 ASCII letters or digits and nothing else.
bool ValidaPadraoAlfanumerico(std::string_view texto);
// A typed amount without its thousands points ("1.234,56" -> "1234,56"); "" gives "0".
std::string TiraPontos(std::string_view texto);
// The value cut or filled with `preenche` to exactly `tamanho` characters, after it when `lado`
// is "D", else in front; a value "?" becomes question marks.
std::string PreencheTexto(int tamanho, std::string_view preenche, std::string_view lado, std::string_view valor);
// Each character moved by its zero-based position plus the fixed addend of the PAF-ECF
// auxiliary file (both its writer and its reader use this routine and DesembaralhaTexto).
std::string EmbaralhaTexto(std::string_view texto);
// The inverse of EmbaralhaTexto.
std::string DesembaralhaTexto(std::string_view texto);

// The MD5 digest of the text as 7-bit ASCII (each character outside ASCII counted as "?"), in 32
// upper-case hexadecimal digits.
std::string GeraMD5Hex(std::string_view texto);
// The description of a product code of the fuel agency's table ("820101004" DIESEL B10); "OUTROS"
// for a code not in the table (codes compared exactly).
std::string NomeProdutoANP(std::string_view codigo);
// The key code of a key name as the users' shortcuts store it: the Windows virtual-key names without
// "VK_" ("F12" 123, "RETURN" 13, "A" 65) and the portable names ("LCL_COMMA" 188). Names compared
// exactly, upper case; any other text gives 0.
int CodigoTecla(std::string_view nome);
// The computer's name (the host name, at most its first 15 characters as a Windows computer name);
// "" when the system does not give one.
std::string NomeComputador();

// The largest picture CarregaImagemURL accepts.
inline constexpr std::size_t kLimiteImagemURL = 10u * 1024u * 1024u;
// Downloads the picture at `url` (HTTP GET) into `imagem`, decoded by the address's extension in
// lower case (query and fragment aside): ".png", ".gif", ".jpeg" or ".jpg"; any other extension, an
// empty reply or data that does not decode leave the picture as it was. An empty `url` does nothing.
// While it runs the program's input is blocked and the cursor busy, and with `mostraEspera` the wait
// notice "Carregando imagem..." is shown through `seam` (when given); all are undone in every case.
// `opcoes` sets the client (its reply limit is kept at kLimiteImagemURL at most). Throws what the
// HTTP client throws (net::ENetError and its kinds).
void CarregaImagemURL(const std::string& url, QLabel* imagem, bool mostraEspera, ui::IMessageSeam* seam = nullptr,
                      net::THttpOptions opcoes = {});
