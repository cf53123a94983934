#pragma once

// Rules of the sales counter screen that need no widget: which keys go to the product code box,
// which actions a key runs, the guards of the closing keys and of the cash actions, the cash-limit
// loop, the terminal settings of morvconfig.ini and the company's counter settings, the scaling
// of the controls, and the sale in memory (a new document row that reaches the database only when
// the sale is recorded) with its clearing, the closing of the screen and the cash actions. Key
// codes are the keyboard's virtual-key codes (the digit 8 is 56, the numeric keypad 0 is 96); the
// screen translates its own keys into them.

#include "sales/counter/uPDVEntrada.h"
#include "sales/counter/uPDVImpressoes.h"

#include "sales/documents/uGravaDocumento.h"

#include "core/documents/uIdentificaConsumidor.h"
#include "core/screens/uMensagemSeam.h"
#include "core/documents/uRetornaCadastros.h"
#include "core/payments/uRotinasPIX.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Currency.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class IImpressoesPDV;
class TREVuPosPrinter;
class TdmConnection;
class TDMConfig;
class TDMPSP;
class TFDConnectionMorv;
class TMemIniFile;
struct TLeituraVendaPDV;


// What a key of the counter asks the screen to do.
enum class TAcaoPDV {
  Sangria, Suprimento, Reservas, Gaveta, FechaCaixa, Menu,
  SelecionaCliente, SelecionaProduto, BuscaComanda, SelecionaIdentifica, CancelaItem,
  ProximoModelo, ConsultaDocumentos, UltimaVenda, DigitaValor, ImportaPreVenda, LimpaVenda,
  VendaAVista, FechaVenda,
};

// Modifiers held with a key.
struct TShiftPDV {
  bool Ctrl = false;
  bool Shift = false;
  bool Alt = false;
};

// What the key map needs to know of the screen at the moment of the key.
struct TEstadoTeclasPDV {
  bool CodigoComFoco = false;
  bool lbSangriaVisivel = true;
  bool lbSuprimentoVisivel = true;
  bool lbReservasVisivel = true;
  bool lbGavetaVisivel = true;
  bool lbFechaCaixaVisivel = true;
  bool lbMenuVisivel = true;
  bool btnF11Visivel = true;
};

// Where the non-fiscal receipt printer of the counter is (morvconfig.ini, NAOFISCAL): its port
// and the number of its model (1 is ESC/POS Epson).
struct TConfigGavetaPDV {
  std::string Porta;
  int Modelo = 1;
};

// The terminal's settings of the counter (morvconfig.ini sections PDV, BALANCA and NAOFISCAL). A
// missing or unreadable value takes its default.
struct TConfigTerminalPDV {
  int DelayPesquisa = 0;         // PDV/DELAYPESQUISA: the search timer's interval when above 0
  bool AbrePdvComItens = true;   // PDV/ABRECOMITENS = 1
  bool AbrePdvEmTelas = true;    // PDV/ABREEMTELAS = 1: the touch-screen layout
  bool GeraObsLista = true;      // PDV/GERAOBSERVACAO = 1
  bool ComissaoPDV = true;       // PDV/COMISSAO = 1
  bool BalancaAtiva = true;      // BALANCA/Ativa = 1
  TConfigGavetaPDV Gaveta;       // NAOFISCAL/PORTA and MODELO
};

// The company's settings the counter reads from its CONFIG row (flags 1 on, 0 off) and from its
// issuer settings. A missing row or a null column takes the default given here.
struct TConfigPDV {
  int TIMER_NF = 600;
  int PDV_COR = 6;
  int PDV_CUPOM = 50, PDV_PESQUISAS = 50;
  int PDV_OCULTAF11 = 1;
  int PDV_USACOMANDA = 0, DLV_EMITEDELIVERY = 0;
  int PDV_BTNCADASTROS = 1, PDV_BTNFINANCEIRO = 1, PDV_BTNFATURAMENTO = 1, PDV_MOSTRARELATORIOS = 1;
  int PDV_MOSTRAABREGAVETA = 1, PDV_MOSTRARESERVAPROD = 1;
  int PROD_CASASPRECO = 2, PROD_CASASESTOQUE = 2;
  int PDV_SOLICITAAGRUPADOR = 0;
  int PDV_BTNMUDAVALORES = 1, PDV_BTNSELECIONAPRODUTO = 1, PDV_BTNCANCELAITEM = 1, PDV_BTNSELECIONADAV = 1,
      PDV_BTNLIMPAVENDA = 1;
  int PDV_TELAITEM = 6, PDV_TELACODIGO = 12, PDV_TELADESCRICAO = 36, PDV_TELAUN = 6, PDV_TELAQUANTIDADE = 10,
      PDV_TELAUNITARIO = 10, PDV_TELADESCONTO = 9, PDV_TELATOTAL = 11;
  int PDV_TELACABECALHO = 10, FONTE_CUPOM = 10;
  int NFE_DIASGERENCIADOR = 5;
  int EXIBEMENSAGEMPENDENCIAXMNAVENDA = 0;
  int PDV_UTILIZACOUVERT = 0, G_UTILIZATAXA = 0;
  std::string NFE_MODELOPADRAO;
  int G_PREENCHEVENDEDOR = 0, NFE_OBSPERSONALEDITAVEL = 0;
  std::string MSG_NOTAFISCAL;
  int ECF_OBRIGAPAF = 0;
  int FIN_SANGRIARECIBO = 0, FIN_SUPRIMENTORECIBO = 0;
  int PDV_ABRELANCAMENTOCAIXA = 0, PDV_ABREMOVIMENTOCAIXA = 0;
};

