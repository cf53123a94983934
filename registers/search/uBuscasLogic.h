#pragma once
// The generic search form's rules (TfrmBuscas) with no screen: the kind's caption, window and query,
// the search as one types on the company's delay, the sorting by a column, the choice of a row and
// what it hands to the screen that opened the search, the customer identification shortcut and the
// "ABRIR CADASTROS" menu. The kinds themselves (caption, statement, parameters and effects of each
// return kind) are tables registered by the kind files (uBuscasPessoas.cpp, uBuscasProdutos.cpp,
// uBuscasFinanceiro.cpp).

#include "registers/search/uBuscasAcoes.h"
#include "registers/search/uBuscasTipos.h"

#include "core/documents/uIdentificaConsumidor.h"
#include "core/screens/uMensagemSeam.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class TdmConnection;

// What the screen that opens the search tells about itself, where a kind lists or writes by it.
struct TOrigemBusca {
  bool NFAberta = false;          // the invoice form is open: the people search offers no register
  bool TributacaoAberta = false;  // called from the tax-rule register: every person, with the city
  // The customer codes typed on the open pre-sale, pre-sale query and prescription forms, as typed
  // (the animal search lists only the animals of each positive code).
  std::vector<std::string> CodigosDono;
  int DocumentoConsulta = 0;      // the current document of the document query (the seller move)
  // The product register's price lists of the product being edited and its description (a price
  // list chosen with trProdutos is added there); null: none.
  db::ClientDataSet* cdsLISTAPRECO = nullptr;
  std::string ProdutoDescricao;

  // The finance screens that filter the operations offered.
  struct {
    bool Aberta = false;
    std::string Tipo, TipoSaida, TipoEntrada;  // TipoTransferencia, TipoTransferenciaSaida/Entrada: "C" or "B"
  } Transferencias;
  struct {
    bool Aberta = false;
    std::string TipoOrigem;     // varTipoOrigem ("NOTAFISCAL": a document's payment)
    std::string TipoMovimento;  // "C" cash, "B" bank
    bool TemProvisoes = false;
  } Movimentos;
  struct {
    bool Aberta = false;
    bool Proprio = false;  // TipoCheque is tpcProprio
  } ChequeBaixa;
  bool UsuariosAberto = false;   // the users register: only its operation kinds
  bool OperacoesAberto = false;  // the operations register: every management account
  int CodigoTela = 0;            // the screen code a finance screen sets before an account search
  std::string TabelaPCRFB;       // the company's revenue-service chart group

  // The document screens that filter observations, the comanda query's kind and the caller's grouping.
  enum class TDocumentoNF { Nenhum, tdSaida, tdEntradaPropria, tdDevolucaoSaida, tdDevolucaoEntrada, Outro };
  TDocumentoNF NFTipoDocumento = TDocumentoNF::Nenhum;  // frmNF open with this TipoDocumento
  bool PDVAberto = false;                                // frmPDV or frmPAFPDV open
  enum class TDAV { Nenhum, tDTPreVenda, tDTOrcamento, tDTPedido, tDTOrdemServico };
  TDAV TipoDAV = TDAV::Nenhum;                           // frmDAV open with this TipoDAV
  bool ComandaItensAberta = false;                       // frmComandaItens open
  enum class TConsultaComandas { Fechada, tConsultaComandas, tConsultaDelivery, tConsultaTodos };
  TConsultaComandas ConsultaComandas = TConsultaComandas::Fechada;  // frmConsultaComandas' paramTipo
  int IDAgrupadorAtual = 0;                              // the caller's Variavel.IDAGRUPADORES
  std::string MemoObservacao;                            // what the observation memo already holds
  TComandaOrigem ComandaOrigem;                          // the comanda under the comanda query's cursor
};

// How one value reaches the screen that opened the search.
enum class TTipoEscrita {
  Texto,           // the control's text ← the value as text
  Campo,           // the screen's dataset field or variable ← the value
  Foco,            // the focus to the control
  FocoSePossivel,  // the focus to the control when it can take it; of several in a row the first
                   // that can take it wins
  Item,            // the list selects the item whose text is the value (none when absent)
  ItemIndice,      // the list selects item number value
  SemItem,         // the list selects nothing
  Visivel,         // the control shown (value 1) or hidden (0)
  Marcado,         // the check box ticked (1) or not (0)
  Metodo           // the screen runs its method of that name
};

struct TEscrita {
  TTipoEscrita Tipo = TTipoEscrita::Texto;
  std::string Destino;  // the component, field or method name
  Variant Valor;
  bool operator==(const TEscrita&) const = default;
};

