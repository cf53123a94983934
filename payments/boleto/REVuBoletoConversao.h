#pragma once
// Texts the banks' boleto web services exchange for the boleto enumerations, both ways, the name
// of a web-service environment, and the decoder of a barcode given as bar and space widths.
// Text to value: the text is compared ignoring case with every text of the table in order; the
// value of the last match is returned with `ok` true. No match is not an error: `ok` is false and
// the value of the first pair is returned. Value to text: the paired text, "" when none.

#include "payments/boleto/REVuBoletoTipos.h"

#include <string>
#include <string_view>

// "INCLUI_BOLETO", "ALTERA_BOLETO", "BAIXA_BOLETO", "CONSULTA_BOLETO", "GERA_TICKET",
// "CONSULTA_BOLETO_DETALHE", "PIX_CRIAR", "PIX_CANCELAR", "PIX_CONSULTAR", "CANCELAR_BOLETO".
TOperacao TextoToOperacaoWS(bool& ok, std::string_view texto);
std::string OperacaoWSToTexto(TOperacao operacao);
// "VALOR_POR_DIA", "TAXA_MENSAL", "ISENTO", "VALOR_MENSAL", "TAXA_DIARIA".
TREVuCodigoJuros TextoToCodigoJuros(bool& ok, std::string_view texto);
std::string CodigoJurosToTexto(TREVuCodigoJuros codigoJuros);
// "NENHUM", "PROTESTAR", "PROTESTAR_UTEIS", "DEVOLVER" (cnNaoProtestar), "NEGATIVAR",
// "NAO_NEGATIVAR", "CANCELAMENTO", "NEGATIVAR_UTEIS".
TREVuCodigoNegativacao TextoToCodigoNegativacao(bool& ok, std::string_view texto);
std::string CodigoNegativacaoToTexto(TREVuCodigoNegativacao codigo);
// "ACEITA_QUALQUER_VALOR", "ACEITA_VALORES_ENTRE_MINIMO_MAXIMO", "NAO_ACEITA_VALOR_DIVERGENTE",
// "SOMENTE_VALOR_MINIMO".
TTipo_Pagamento TextoToTipoPagamento(bool& ok, std::string_view texto);
std::string TipoPagamentoToTexto(TTipo_Pagamento tipoPagamento);
// "S" and "N".
TREVuAceiteTitulo TextoToAceiteTitulo(bool& ok, std::string_view texto);
std::string AceiteTituloToTexto(TREVuAceiteTitulo aceite);
// "POST", "GET", "PATCH", "PUT", "DELETE".
std::string MetodoHTTPToTexto(TMetodoHTTP metodo);
// "Produção", "Homologação", "SandBox".
std::string TipoAmbienteWSToTexto(TTipoAmbienteWS ambiente);

// The digits of a barcode written as Interleaved 2 of 5 element widths: "<" and ">" are dropped,
// the rest is read in blocks of five letters, each a digit pair (letter: bar of the first digit,
// "n" narrow or "w" wide; case: space of the second digit, lower narrow, upper wide); a tail of
// fewer than five letters is ignored. Throws EREVuBoleto "Bloco inválido encontrado: "x" na
// posição n" (n counting blocks from 1) at the first block that is no digit pair.
std::string ConverterBarrasITF25ParaDigitos(std::string_view texto);