// The company's settings of the item entry, the prices and the header (CONFIG; flags 1 on).
struct TConfigItensPDV {
  TConfigBusca Busca;
  int G_PERMITEMUDARVALOR = 0, G_USAGRADE = 0, ABRERESTRITO18 = 0, G_PESOAUTOMATICO = 0,
      G_NAOSOLICITALOTESAIDA = 0, NF_OBRIGALOTE = 0, PDV_IDENTIFICACPFNOVAVENDA = 0, PDV_FOTOPRODUTO = 0,
      PDV_SOLICITAPRAZO = 0, PROD_EXIBELISTADELISTAS = 0, NF_BAIXACREDDEVOLAUT = 0, NF_OBRIGACREDITO = 0,
      NF_OPBAIXACREDITO = 0, FIN_OPBAIXACREDITORECEB = 0, FID_USACREDITO = 0;
  // Taxes, item removal and packages.
  int NF_APLICADESCONTOEMLISTA = 0, NFE_CONCDESCRIPROD = 0, NF_GRAVALOGITENSNF = 0, NF_MOTIVOLOGITENS = 0,
      PDV_GRAVALOGITENSCOMANDA = 0, PDV_MOTIVOLOGITENS = 0, G_USAPACOTE = 0, CAD_USAPRECOPRODPACOTE = 0,
      PROD_LISTADEPRECOATIVA = 0, PROD_UTILIZAPACK = 0;
};

// The values the price dialog leaves for the item being added.
struct TDigitaValor {
  Currency Quantidade, Unitario, Total, Desconto;
};

// Which controls of the counter the company's settings show.
struct TVisibilidadePDV {
  bool btnF11 = true;
  bool Comandas = false;        // btnSelecionaComanda and the menu item "Consulta Comandas"
  bool Cadastros = true;        // menu item "Cadastros"
  bool Financeiro = true;       // menu item "Financeiro"
  bool Faturamento = true;      // menu item "Faturamento" and btnF1
  bool Relatorios = true;       // menu item "Relatórios"
  bool lbGaveta = true;
  bool lbReservas = true;
  bool rgAgrupador = false;
  bool btnMudaValor = true;
  bool btnSelecionaProduto = true;
  bool btnCancelaItem = true;
  bool btnAtualizaPrecos = true;
  bool btnLimpaVenda = true;
};

namespace pdv {
// The working values of a sale, carried between the screen, the payment and the recording.
struct TVariavel {
  int IDPESSOA = 0, ORDEMPRODUTO = 0, IDORIGEM = 0, IDNF = 0, IDCOMANDA = 0, IDENTREGADOR = 0, OPERACAO = 0,
      IDBANCO = 0, QUANTIDADECOUVERT = 0, IDAGRUPADORES = 0;
  bool MENSAGEM = false, CONSUMIDOR = false, CC = false, ATUALIZAESTOQUE = false, ADDMULTI = false,
       EDICAO = false, PIX = false, CANCELADA = false, VALIDADO = false, PRAZO = false, ALTERA = false,
       CONTROLE = false, OUTROS = false, MULTIOPOK = false, FATURA = false, ITEMPRAZO = false;
  std::string UFOUTRA, OBSITEM, EMBARQUEUF, CODBARRAS, NOMEAGRUPADOR, OBSERVACAO;
  Currency TOTALNF, DESCONTO_NF, FRETE_NF, OUTROS_NF, ACRESCIMO_NF, DESCONTO, VALOROUTROS, VALORFRETE,
      VALORACRESCIMO, ADDMULTIVALOR, VALORCOUVERT, VALORUNITARIOCOUVERT, BASEDESCONTO, VALORADIANTAMENTO;
  std::string PAGADORPIXNOME, PAGADORPIXCPFCNPJ;
};
}  // namespace pdv


// The document values a new sale loads into its working record.
struct TValoresDocumentoPDV {
  Currency VALORPRODUTO, VALORDESCONTOS_NF, VALOROUTROS, VALORFRETE, VALORACRESCIMO;
};

// The presets given to a window the counter opens: its public fields by name, values as text.
using TPresetsPDV = std::vector<std::pair<std::string, std::string>>;