// What the chosen row gives the screen that opened the search.
struct TSelecaoBusca {
  TTipoBusca Busca = TTipoBusca::tPessoas;
  TTipoRetorno Retorno = TTipoRetorno::trNFProduto;
  // The receiving screen ("frmNF"), or "DadosPIX" for the program's PIX charge record; "" for a pair
  // with no effect.
  std::string Formulario;
  std::map<std::string, Variant> Linha;  // the row's columns by name (the first of a repeated name)
  std::vector<TEscrita> Escritas;        // the pair's effect, in order
};

// One statement of a kind with its named parameters.
struct TConsultaBusca {
  std::string SQL;
  std::vector<std::pair<std::string, Variant>> Parametros;
};

// What a kind's statement is built from.
struct TContextoBusca {
  std::string Texto;                         // the search text as the edit holds it
  TTipoRetorno Retorno = TTipoRetorno::trNFProduto;
  TDateTime DataI, DataF;
  int Empresa = 0;
  int LocalEstoque = 0;
  db::ClientDataSet* Config = nullptr;       // the company's configuration row
  const TOrigemBusca* Origem = nullptr;
  std::string ListaIDProduto;                // the product whose prices a sale screen asks for
  int ID = 0;                                // the form's ID (the operation of an account search)
  TDateTime Hoje;                            // the day the window was opened on
};

// How a column's digits are shown: as they are, as a CPF or CNPJ by their count, as a phone number.
enum class TMascaraBusca { Nenhuma, CPFCNPJ, Telefone };

// How a kind shows a column of its list.
struct TColunaBusca {
  std::string Campo;
  int Largura = 0;            // pixels; 0 keeps the default
  std::string Formato;        // display format of numbers
  bool Visivel = true;
  bool Vermelho = false;      // written in red
  TMascaraBusca Mascara = TMascaraBusca::Nenhuma;
};

// A search kind: its caption, window, statement, columns and the effects of its return kinds.
struct TDefinicaoBusca {
  using TTipoConsulta = std::function<TConsultaBusca(const TContextoBusca&)>;
  std::string Caption;
  TTipoConsulta Consulta;
  std::vector<TColunaBusca> Colunas;
  bool EscondePesquisa = false;  // the list is the whole choice: the search edit hidden, the grid focused
  // The effect of each return kind; `Formulario` names the receiving screen.
  struct TEfeito {
    std::string Formulario;
    std::function<void(const db::ClientDataSet& linha, std::vector<TEscrita>& escritas)> Escreve;
    // For an effect that reads what the opening screen told (run after Escreve when both are set).
    std::function<void(const db::ClientDataSet& linha, const TContextoBusca& c, std::vector<TEscrita>& escritas)>
        EscreveContexto;
  };
  std::map<TTipoRetorno, TEfeito> Efeitos;
};

// Registers kind `tipo` (called by the kind files when the program starts); a later call replaces it.
void RegistraBusca(TTipoBusca tipo, TDefinicaoBusca definicao);
// The kind's definition, or null for a kind the program does not list yet.
const TDefinicaoBusca* DefinicaoBusca(TTipoBusca tipo);

// The wrappings of the search text: "%" + text + "%", text + "%".
std::string Contem(const std::string& texto);
std::string ComecaCom(const std::string& texto);
// The row limit of people searches: "SELECT FIRST n" with PESSOA_QUANTIDADE_PESQUISA, 100 below 1.
std::string CabecaPessoas(db::ClientDataSet* config);

// The menu command that opens the register of kind `tipo` for "ABRIR CADASTROS" ("" none).
std::string ComandoCadastro(TTipoBusca tipo);

// The messages of the form.
namespace msgbuscas {
inline constexpr const char* Solicitacao = "Não foi possível enviar a solicitação!";
inline constexpr const char* Concluido = "Concluído!";
inline constexpr const char* CaptionPadrao = "Formulário de Busca";
} // namespace msgbuscas

class TfrmBuscasLogic {
public:
  // Searches on the working connection of `dm` and tells through `mensagem`; `config` is the company's
  // configuration row (fdqConfig; null reads every setting as 0); `empresa` the logged company and
  // `localEstoque` the workstation's stock location. All must outlive the object.
  TfrmBuscasLogic(TdmConnection& dm, IMensagem& mensagem, db::ClientDataSet* config, int empresa, int localEstoque);

