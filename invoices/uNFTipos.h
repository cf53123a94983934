#pragma once
// The kinds of document the invoice form types, the events a caller opens it for, and the working
// record of the document being typed. Callers and later routines compare the enumerations' ordinal
// values: their names and order are fixed.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <optional>
#include <string>

enum class TTipoDocumento {
  tdEntradaPropria,
  tdEntradaTerceiros,
  tdSaida,
  tdDevolucaoEntrada,
  tdDevolucaoSaida,
  tdDavSaida,
  tdDavEntrada
};

enum class TEvento { tNovo, tAltera, tFatura, tClone };

// Which part of a billed pre-sale the invoice takes.
enum class TFaturaDav { tfatDavProduto, tfatDavServico, tfatDavAmbos, tFatNenhum };

// The name of `tipo` as callers write it in presets ("tdSaida"); the kind of a name, or nullopt for
// a name that is none.
const char* NomeTipoDocumento(TTipoDocumento tipo) noexcept;
std::optional<TTipoDocumento> TipoDocumentoDoNome(const std::string& nome) noexcept;
// The event of a preset's name ("tNovo"), or nullopt for a name that is none.
std::optional<TEvento> EventoDoNome(const std::string& nome) noexcept;

// Whether the cash price was asked for the item being entered, and the answer.
struct TNFPrecoVista {
  bool Perguntou = false;
  bool PrecoVista = false;
};

namespace nf {
// The working state of the document being typed. Each routine that reads a field says what it
// means there; the invoice form fixes their start values at each start of the screen.
struct TVariavel {
  int IDPESSOA = 0, ORDEMPRODUTO = 0, ORDEMSERVICO = 0, IDORIGEM = 0, IDNF = 0, IDBANCO = 0, IDAGRUPADORES = 0,
      IDDI = 0;
  bool MENSAGEM = false, CONSUMIDOR = false, CC = false, ATUALIZAESTOQUE = false, ADDMULTI = false, EDICAO = false,
       IBPT = false, CHEQUE = false, PIX = false, PERGUNTA = false, VARIOSENTER = false, ADDSERVICO = false,
       CANCELADA = false, VALIDADO = false, PRAZO = false, ALTERA = false, CONTROLE = false, OUTROS = false,
       MULTIOPOK = false, FATURA = false, IMPORTAXML = false, NAODESCRICAOPROD = false, TEMPACOTE = false;
  std::string UFOUTRA, OBSITEM, EMBARQUEUF, CODBARRAS, NUMEROPEDIDO, ITEMPEDIDO, NOMEAGRUPADOR;
  Currency TOTALNF, DESCONTO, VALOROUTROS, VALORFRETE, VALORACRESCIMO, ADDMULTIVALOR, VALORCHEQUE, VALORFORA,
      TOTALSERVICO, DESCONTO_SERVICO, ALTERAVALORUNITARIO;
  TDateTime DTFIMLOCACAO;
  bool JaEntrouNaObs = false;
  std::string PAGADORPIXNOME, PAGADORPIXCPFCNPJ;
};
}  // namespace nf


// The kind of person a lookup asks for.
enum class TTipoPessoa { tpTodos, tpCliente, tpFornecedor, tpTransportador, tpFuncionario, tpVendedor, tpMotorista };

// A person of the register as the invoice takes it. CODIGO is -1 when no row matched (the other
// fields then keep what they had).
struct TNFPessoa {
  int CODIGO = 0;
  int OPERACAO = 0;             // OPERACAOPADRAO; -1 when null
  int VENDEDOR = 0;
  int REPRESENTANTE = 0;
  int DESCRICAOPRODPESSOA = 0;  // not read by the lookup
  int IDMODELO = 0;
  std::string NOME;
  std::string CPFCNPJ;          // "00000000000" when null
  std::string RGIE;
  std::string FONE;
  std::string INF_MSG;          // the commercial note
  std::string CIDADE;
  std::string IDCIDADE;
  std::string UF;
  bool CONSUMIDOR = false;
  bool CONTRIBUINTEICMS = false;
  bool CONTRIBUINTEIPI = false;
  bool IBPT = false;
};