// What the counter stands on: the program's central module, the message dialog, who works at it
// and the doors to the windows and devices of other areas. The pointers must outlive the logic.
struct TContextoPDV {
  TdmConnection* dm = nullptr;      // required for the database work
  IMensagem* Mensagem = nullptr;    // required for the messages
  int Empresa = 0;                  // the company, set by the opener
  int User = 0;                     // the logged user's USUARIOS.CODIGO
  int IDUsuario = 0;                // his person (IDPESSOA of the log-in row)
  int IDFuncionario = 0;            // the main window's employee
  std::string Usuario;              // the log-in name
  std::string NomeUsuario;          // the name the main window shows for him
  int VENDAEMCAIXA = 0;             // of the log-in row
  int USER_MODELOPADRAO = 0;        // of the log-in row
  std::string Modulo;               // the module chosen at log-in ("MorvPAF": the fiscal-printer counter)
  std::string CNPJ;                 // the company's CNPJ, digits
  int IDECF = 0;                    // the central module's fiscal printer
  // The main window's cash register now. Unset: 0.
  std::function<int()> IDCaixaPrincipal;
  // The special-right check (right, prompt); true when the action may go on. Unset: refused.
  std::function<bool(int codigo, const std::string& pergunta)> VerificaPermissaoEspecial;
  // Opens the window of class `classe` modally with its presets and releases it: its modal result,
  // or nothing when the program has no such window yet. Unset: no window exists.
  std::function<std::optional<int>(const std::string& classe, const TPresetsPDV& presets)> AbreForm;
  // True when the fiscal printer is free (its state estLivre). Unset: it is not free.
  std::function<bool()> ECFLivre;
  // Prints and finishes the pending card transactions. Unset: nothing to finish.
  std::function<void()> FinalizaTEF;
  // The PIX data module the sale's PIX charges go through (the screen shows their QR code). Null:
  // a PIX payment is never charged.
  TDMPSP* PSP = nullptr;
  // The DANFE and e-mail of a recorded electronic document. Unset: neither is done.
  TDocumentosPDV Documentos;
  // The bank-account search of a bank payment (the search form's banks for the sales screen): the
  // account's CODIGO, 0 when none was chosen. Unset: none is.
  std::function<int()> EscolheBanco;
  // The PIX key search when the company has several active accounts: true when one was chosen, its
  // account loaded into the record (IDBANCO_PIX, PSP, key, receiver). Unset: none is.
  std::function<bool(TDadosPIX& dados)> EscolheContaPix;
  // The receipt printer that opens the cash drawer. Null: the drawer is never opened.
  TREVuPosPrinter* POSNAOFISCAL = nullptr;
  // The settings file; "" is the program's morvconfig.ini.
  std::string ArquivoConfig;
  // The main window's stock place (0: every place).
  int LocalEstoque = 0;
  // The stock check of a sale of `quantidade` of `produto` (the core's VerificaEstoqueProduto with
  // the logged company's settings `config`); false refuses the item. Unset: every item passes.
  std::function<bool(TDMConfig& config, int produto, Currency quantidade, bool fiscal)> VerificaEstoque;
  // The credit-limit check of the chosen customer for the sale's credit part. Unset: nothing.
  std::function<void(int cliente, Currency valorPrazo)> VerificaLimiteCliente;
  // The consumer identification chain (F5) into `registro`. Unset: nobody is identified.
  std::function<void(TIDENTIFICAPESSOA& registro)> IdentificaConsumidor;
  // How many copies of this program run on this computer. Unset: the process list is read.
  std::function<int()> ContaProcessos;
  // The checks of the sale's customer when the sale is validated: his debts (for a sale on term or
  // not, of the model and total), the term part against his credit limit, and one instalment value
  // on its sale plan; each false refuses the sale (the routine has shown why). Unset: they pass.
  std::function<bool(TDMConfig& config, int cliente, bool prazo, const std::string& modelo, Currency total)>
      VerificaDebitosCliente;
  std::function<bool(TDMConfig& config, int cliente, Currency valorPrazo)> LimiteClienteVenda;
  std::function<bool(TDMConfig& config, int cliente, int planoVenda, Currency valor)> ValidaValorParcela;
  // True when the cash register `id` is still open. Unset: the base is read.
  std::function<bool(int id)> CaixaAberto;
};

// What the screen shows of the sale's header and status.
struct TTelaPDV {
  std::string edResumo;          // the status box
  std::string lbUsuario;         // cash register and operator
  std::string lbCliente = "Cliente: ";
  std::string lbCpf = "CPF/CNPJ: ";
  std::string edValorTotal = "0,00";
  std::string edCodProduto;
  std::string edQuantidadeProduto = "0,0000";
  std::string edUnitarioProduto = "0,0000";
  std::string edTotalProduto = "0,00";
  // The item just added, which those three boxes show until the next code is typed (unset: they
  // show the entry's own values).
  struct TItemNaTela {
    std::string Quantidade, Unitario, Total;
  };
  std::optional<TItemNaTela> ItemAdicionado;
  std::string lbDocumento;       // the number BUSCA_NUMERO proposes
  std::string Modelo;            // the model box's key (the model code)
  bool lbFechaCaixa = false;
  bool gridProdutosVisivel = false;  // the search list over the item grid
  bool EstoqueVisivel = true;        // its stock column
  bool pnImagemVisivel = false;      // the product picture panel
  std::string FotoCaminho;           // the picture it shows
  bool PRECOAVISTA1 = false, PRECOAPRAZO1 = true;  // the enabled item of "Praticar Preço"
  bool LogoVisivel = true;       // false: the receipt mirror is shown
  int FonteCabecalho = 10, FonteCupom = 10;
};

class TfrmPDVLogic {
public:
  // Virtual-key codes the counter names.
  static constexpr int VK_HOME = 36;
  static constexpr int VK_F1 = 112;

  // The counter over `contexto`. Nothing is read yet; the key rules need no context at all.
  explicit TfrmPDVLogic(TContextoPDV contexto = {});
  ~TfrmPDVLogic();
  TfrmPDVLogic(const TfrmPDVLogic&) = delete;
  TfrmPDVLogic& operator=(const TfrmPDVLogic&) = delete;

  // True when a key pressed outside the code box is sent to it (letters, digits other than 8,
  // the keypad digits other than 2, Enter, Tab, Backspace and Ctrl+C's code 3).
  static bool TeclaVaiParaCodigo(int tecla);

  // The text the code box takes for a key sent to it: the keypad digits give their digit, a
  // printable key its character, the others (Enter, Tab, Backspace) an empty text.
  static char CaractereDaTecla(int tecla);

  // The actions a key runs, in the order the screen runs them. F12 opens the payment whatever
  // the layout, so a sale can be closed by keyboard alone.
  static std::vector<TAcaoPDV> AcoesDaTecla(int tecla, TShiftPDV shift, const TEstadoTeclasPDV& estado);

  // F1 and F8 act only on an empty sale whose receipt is not open; F1 also needs its button.
  static bool PodeConsultarDocumentos(bool vendaVazia, bool cupomAberto, bool btnF1Visivel);
  static bool PodeReimprimirUltima(bool vendaVazia, bool cupomAberto);

  // Withdrawal, supply, drawer, cash closing and menu act only on an empty sale whose receipt is
  // not open; reservations always act.
  static bool PodeAcaoCaixa(TAcaoPDV acao, bool vendaVazia, bool cupomAberto);