  // --- The opening contract: set before AbreTela ----------------------------------------------------
  TTipoBusca TipoBusca = TTipoBusca::tPessoas;
  TTipoRetorno TipoRetorno = TTipoRetorno::trNFProduto;
  int ID = 0;
  TOrigemBusca Origem;
  // Where the chosen row goes; unset: nowhere.
  std::function<void(const TSelecaoBusca&)> OnSeleciona;
  // Opens the register of a menu command (the main menu's Executa); unset: nothing opens.
  std::function<void(const std::string& comando)> AbreCadastro;
  // The logged user, the special-right check and the reason dialog of the comanda merge and the
  // document returns; the return-items screen and the invoice's item entry (unset: not offered).
  int Usuario = 0;
  std::function<bool(int codigo, const std::string& texto, const std::string& pergunta)> VerificaPermissaoEspecial;
  std::function<std::string()> PedeMotivo;
  IDevolucaoItens* Devolucao = nullptr;
  IItensReservaNF* ReservaNF = nullptr;
  // The customer identification chain for the search screen; unset: F5 does nothing.
  std::function<void(TIDENTIFICAPESSOA& registro)> IdentificaConsumidor;

  // --- What the screen shows --------------------------------------------------------------------
  std::string edPesquisa;            // the search text (capitals: set it through SetTexto)
  TDateTime dtDataI, dtDataF;
  bool DatasVisiveis = false;        // the two date edits
  bool RotulosDatasVisiveis = false; // their labels
  bool InfClienteVisivel = false;    // btnInfCliente
  bool AbrirCadastrosVisivel = false;
  bool Maximizada = false;
  std::string Caption = msgbuscas::CaptionPadrao;
  db::ClientDataSet cdsConsulta;     // the list
  // The kind's column settings (empty for a kind with none).
  const std::vector<TColunaBusca>& Colunas() const;
  bool EscondePesquisa() const;
  // The interval of the search timer (G_DELAYBUSCAS, milliseconds).
  int Intervalo() const noexcept { return m_intervalo; }
  // The number of searches run so far.
  int Pesquisas() const noexcept { return m_pesquisas; }
  // True once a choice or Esc ended the search: the screen closes.
  bool Fechar = false;

  // --- The form's steps ----------------------------------------------------------------------------
  // The window for the kind: dates of the current month (each assignment searches, as the date
  // edits do), the timer's interval, the menu, the caption, maximised or not, the date edits and the
  // identification button. A failure shows "Não foi possível enviar a solicitação!" with its text.
  void AbreTela(TDateTime hoje);
  // Runs the kind's search with the current text and dates into cdsConsulta (the timer stops). A
  // failure shows "Não foi possível enviar a solicitação!" with the database's text and keeps the
  // previous list.
  void Pesquisa();
  // The text typed (upper-cased as the edit forces); does not search.
  void SetTexto(const std::string& texto);
  // A change of a date edit: searches at once.
  void dtDataIChange(TDateTime valor);
  void dtDataFChange(TDateTime valor);

  // The search timer: a key released in the search edit at `agoraMs` enables it when it is not
  // enabled (the search then runs one interval after that key, however fast the user types on);
  // with an interval of 0 it never fires. tmPesquisaTimer at `agoraMs` runs the search when it is
  // due and answers whether it did. ProximoDisparo: when it is due, -1 when it is not enabled.
  void edPesquisaKeyUp(int64_t agoraMs);
  bool tmPesquisaTimer(int64_t agoraMs);
  int64_t ProximoDisparo() const noexcept { return m_disparo; }

  // Sorts the list by `campo`, ascending (a second click keeps it). A failure shows the message.
  void dbgConsultaTitleClick(const std::string& campo);
  // Enter, the select button or a double click: hands the current row to OnSeleciona with the pair's
  // effect and ends the search; an empty list hands nothing and ends it too. A search still waiting
  // for its delay on a text changed since the last one runs first, so the row is one of what was
  // typed. Esc: Cancela.
  void Seleciona();
  void Cancela();
  // F5 in the people search: the identification chain; an identified person is searched by the
  // CPF/CNPJ and the first row found chosen; a chain that ends with EAbort chooses nothing. Other
  // kinds: nothing.
  void btnInfClienteClick();
  // Opens the kind's register through AbreCadastro and searches again where the kind refreshes.
  void ABRIRCADASTROS1Click();
  // Whether "ABRIR CADASTROS" is offered for the kind and return kind.
  bool HabilitaBusca() const;

private:
  TContextoBusca Contexto() const;
  void Escolhe();
  void MoveVendedor(int vendedor, int documento);
  // The choices that ask, check a right or write the database; false when the search stays open.
  bool Acao();
  void AdicionaListaPreco(const db::ClientDataSet& linha);
  void Erro(const std::exception& e);

  TdmConnection& m_dm;
  IMensagem& m_mensagem;
  db::ClientDataSet* m_config;
  int m_empresa;
  int m_localEstoque;
  db::Query fdqConsulta;
  int m_intervalo = 0;
  int64_t m_disparo = -1;
  int m_pesquisas = 0;
  std::string m_pesquisado;  // the search text of the last search
  TDateTime m_hoje;
};