  // The closing guard of F11 and F12: IniciaFechamento is false (and changes nothing) while a
  // closing runs or the sale is being finished; otherwise it marks the closing as running.
  // TerminaFechamento clears the mark; NovaVenda and the clear-error button clear it too.
  bool IniciaFechamento(bool finalizandoVenda);
  void TerminaFechamento() { m_fechando = false; }
  bool Fechando() const { return m_fechando; }

  // Runs a closing under the guard: the closing runs only when the guard lets it, and the mark is
  // cleared afterwards even when it throws (the error goes on to the caller). True when it ran.
  bool ExecutaFechamento(bool finalizandoVenda, const std::function<void()>& fechamento);

  // While limiteAtingido() reports the cash limit reached, shows the notice (aviso) and runs the
  // withdrawal; ends only when the balance is below the limit. Returns how many notices it showed.
  static int VerificaLimite(const std::function<bool()>& limiteAtingido,
                            const std::function<void()>& aviso,
                            const std::function<void()>& sangria);

  // Opens the cash drawer through the receipt printer pos. With an empty port nothing is sent and
  // nothing asked. When abre is false the drawer opens anyway for a sale paid partly in cash
  // (valorDinheiro above 0), else when confirmaAbrir() answers yes. With botao the request text
  // "PEDIDO PARA ABRIR GAVETA" is printed first. A printer or port error goes to mostraErro as
  // "#11" and the error text; nothing is thrown. The result is always false.
  static bool AbreGavetaNao(TREVuPosPrinter& pos, const TConfigGavetaPDV& config, bool abre, bool botao,
                            double valorDinheiro, const std::function<bool()>& confirmaAbrir,
                            const std::function<void(const std::string&)>& mostraErro);

  // --- Settings ----------------------------------------------------------------------------------

  // The counter's keys of `ini`; a missing or unreadable value takes its default (DELAYPESQUISA:
  // `timerNF`, the company's TIMER_NF).
  static TConfigTerminalPDV LeConfigTerminal(const TMemIniFile& ini, int timerNF);
  // The company settings of the current row of `config` (a CONFIG row, or the issuer settings for
  // EXIBEMENSAGEMPENDENCIAXMNAVENDA) over `base`: columns that are missing or null keep the value
  // of `base`.
  static TConfigPDV LeConfig(const db::ClientDataSet& config, TConfigPDV base = {});
  // The controls the settings show.
  static TVisibilidadePDV Visibilidade(const TConfigPDV& config);
  // The colour of the panels for PDV_COR as "#RRGGBB" ("highlight" for the system's highlight
  // colour); "" leaves the panels in their designed colours.
  static std::string CorPaineis(int pdvCor);
  // The display format of prices or stock with `casas` decimals.
  static std::string FormatoCasas(int casas);

  // The growth factor of the screen against the designed one, in ten-thousandths: |designed /
  // actual - 1| rounded to 4 decimals (2926 for 764 against 1080). A smaller screen grows too.
  static int Percentual(int projetado, int real);
  // `tamanho` grown by `percentual` ten-thousandths of itself, truncated.
  static int Escala(int tamanho, int percentual);
  // The widths of a grid's columns in `largura` pixels: each its share of `pesos` (0 for a hidden
  // column), raised to its least width in `minimos` where the share is narrower; what that takes is
  // given by column `elastica` down to its own least width, then by the others that stand above
  // theirs, so that the numbers show whole and the last column stays in view. Column `elastica`
  // (the description) grows to its least width too, but only into the room the others' least
  // widths leave: it takes what they leave, never pushing a number out of view.
  static std::vector<int> RepartirColunas(int largura, const std::vector<int>& pesos, const std::vector<int>& minimos,
                                          int elastica);

  // --- The counter over the database -------------------------------------------------------------

  // Opens the screen's own connection (the central connection's base), reads the settings file and
  // the company's settings, the user's open cash register (Tela().lbUsuario, lbFechaCaixa, IDCaixa)
  // and the model list. Throws Exception when the context has no central module, and what the
  // database throws.
  void AbreTela();
  // True when the issuer settings ask for the pending-document notice and NF-e or NFC-e documents of
  // the last NFE_DIASGERENCIADOR days are pending. Throws what the database throws.
  bool HaPendencias();

  // Starts a new sale in memory: the working state cleared, a new unsaved document row with the
  // counter's defaults, the number BUSCA_NUMERO proposes, the working record reset, the header
  // reset and the pending card transactions finished; then, while the main window's cash register
  // is at the company's cash limit, "Você atingiu o limite de valor em caixa, faça uma Sangria!" and
  // the withdrawal. Nothing reaches the database. An error is logged and shown (MSG_ERR) and the
  // counter stays usable: the status box shows "CAIXA LIBERADO" and the guards are clear. Never
  // throws.
  void NovaVenda();
  // Resets the working record for a sale whose document has `doc`.
  static void ZeraVariavel(pdv::TVariavel& v, const TValoresDocumentoPDV& doc);
  // Resets the header texts of `tela`; with a summary of the last payment (`troco` not empty) the
  // status box shows "CAIXA LIVRE " and the summary.
  static void TelaPadrao(TTelaPDV& tela, const std::string& troco);
  // The customer's document line: a placeholder of zeros (the consumer's, a pre-registration's) is no
  // document and shows none.
  static std::string LinhaDocumento(const std::string& documento);
  // true: the logo is shown in place of the receipt mirror, with the mirror's fonts from the
  // settings; false: the receipt mirror is shown.
  void EscreveAberturaCupom(bool abertura);

  // Clears the sale (F10): asks "Deseja realmente limpar a venda?"; on yes, with the special right
  // 29, a new sale starts and the sale-in-progress file is deleted. In every case the closing guard
  // is cleared. True when the sale was cleared.
  bool LimpaVenda();
  // Whether the screen may close: asks "Deseja realmente fechar o PDV?"; an empty sale then closes,
  // a sale with items needs the special right 29 and loses its sale-in-progress file. The pending
  // card transactions are finished (errors ignored). True when the screen closes.
  bool PodeFechar();

  // The cash actions of the top strip and the function keys that open windows (rules above). Each
  // returns true when it ran (a refused right or a busy sale return false).
  bool Sangria();
  bool Suprimento();
  bool Gaveta();
  bool FechaCaixa();
  bool Reservas();
  bool ConsultaDocumentos();
  // The receipt's copy of the last sale of the cash register (F8): the document's code and model, or
  // nothing when none. The print itself is the closing's.
  std::optional<std::pair<int, std::string>> UltimaVenda();
  // The withdrawal or supply of the finance sub-menu: the right, the fiscal-printer check, the cash
  // operation window, the receipt when configured, and the drawer (its errors ignored).
  bool OperacaoCaixaMenu(const std::string& tipo);
  // Opens window `classe` with `presets` through the program's windows; a window that does not exist
  // yet shows "Em construção". True when the window was shown.
  bool AbreJanela(const std::string& classe, const TPresetsPDV& presets = {});
  // The special right `codigo` with `pergunta`.
  bool Permissao(int codigo, const std::string& pergunta = {});

  // The next document model (F7): the model list moves to its next row, back to the first after the
  // last; the number is looked up again.
  void ProximoModelo();
  // The proposed number of the current model ("" when BUSCA_NUMERO gives none).
  void BuscaNumero();
  // The sale may be reopened (the reopen button): its total is 0.
  bool PodeReabrir() const;

  // Routines that the pre-sale and payment of the sale give their bodies (F9, F11 and F12). Unset:
  // "Em construção".
  std::function<void()> ImportaPreVenda;
  std::function<void(bool vista)> FechaPagamento;
  // Runs the routine `r` of a later part of the counter; "Em construção" when it is unset.
  void Executa(const std::function<void()>& r, const std::string& nome);

  // --- Header: customer, model, number and operations --------------------------------------------

  // F2: the people register in its counter return kind; a chosen person (RecebeCliente) resets the
  // cash-or-term choice, offers the credit, checks the limit, shows the commercial reference, fills
  // the observations, the PIX payer, the sale-in-progress file, the seller and representative and the
  // model list. Nothing changes without a choice.
  void btnSelecionaClienteClick();
  // What the people register writes into the sale for the person `pessoa` (its columns by name).
  void RecebeCliente(const std::map<std::string, Variant>& pessoa);
  // F5: the consumer identification; a person identified becomes the sale's customer.
  void btnSelecionaIdentificaClick();
  // The model list of the company (bound), or of the user's own models; a customer's own model is
  // selected. Throws what the database throws.
  void BuscaModelo(int IDPessoa);
  // The company's CFOP 5102 and the operations offered (the user's own when he has any). Without
  // either the message is shown and PedeFechar set: the screen closes once its opening ends.
  void BuscaOperacao();
  // After a change of customer: the cash price again and, with `VerificaCreditos`, the credit offer.
  void AtualizaPrecos(bool VerificaCreditos);
  bool PedeFechar = false;
  db::ClientDataSet fdqCFOP, fdqOperacao;
  int ModelosVersao = 0;  // grows each time the model list is rebuilt

  // --- Item entry, search and prices -------------------------------------------------------------

  // The code box changed to `texto`: the typing state reset and the quantity box follows a "*".
  void edCodProdutoChange(const std::string& texto);
  // Enter in the code box: "*" alone asks the scale; otherwise the search list is hidden, the product
  // searched and, when found, added. Never throws (errors are shown).
  void EntraCodigo();
  // Searches the product the code box names into fdqProdutos through up to five steps; with a
  // product the entry boxes are filled. `Enter` false is the search while typing (the list shows the
  // rows, no question is asked). True when a product was found. Never throws (errors are shown as
  // "#04 ").
  bool PesquisaProduto(bool Enter);
  // Fills the quantity, unit-price and total boxes for the current product. Throws Exception
  // "Quantidade inválida" and "Este produto não permite quantidade fatorada".
  void MontaPrecos(bool Enter);
  // The unit price to sell at (ValorCusto is not used).
  Currency BuscaValorProduto(Currency ValorCusto, Currency ValorPreco, Currency ValorPrazo, Currency ValorAtacado,
                             Currency ValorLista, Currency PercentualLista, bool Enter);
  // A row chosen in the search list (Enter or double-click): priced as confirmed and added.
  void EscolheDaLista();
  // The cursor of the search list moved: the boxes follow the row under it.
  void NavegaLista();
  // Adds the current product of fdqProdutos as an item (LancaPacote: the caller has inserted and
  // filled the row of a package component). Failures end in messages and leave no pending row.
  void SelecionaProduto(bool LancaPacote);
  // Shows the current product's picture when the company asks for it and its file exists.
  void AbrePainelFoto();
  // The product-not-found window of the touch-screen layout (the screen's).
  std::function<void()> MostraNaoEncontrado;
  // Price-change mode for the next item (HOME and the button).
  void ProdutoDigitaValor();
  void btnMudaValorClick();
  // The menu's "Preço à Prazo" (prazo) and "Preço à Vista": right 89, then the sale's choice.
  bool PraticaPreco(bool prazo);
  // F3: the product register in its counter return kind.
  void btnSelecionaProdutoClick();
  // The scale's weight (the "*" key) and a scale label's decoding hand off here. Unset: the scale
  // reports nothing (the weight key does nothing, a label is searched as a code).
  std::function<void()> LePesoBalanca;
  std::function<std::string(const std::string& etiqueta)> BuscaEtiquetaBalanca;
  // The checkout scale's weighing of `produto`: the code box text it leaves ("ERRO" when it
  // failed). Unset: products are sold by the quantity typed.
  std::function<std::string(int produto)> BuscaPesoCheckout;

  // --- Item taxes, totals, removal and packages --------------------------------------------------

  // The taxes of the current item of cdsProdutosNF (left in edit mode) over the tax rule of its
  // product and the sale's customer: its shares of the document's discount, freight, other charges
  // and surcharge, its taxable unit and quantity, CSTs, bases, rates and values, CFOP, approximate
  // taxes and their note, commission and net value; the document's totals grow by it. A cancelled
  // item is left as it is. Throws Exception naming the product when it has no tax rule for the
  // destination, a rule without its codes, rates or ICMS formulas, or no NCM row; and what the base
  // and the formulas throw.
  void CalculaImposto();
  // The CFOP of an item: from the product type and the ICMS CST, inside the state (`Interno`), to a
  // contributor or not, or a lubricant; otherwise the sale's `CFOP` (digits), moved to the 6 series
  // outside the state. `Exterior` is taken as inside and makes the sale a consumer's.
  std::string SelecionaCFOP(std::string CFOP, std::string CST, std::string TipoProduto, bool Contribuinte,
                            bool Exterior, bool Interno, bool Lubrificante);
  // Every item that stands taxed again in record order and the document's totals rewritten from
  // their sums; the other charges count only with PagaTaxas or TemOPAcrescimo. Throws what
  // CalculaImposto throws.
  void RecalculaNF();
  // F6: with items in the sale, switches item-cancel mode on (right 90 for a sale from another
  // document) or, when it is on, off with "Função de cancelamento desativada".
  void RemoveProduto();
  // Cancels the item of line `IDOrdem` or of the product in the code box (PDV_CANCELAPELAORDEM): right
  // 44, the reason and the log row when asked, the restaurant order's item when it came from one,
  // the pack counter, batch rows, the cancelled copy "XX ITEM CANCELADO -" in its place, the totals
  // and the sale-in-progress file. True when an item was cancelled. A failure of the log or of the
  // order's writes is thrown with the item kept and nothing written.
  bool DeletaItem(const std::string& IDProduto, int IDOrdem);
  // The code box's Enter in item-cancel mode: the line number or product typed is cancelled. Never
  // throws (errors are shown).
  void EntraCancelamento();
  // The kit `CodProduto` (G_USAPACOTE) entered `StringOriginal` times: its components added as items
  // marked with the kit. False when it is no kit or anything failed (the caller then sells the
  // product itself).
  bool LancaPacote(int CodProduto, const std::string& StringOriginal);
  // The pack prices at closing (PROD_UTILIZAPACK, no term price chosen): each product sold at least
  // its pack quantity is repriced at its pack price, the differences written to the observation.
  void CalculaPacote();
  std::vector<int> LogItensIDs;  // the ids of the removal log rows of this sale

  const TConfigItensPDV& ConfigItens() const noexcept { return m_itens; }
  static TConfigItensPDV LeConfigItens(const db::ClientDataSet& config);
  pdv::TNFPrecoVista PrecoVista;
  TDigitaValor ValoresDigitados;
  bool TemListaItem = false, TemBalanca = false, VARCONTROLELOTE = false, PerguntaAgrupador = true,
       Fiscal = false, VendedorCliente = false, RepCliente = false;
  int rgAgrupadorIndex = 1;  // 0 "Sim", 1 "Não"
  std::string ProdutoStr;
  db::ClientDataSet fdqProdutos;

  // --- Sale-in-progress file ---------------------------------------------------------------------

  // Takes an interrupted sale up again at the opening (only copy running, ABRECOMITENS, file there).
  // The file is read strictly (LeVendaPDV): only the item sections it has, each value in the form the
  // counter writes it; its customer and model must exist. Each item is searched and priced again by
  // its product's rules; a file price that differs is kept only with right 21; a product no longer
  // in the register is dropped after the cashier's answer. A file with any problem, or whose take-up
  // would leave out a product it found or put an item at 0,00, is not taken up at all: the sale stays
  // empty, the file is renamed VendaPDV_RECUSADA_<date>_<time>.ini (never deleted) and a message
  // lists the problems line by line. Never throws.
  void CarregaVendaPDV();

  // The state the screen shows and the tests read.
  const TTelaPDV& Tela() const noexcept { return m_tela; }
  TTelaPDV& Tela() noexcept { return m_tela; }
  const TConfigPDV& Config() const noexcept { return m_config; }
  const TConfigTerminalPDV& Terminal() const noexcept { return m_terminal; }
  const TContextoPDV& Contexto() const noexcept { return m_ctx; }
  bool VendaVazia() const;
  int IDCaixa = 0;
  int IDDocumento = 0;
  bool CupomAberto = false, FechandoVenda = false, varFinalizandoVenda = false, Cancela = false,
       DigitaValor = false, PedeSenha = false, TemOutrasCaixa = false, TemLista = false, TemOPAcrescimo = false,
       UtilizaSaldoCredito = false, UtilizaSaldoFidelidade = false, PagaTaxas = false, PagaCouvert = false,
       IniExists = false, PesquisaAoDigitar = true;
  Currency varSaldoCredito, varSaldoUsadoCredito, varSaldoFidelidade, varSaldoUsadoFidelidade;
  int VarGrade = 0, varIDPRODUTOGRADEPACOTE = 0;
  std::string vTroco;
  std::string varModelo;
  pdv::TVariavel Variavel;

  // The sale in memory and the lists of the screen.
  db::ClientDataSet cdsNF, cdsProdutosNF, cdsServicosNF, cdsOperacaoNF, cdsFaturaNF, cdsLogItensNF,
      cdsNFProdutoControle, cdsComandas, cdsIDBaseada, cdsDescontoPacote, cdsImprime;
  // The product tickets of the sale being recorded: one row per unit of an item that asks for one.
  db::ClientDataSet cdsFichas;
  // The prints after a recorded sale (the screen's). Null: nothing is printed.
  IImpressoesPDV* Impressoes = nullptr;
  db::ClientDataSet fdqModelo;

  // The sale-in-progress file beside the executable.
  static std::string ArquivoVendaPDV();

  // --- Payment -----------------------------------------------------------------------------------

  // The counter's own connection, on which the payment dialog reads; throws Exception before the
  // opening. The logged company's settings (null before the opening).
  TFDConnectionMorv& ConexaoVenda() { return Conexao(); }
  TDMConfig* ConfigEmpresa() noexcept { return m_dmConfig.get(); }
  // The sale-in-progress file takes the document's model (the payment's model box changed it).
  void GravaModeloVendaPDV();
  // The delivery context of the order slips: the order and kind of the sale being paid, its change,
  // the chosen delivery person and the route the route dialog chose.
  TvarROTAS varROTAS;

  // --- Validation, recording and closing ----------------------------------------------------------

  // The sale's checks before it is recorded and, last, its card and PIX payments: each operation row
  // without an authorisation that the operation sends to the payment manager is charged (EfetuaTEF)
  // and keeps its authorisation, a PIX row not yet paid is charged (CobraPix) and keeps its bank.
  // True when the sale may be recorded. A refused check shows its message (or the release dialog
  // said it) and gives false; a "deadlock" warns that the current item is in use elsewhere and keeps
  // it. A release of right 100 lets a product below its fiscal stock through and the later checks
  // still run. A card or PIX charge that fails is shown and gives false; the rows already charged
  // keep their authorisations and are not charged again. Never throws.
  bool ValidaNF();
  // The card payment of `valor` through payment manager `gerenciador` for document `documento`: its
  // authorisation. Throws when refused. Unset: "TEF não inicializado.".
  std::function<std::string(int gerenciador, int documento, Currency valor)> EfetuaTEF;
  // The PIX charge of dados.VALOR to the payer in `dados`: the account chosen, the static or dynamic
  // charge made and its QR code shown until paid; QRCODE_DINAMICO or QRCODE_ESTATICO, CHAVEPIX,
  // IDBANCO_PIX (and IDPIX for a dynamic charge) set. True when paid. Unset: never paid.
  std::function<bool(TDadosPIX& dados)> CobraPix;
  // The card-receipt data dialog over the current operation row (a card without a brand, when the
  // company asks for the data). Unset: nothing is asked.
  std::function<void()> DadosCartao;
  // The PIX charge of the sale being closed.
  TDadosPIX DadosPIXVenda;

  // Records the sale in memory in one transaction of the counter's connection: the header (its id
  // drawn inside it, the id written to the sale-in-progress file before the commit), the items,
  // products sold out, restaurant orders, batches, the stock movement and costs, the log of cancelled
  // items, the commission and its restaurant order freed; then the number taken from the model, the
  // documents it was based on, operations, instalments (with the receivables and movements the base
  // derives), the credits used, the loyalty credit, the PIX charge tied to it and the day's ticket;
  // then commits once. A lock conflict with another counter rolls the attempt back
  // and makes it again after a short random pause (RepeticoesGravacao counts them), for up to 20 s.
  // Any other failure rolls all of it back, leaves the sale as it was (operation authorisations and
  // PIX data kept) and throws Exception "Erro ao gravar documento" with the cause; conflicts that
  // outlast the wait give a text of the program's own, never the database's. Variavel.IDNF and
  // IDDocumento hold the recorded document's id and number.
  void GravaVenda();
  // Called with the name of each phase of the recording as it is reached ("cabecalho", "arquivo",
  // "itens", "estoque", "operacoes", "faturas", "creditos", "antes_commit",
  // "depois_commit"), at every attempt. Unset: nothing.
  std::function<void(const std::string& fase)> FaseGravacao;
  // How many times the last GravaVenda rolled back and began again after a conflict.
  int RepeticoesGravacao = 0;
  // Of the last attempt of GravaVenda that committed: how long it waited for the model's number, and
  // how long it held the number (so that every other counter's sale waited for it) to its commit.
  struct TTemposGravacao {
    std::chrono::microseconds EsperaNumero{0}, NumeroRetido{0};
  } TemposGravacao;
  // What the recording left for the commission and the prints.
  Currency ComissaoItens, BaseComissaoVista, BaseComissaoPrazo, TotalParcelas;
  int QuantidadeParcelas = 0;
  // True while the sale holds a card or PIX payment charged before a recording that failed: the
  // next closing records it again without a new charge.
  bool PagamentoCapturado() const noexcept { return m_pagamentoCapturado; }

  // Logs the whole sale as cleared (F10) when the company keeps the log: the reason asked (or
  // "COMANDO LIMPA VENDA EXECUTADO"), one NF_LOG row per item. True when logged. Throws Exception
  // "Você precisa digitar um motivo!" for an empty reason, and what the base throws.
  bool GravaLogItensNF(bool LimpaVenda);

  // F12 (vista false) and F11 (vista true): the payment dialog (MostraPagamento) and, when confirmed,
  // FechaVendaNovo; a cancelled dialog undoes every amount it set. A sale whose payment was charged
  // before a failed recording skips the dialog and is recorded again (the cashier is told).
  void FechaPagamentoVenda(bool vista);
  // Shows the payment dialog over the sale (GravaDireto `vista`) with ValidaNF as its confirmation:
  // its modal result (1 confirmed). Unset: cancelled.
  std::function<int(bool vista)> MostraPagamento;
  // Validates, records and runs the steps after the commit; then the next sale. True when recorded.
  bool FechaVendaNovo();
  // The price-list discounts written into the sale's observation.
  void GeraObsListaPreco();
  // What the steps after the commit use.
  struct TPosGravacao {
    // The communicator's waits (one second each). Unset: the thread sleeps.
    std::function<void()> Espera1s;
    // Builds and sends the electronic document of a recorded sale (direct mode); `envia` false only
    // builds it. A document not built or not authorised is told to the user with its reason; the
    // receipt's print follows either way. Unset: not sent.
    std::function<void(int idnf, const std::string& modelo, bool envia)> DocumentoDireto;
    // Prints the authorised document (communicator mode). Unset: nothing printed.
    std::function<void(int idnf)> ImprimeDANFE;
    // The communicator mode of the terminal (CONFIG/Comunicador of morvconfig.ini).
    bool Comunicador = false;
    // The delivery control of a recorded document and the offer of the PIX receipt. Unset: nothing.
    std::function<void(int idnf)> AbreControleEntrega;
    std::function<void()> ImprimeReciboPix;
  } Pos;
  // Runs the steps after the commit of document Variavel.IDNF (costs, drawer, PIX link, ticket, prints,
  // order, fiscal document, batches sheet, next sale, receipt). False when the batches sheet failed
  // (the screen is not cleared).
  bool AposGravacao();
  // The communicator mode: instruction 1 queued for `idnf`, then up to 14 polls of NF.STATUS a second
  // apart; "100" prints the document once. Returns how many polls ran.
  int AguardaComunicador(int idnf);

private:
  bool m_pagamentoCapturado = false;
  // What a supervisor released of this sale's discounts and charges: the closing validates the sale
  // again right after the payment dialog did, and asks none of them again while the values stay
  // within what was released. Emptied by each new sale.
  struct TLiberacoesVenda {
    std::map<int, Currency> Itens;     // right 19, by line (IDORDEM): the line's share of the discount
    std::optional<Currency> Desconto;  // right 18: the document's discount
    std::optional<Currency> Outros;    // right 15: the document's other charges
  } m_liberacoes;
  bool ValidaNFPassos();
  bool PagamentosValidacao();
  void MarcaCapturados();
  void GravaNF_InativaProdutos(TFDConnectionMorv& c, const std::vector<TProdutoEstoque>& estoque);
  void BasesComissao(TFDConnectionMorv& c);
  void GravaIDNFVendaPDV(int idnf);
  void DesfazPagamento();
  void NumeraDocumento();
  std::string ArquivoConfig() const;
  void Preenche(db::ClientDataSet& cds, const std::string& sql);
  void CriaMemoria();
  void NovaVendaPassos();
  void BuscaConfiguracoes();
  void LimiteCaixa();
  bool OperacaoCaixa(const std::string& tipo, bool menu);
  bool ECFEmLinha();
  bool Confirma(const std::string& texto);
  void FinalizaTEFSilencioso() noexcept;
  void Mostra(eMSG tipo, const std::string& texto, const std::string& detalhes = {});
  TFDConnectionMorv& Conexao();
  // The sale's customer keys of the sale-in-progress file, into `ini`.
  void EscreveClienteVendaPDV(TMemIniFile& ini);
  // The take-up's checks against the base (customer, model), added to `leitura`'s problems.
  void ConfereVendaPDV(TLeituraVendaPDV& leitura);
  // Renames the refused file `arquivo` aside and tells the cashier `problemas`.
  void RecusaVendaPDV(const std::string& arquivo, const std::vector<std::string>& problemas);
  // One attempt of GravaVenda, committed at its end; throws what failed, the caller rolls back.
  void GravaVendaUmaVez(TFDConnectionMorv& c);
  void Fase(const char* nome);
  void ResetaEntrada();
  void DescartaItem();
  void RecalculaSemErro();
  std::string MotivoCancelamento();
  void AdicionaEncontrado();
  bool UltimoQueFica() const;
  bool ProdutoTemGrade(int produto);
  void GravaClienteVendaPDV();
  void GravaItemVendaPDV();
  void AdicionaItem(bool LancaPacote);
  void NaoEncontrado(bool Enter);
  std::string TextoCampo(const char* campo);
  std::string TextoCampoNF(const char* campo);
  int InteiroCampo(db::ClientDataSet& cds, const char* campo);
  Currency ValorCampo(db::ClientDataSet& cds, const char* campo);

  TContextoPDV m_ctx;
  std::unique_ptr<TFDConnectionMorv> m_conexao;
  std::unique_ptr<TDMConfig> m_dmConfig;
  TConfigPDV m_config;
  TConfigItensPDV m_itens;
  bool m_escolheuCliente = false;
  bool m_permiteProdutoControle = false;
  bool m_listaPrecoCliente = false;
  TConfigTerminalPDV m_terminal;
  TTelaPDV m_tela;
  int m_finalidade = 0;
  bool m_fechando = false;
  bool m_semOperacaoCaixa = false;
};

// The counter's PIX charge of dados.VALOR over the core's PIX routines: the company's one active
// account (with several, `escolheConta` picks one; unset: none is charged), a static code for an
// account without a provider (QRCODE_ESTATICO) or an immediate charge through its provider
// (QRCODE_DINAMICO), then `mostraQR` (the QR screen) until it closes. The payer already in `dados`
// is kept. True when the screen closed paid (1). No active account, a code that cannot be built or
// a charge the provider refused: the user is told (through dm's messages) and false. Throws what
// the base throws.
bool CobraPixPDV(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados, const std::function<int(TDadosPIX&)>& mostraQR,
                 const std::function<bool(TDadosPIX&)>& escolheConta = {});
