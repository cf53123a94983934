#pragma once
// The invoice form's rules (TfrmNF), with no screen: its state, the opening and the reset of the
// screen for a new or loaded document, the pages and their keys, leaving the form, the set-up from
// the company's settings and the user's rights with the five document modes, and the header's
// lookups (models, number and series, CFOPs, payment operations) per kind of document and user.
// The document itself lives in the working sets of TdmDataSets; the logic keeps what the screen
// shows besides them in Tela, which the form copies onto its widgets after each call.
//
// The routines that later parts of the form build (item taxes, totals, loading a stored document,
// recording, the item and service entry) are steps that do nothing yet; they are virtual so that
// those parts override them in files of their own.

#include "invoices/uNFTipos.h"
#include "invoices/uNFValores.h"
#include "invoices/uNFGrava.h"

#include "core/documents/uDocumentosPendentes.h"
#include "core/documents/uIdentificaConsumidor.h"
#include "core/documents/uRetornaCadastros.h"
#include "core/screens/uMensagemSeam.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace db {
class ClientDataSet;
class Connection;
class Transaction;
} // namespace db
class TdmConnection;
class TDMConfig;
class TdmDataSets;
struct TProdutoItemNF;
class TfrmNFLogic;
class TFDConnectionMorv;
class TDMPSP;
struct TDadosPIX;
struct TBandeiraEscolhida;

// The currency value of `campo` in the current row of `cds`: zero when the field is missing or null.
Currency ValorCampo(db::ClientDataSet& cds, const char* campo);

// The measures a calculator of area or volume gives back on confirmation (centimetres) and its
// result, which becomes the item's quantity.
struct TMedidasCalculo {
  Currency Medida1, Medida2, Medida3;  // length and height (area); width, length and depth (volume)
  Currency Total;
};

// What the lot form of an item is opened with: the kind (entry of a third party's invoice, else
// exit), the product, the item's line number less one, its description and quantity, and whether a
// lot is required.
struct TLoteItemNF {
  bool Entrada = false;
  int Produto = 0, IDOrdem = 0;
  std::string Descricao;
  Currency Quantidade;
  bool ObrigaLote = false;
};

// The screens and checks of other areas that the parties and the products line open. Each may be
// left empty: the step is then skipped (a picker that is not there chose nothing).
struct TNFTelas {
  // The people register in picker mode for customers (true), suppliers (false) or with no search
  // kind (nullopt); a choice writes the person's code into `codigo`. Returns the modal result.
  std::function<int(std::optional<bool> clientes, std::string& codigo)> CadastroPessoas;
  // The customer's credit-limit check of an invoice with term value `prazo`; may throw.
  std::function<bool(int cliente, Currency prazo)> LimiteCliente;
  // The customer's register and debt check of an exit invoice of model `modelo` and `total`;
  // throws Exception with its message when the sale must not go on.
  std::function<void(int cliente, const std::string& modelo, Currency total)> DebitosCliente;
  // Identifies a consumer ("CPF na Nota"); IDPESSOA above 0 when one was found or stored.
  std::function<TIDENTIFICAPESSOA()> IdentificaConsumidor;
  // Keeps the identified person as the payer the PIX charge screen reads.
  std::function<void(const std::string& codigo, const std::string& nome)> PagadorPix;
  // A supervisor's release of special right `codigo`; empty: refused.
  std::function<bool(int codigo)> PermissaoEspecial;
  // The product register in picker mode (`saida`: for an exit); a choice writes the product's code
  // into `codigo`. Returns the modal result.
  std::function<int(bool saida, std::string& codigo)> PesquisaProduto;
  // The grid screen of parent `pai`: false when it cannot be prepared; on a choice it writes the
  // child's code into `codigo`.
  std::function<bool(int pai, const std::string& nome, std::string& codigo)> Grade;
  // The area and volume calculators: the measures on confirmation, nothing when closed.
  std::function<std::optional<TMedidasCalculo>()> CalculoM2, CalculoM3;
  // The price list of a product for the customer; empty: the program's lists (RetornaPrecoLista).
  std::function<TPrecoLista(int cliente, int produto)> PrecoLista;
  // --- Validation before recording ---
  // A supervisor's release of special right `codigo`: `recusa` is shown when it is refused and
  // `pergunta` in the password dialog (either empty: the standard text). Empty: refused.
  std::function<bool(int codigo, const std::string& recusa, const std::string& pergunta)> Liberacao;
  // The debts check of customer `cliente` on an exit invoice of model `modelo` and `total`, with the
  // sale rules applied when `prazo` (a term sale): false when the sale must not go on. May throw.
  // Empty: it may go on.
  std::function<bool(int cliente, bool prazo, const std::string& modelo, Currency total)> Debitos;
  // Whether an instalment of `valor` on sale plan `plano` is allowed to customer `cliente`. May
  // throw. Empty: it is.
  std::function<bool(int cliente, int plano, Currency valor)> ValorParcela;
  // --- Adding an item ---
  // Whether `quantidade` of `produto` may be sold (the rental period and the document's fiscal
  // kind given); empty: it may.
  std::function<bool(int produto, Currency quantidade, TDateTime inicio, TDateTime fim, bool fiscal)> EstoqueProduto;
  // The grouper search: the grouper chosen (its code above 0 and its name); nothing when none was.
  std::function<std::optional<std::pair<int, std::string>>()> Agrupador;
  // The import taxes of the item being added (the own entry of a foreign supplier's goods).
  std::function<void()> ImpostoImportacao;
  // The export key of `produto` (an exit under CFOP 7501 or 3503): false when the screen cannot be
  // prepared; the key chosen goes into `chave` (empty: none).
  std::function<bool(int produto, const std::string& descricao, std::string& chave)> ChaveExportacao;
  // The typed taxes of the item being added to a document of kind `tipo` (the current row of
  // cdsProdutosNF): the form's caption and its ICMS and PIS/COFINS bases.
  std::function<void(TTipoDocumento tipo, const std::string& titulo, Currency baseICMS, Currency basePISCOFINS)>
      LancaTributacao;
  // The age check of a restricted product for customer `pessoa`: true when it must not be sold.
  std::function<bool(int pessoa)> Restricao18;
  // The lots of the item just added.
  std::function<void(const TLoteItemNF&)> LoteProduto;
  // Whether `produto` has a lot (empty: the program's check over the connection).
  std::function<bool(int produto)> TemLote;
  // The import declaration of the item when the document has several: its number.
  std::function<int()> EscolheDI;
  // The product register on `produto`, for its prices to be updated after a purchase item.
  std::function<void(int produto)> AlteraPrecosProduto;
  // --- The item's taxes ---
  // The CEST chooser over several candidate rows of one NCM: leaves `linhas` on the row chosen
  // (empty: the first candidate).
  std::function<void(db::ClientDataSet& linhas)> EscolheCEST;
  // --- The item grid and the discounts ---
  // Whether the pre-sale query screen is open (the invoice was opened from it); empty: it is not.
  std::function<bool()> ConsultaDAVAberta;
  // The document discount dialog of the products ("NF_P") or the services ("NF_S"), shown modally
  // over `logica` (the invoice's boxes and recalculation) with the caption and value of the
  // products' or services' total, and its percentage and value boxes preset. Empty: no dialog.
  std::function<void(TfrmNFLogic& logica, const std::string& tipo, const std::string& rotulo,
                     const std::string& valorItem, const std::string& percentual, const std::string& valor)>
      Desconto;
};

// What the form stands on: the program's connection, configuration and document data modules, the
// message dialog and who is working.
struct TNFContexto {
  TdmConnection* dm = nullptr;                          // required
  TDMConfig* Config = nullptr;                          // required
  std::unique_ptr<TdmDataSets>* DataSets = nullptr;     // required: the program's holder of dmDataSets
  IMensagem* Mensagem = nullptr;                        // required
  std::function<void()> FechaMensagem;                  // closes a wait notice (may be empty)
  int User = 0;            // the logged user (USUARIOS.CODIGO)
  int Empresa = 0;         // the logged company
  int IDFuncionario = 0;   // the logged employee (a PESSOAS code)
  std::string Modulo;      // the module chosen at log-in ("MorvPAF" for the PAF-ECF counter)
  // The check of documents not authorised in the last `dias` days, forced for NF-e and NFC-e (empty:
  // the program's check over `dm` for the company), and the program-wide state its answer is copied
  // into (may be null).
  std::function<TDocumentosPendentes(int dias)> DocumentosPendentes;
  TDocumentosPendentes* Pendentes = nullptr;
  TNFTelas Telas;
  // The items removed from the document being typed, kept until it is recorded (dmPAF's
  // cdsLogItensNF, fields of CamposLogItensNF); null: removals are not logged.
  db::ClientDataSet* LogItensNF = nullptr;
  // Recording: the main window's stock location and its open cash-register period (empty: 0), and
  // the routines of direct sending of an electronic document (null: nothing is built or sent).
  int LocalEstoque = 0;
  std::function<int()> IDCaixa;
  INFDocumentoEletronico* DocumentoEletronico = nullptr;
  // Prints and confirms the card payments still pending once a document is recorded (empty: none
  // are). What it throws is written to the log and the recording goes on.
  std::function<void()> FinalizaTEF;
};

// The twelve page buttons in the order they line up from the left.
extern const std::vector<std::string> kBotoesPaginas;
// The invoice form's menu items whose visibility the set-up decides.
extern const std::vector<std::string> kMenusNF;

// Everything the invoice screen shows besides the data-aware controls over the header.
struct TTelaNF {
  std::string Titulo;        // lbTitulo and the window caption
  std::string Banner;        // pnNomeTela
  std::string lbData1, lbPessoa, lbCFOP, lbVendedor;
  bool VendedorVisivel = true;       // lbVendedor and dblcVendedor
  bool VendedorHabilitado = true;    // dblcVendedor
  bool ChaveLabelVisivel = false;    // lbChave
  bool ChaveEditVisivel = false;     // dbedChave
  bool ChaveNoLugarDoVendedor = false;
  int AlturaCabecalho = 97;          // pnCabecalho
  std::map<std::string, bool> Botoes;  // page buttons (kBotoesPaginas): visible
  std::map<std::string, bool> Menus;   // menu items (kMenusNF): visible
  bool CPFNotaVisivel = false;         // btnCPFNota
  // Item entry.
  bool UnitarioEditavel = true;        // dbedUndProduto
  bool TotalEditavel = true;           // dbedValorTotalProduto
  bool DescontoProdutoSomenteLeitura = false;  // dbedDescontoProduto
  int AlturaPanel8 = 81;
  // Header.
  std::string ModeloChave;             // cbModelo's key (the model code text)
  int CFOPChave = 0;                   // dblcCFOP's key (CFOP.CODIGO)
  int OperacaoChave = 0;               // dblbOperacoes' key (OPERACOES.CODIGO)
  bool ModeloHabilitado = true, SerieHabilitada = true, DocumentoHabilitado = true;
  bool SerieSomenteLeitura = false, DocumentoSomenteLeitura = false;
  std::string SerieTexto, DocumentoTexto;   // what dbedSerie and dbedDocumento show
  bool DataEmissaoEditavel = false;
  bool TransmiteNF = false;            // cbTransmiteNF "Transmitir NFE"
  std::string PessoaCodigo, PessoaNome;     // dbedPessoa, dbedNomePessoa
  bool PessoaHabilitada = true;
  bool Interestadual = false;          // cbInterestadual
  // Options and pages.
  int Tributacao = 1;                  // rgTributacao: 0 "Sim", 1 "Não"
  bool TributacaoHabilitada = true;
  int Frete = 0;                       // cbFrete
  int Retira = 1, Entrega = 1;         // rgRetira, rgEntrega: 0 "Sim", 1 "Não"
  int TagRetira = 0;                   // rgRetira's tag, read by the pick-up page
  int EntregaFutura = 1;               // rgEntregaFutura: 0 "Sim", 1 "Não"
  int Desconto = 0;                    // rgDesconto: 0 "%", 1 "R$"
  bool AgrupadorVisivel = false;       // rgAgrupador "Informar Agrupador?"
  int Agrupador = 1;                   // 0 "Sim", 1 "Não"
  bool DescontoServicoVisivel = false; // the service discount controls
  bool SomaICMSVisivel = false;        // cbSomaICMS
  bool ForaTotalVisivel = false;       // dbedForaTotal with "V. Fora:"
  bool LocacaoVisivel = false;         // gbDataLocacao
  TDateTime IniLocacao, FimLocacao;    // dtIniLocacao, dtFimLocacao
  bool Locacao = false;                // cbLocacao (disabled)
  // Referenced documents.
  std::string labelNRE = "Documento";
  std::string TituloColunaDocumento = "Documentos";   // second column of dbgDocumentosDev
  bool ColunaDocumentoVisivel = true, ColunaNREVisivel = false;
  // Parties.
  bool NomePessoaHabilitado = true;    // dbedNomePessoa
  bool OperacoesHabilitadas = true;    // dblbOperacoes
  int RepresentanteChave = -1;         // dblcRepresentante's key (-1: none)
  std::string TransportadorCodigo, TransportadorNome;  // dbedTransportador, edTransportador
  bool PlacaLivre = false;             // dbedPlaca and dbedUFPlaca shown (a carrier without vehicles)
  std::string Placa, UFPlaca;          // dbedPlaca, dbedUFPlaca
  std::string CidadeEntrega, IDCidadeEntrega, CidadeRetirada, IDCidadeRetirada;
  std::string lb1, lb2, lb3, lb4, lb5;  // the summary of the person in "  Dados Favorecido   "
  bool AbaDIVisivel = false;           // the tab "Exportação - DI"
  std::string AbaReferenciados;        // the tab of the referenced page in front ("" leaves it)
  // Validation before recording: the plain fields the checks and the copy into the header read.
  // The places of delivery and pick-up, with the city codes above (IDCidadeEntrega, IDCidadeRetirada).
  struct TLocalNF {
    std::string CPFCNPJ, Rua, Numero, Bairro, Telefone, CEP;
  };
  TLocalNF LocalEntrega;               // edCPFCNPJEntrega, edRuaEntrega, ..., edTelefoneEntrega, edCEPEntrega
  TLocalNF LocalRetirada;              // edCPFCNPJRetirada, edRuaRetirada, ..., edTelefoneRetirada, edCEPRetirada
  std::string UFDesembarque;           // cbDesembarque (boarding state of an export)
  std::string CodPlaca;                // edCodPlaca (the vehicle a purchase cost is charged to)
  int ViagemChave = 0;                 // dblcViagem's key (0: no trip)
  TDateTime DataEmissaoNF = Date();    // dtDataEmissaoNF (issue date of a referenced producer invoice)
  // The products line.
  std::string CodigoProduto, DescricaoProduto, LegendaProdutos = "SELECIONE UM PRODUTO";
  std::string QntProduto = "1,00", UndProduto = "0,00", DescontoProduto = "0,00", ValorTotalProduto = "0,00",
              Peso = "0,00";
  std::string Estoque = "Estoque: 0,00";
  std::string RotuloDesconto = "Desconto %";  // Label13
  bool EstoqueVisivel = false;
  bool VendeNegativo = false, AlteraUnitario = false;  // cbNegativo, cbUnitario of "Opções NF "
  bool AddProdutoHabilitado = true;    // btnAddProduto
  bool TimerProduto = false;           // Timer1 running
  int IntervaloTimer = 600;            // Timer1's interval (TIMER_NF)
  // The totals area: the text each control shows, by name (dbedTotalProdutos, dbedTotalServicos,
  // dbedTotalNF, dbedTotalDescontos, dbedTotalDescontoPercentual, dbedTotalItens, the tax bases and
  // values, dbedTotalFrete, dbedTotalSeguro, dbedTotalOutros, dbedForaTotal, dbedDescPercentual,
  // edValorOP).
  std::map<std::string, std::string> Totais;
  bool SomaICMS = false;               // cbSomaICMS "Soma ICMS ao total da Nota"
  int QuantidadeTributadaManual = 1;   // rgQuantidadeTributadaManual: 0 "Sim", 1 "Não"
  // The services line.
  std::string CodServico, DescricaoServico, QuantidadeServico = "1,00", UndServico = "0,00",
              DescontoServico = "0,00", TotalServico = "0,00";
  int DescontoServicoTipo = 0;         // rgDescontoServico: 0 "%", 1 "R$"
  int MecanicoChave = 0;               // dblcMecanico's key (0: none chosen)
  std::string MecanicoNome;            // the name it shows
  std::string ValorDescServico = "0,00", PercentualDescServico = "0,00";
  // The page in front and the control that takes the focus ("" leaves it).
  std::string Pagina, Foco;
};

// Whether a key typed into the series, number, volume, referenced-document and CPF/CNPJ edits is
// kept: Backspace (8), the comma (44) and the digits 0 to 9.
bool TeclaNumericaAceita(int codigo) noexcept;
// The same for the consumption kilometres: Backspace and the digits.
bool TeclaDigitoAceita(int codigo) noexcept;

class TfrmNFLogic {
public:
  // Throws Exception when a required part of `contexto` is missing.
  explicit TfrmNFLogic(TNFContexto contexto);
  virtual ~TfrmNFLogic();
  TfrmNFLogic(const TfrmNFLogic&) = delete;
  TfrmNFLogic& operator=(const TfrmNFLogic&) = delete;

  // The form's state, set by the caller before showing (TipoDocumento, Evento, IDDocumentoOrigem,
  // NFBaseada, DAVAprovado, varFaturaDav) and by the routines afterwards.
  int IDDocumento = 0;
  bool Fiscal = false;
  bool MantemItemNoDav = false, PerguntouMantemItemNoDav = false;
  std::string ProdutoDigitado, UndProd;
  TNFPrecoVista PrecoVista;
  Currency ValorAltera;
  bool PedeSenha = false;
  Currency varSaldoCredito, varSaldoFidelidade;
  bool UtilizaSaldoCredito = false, UtilizaSaldoFidelidade = false;
  int varIndex = 0;
  nf::TVariavel Variavel;
  TFaturaDav varFaturaDav = TFaturaDav::tFatNenhum;
  bool NFBaseada = false;
  int IDDocumentoOrigem = 0;
  int VAR_NUMERODI = 0;
  TTipoDocumento TipoDocumento = TTipoDocumento::tdSaida;
  std::string VAR_UFPESSOA;
  std::string varTipoNF;
  TEvento Evento = TEvento::tNovo;
  bool DAVAprovado = false;
  int VARCONTROLELOTE = 0;
  bool CalculaQuantidade = false;
  bool PermiteInserirProduto = false;
  int varIDPRODUTOGRADEPACOTE = 0;

  TTelaNF Tela;
  // The form's in-memory label list (DOCUMENTO, NOMEPESSOA, CIDADE, ESTADO, CEP, CONTATO, VOLUME).
  db::ClientDataSet& cdsEtiquetaImprime() const noexcept { return *m_etiquetas; }

  // The document data module of the moment (RecriaDataSets replaces it).
  TdmDataSets& dmDataSets() const;
  const TNFContexto& Contexto() const noexcept { return m_ctx; }

  // The opening when the form is shown: the pending-documents warning, the wait notice, AbreTela
  // with 1, MontaTela, AbreTela with 0 again for a stored, billed or copied document.
  void FormShow();
  // (Re)starts the screen for the current kind and event; with `PrimeiraAbertura` = 1 it also
  // fills the models and takes the next number. Failures of its steps are shown by each step.
  void AbreTela(int PrimeiraAbertura);
  void BuscaConsultas();
  // Returns false when it failed: the failure was shown, the data module recreated and the form
  // must close.
  bool TelaPadrao();
  void ZeraVariavel();

  // The set-up once the form is shown, and its steps.
  void MontaTela();
  void BuscaConfiguracoes();
  void OrganizaBotoes();
  // The five mode routines; each shows its own failure.
  void Saida();
  void EntradaPropria();
  void EntradaTerceiros();
  void DevolucaoEntrada();
  void DevolucaoSaida();
  // The mode routine of TipoDocumento, with varTipoNF set for it first.
  void ModoDoTipo();

  // The header's lookups.
  void BuscaModelo();
  void BuscaNumero(int GravaNF);
  void BuscaCFOP();
  void BuscaOperacao();
  // The user picked another model in cbModelo (its code text).
  void cbModeloClick(const std::string& modelo);
  // Gives cbModelo the key `modelo` and writes it into the header (the list follows the key).
  void DefineModelo(const std::string& modelo);
  // The text of the series or number edit changed: while the header is being edited on any event
  // but tAltera, the header takes it as a whole number, -1 when it is none.
  void dbedSerieChange(const std::string& texto);
  void dbedDocumentoChange(const std::string& texto);

  // Pages: each brings its panel to the front and names the control that takes the focus.
  virtual void AbreServico();
  virtual void AbreProduto();
  void AbreObservacao();
  void AbreCarga();
  void AbreReferenciado();
  void AbreExportacao();
  virtual void AbreImpostos();
  virtual void AbreOutras();
  virtual void AbreCustos();
  void AbreEntrega();
  void AbrePET(bool MostraPainel);
  // A function key F1 to F11 pressed in the form (1 to 11): the page of that key. False for a key
  // with no page.
  bool TeclaPagina(int tecla);
  // Alt+P: the operations page, with the instalment plan to take the focus when it is shown.
  void TeclaParcelas(bool parcelasVisivel);
  // F12: records once while no recording or item insertion runs.
  void TeclaGrava();

  // Esc: true when the form may close (the data module was recreated); asks first when the
  // document has a total. False while the header is not being edited or on No.
  bool Esc();
  // The menu's "&SAIR - [ESC]": recreates the data module; the form closes.
  void Sair1Click();
  // "&Limpar": true when the form must close (a billing); otherwise restarts the screen on Yes.
  bool btnLimpaTelaClick();
  // The form is about to close: false keeps it open (the user answered No to dropping a changed
  // document). On true the data module was recreated.
  bool FormClose();
  // Releases the document data module and creates a new one, then reloads the company's settings.
  // OnRecria runs first, so that the screen lets go of the old module's datasets.
  void RecriaDataSets();
  std::function<void()> OnRecria;

  // --- The item's taxes (uNFTributos.cpp) -----------------------------------------------------
  // Taxes every item again in record order, from the header's charges as they stand (the shares of
  // the products total start afresh). Shows the wait notice "Calculando totais e tributos. Aguarde!";
  // an item that fails is shown ("Erro na validação dos dados do documento" with the failure and the
  // item's description) and kept as far as it was worked out, and the pass goes on. Nothing with no
  // items.
  virtual void RecalculaTributos();
  // Whether the items are taxed as a pass would tax them now (always, without items): a pass over
  // the same inputs (items, header charges, the screen's choices) last changed nothing, or each
  // item since was taxed once more as it was entered without a change (see
  // ItemLancadoComTributos). RecalculaTributos then only shows and closes its notice and leaves
  // what a pass leaves.
  bool TributosCorrentes();
  // The item just entered and posted (the last row), taxed at its entry: with `correntes` (the
  // items were current before it) and no charge of the header shared over the items, it is taxed
  // once more as the last of a pass; when that changes nothing the items stay current, else the
  // row is put back as entered and the next pass taxes them all. Nothing else of the entry changes.
  void ItemLancadoComTributos(bool correntes);
  // The CFOP of an item (uNFCFOP.cpp): from the operation's CFOP (dots allowed), the item's ICMS
  // code (CST or CSOSN), the product type of the tax rule and where the party stands. For own
  // documents and returns the interstate box decides INTERESTADUAL of the header afresh at each
  // call, and a party abroad who takes the goods at the counter is a consumer (Variavel.CONSUMIDOR).
  std::string SelecionaCFOP(std::string CFOP, std::string CST, std::string TipoProduto, bool Contribuinte,
                            bool Exterior, bool Interno, bool Lubrificante);
  // Another operation was chosen in the header (dblcCFOP's key `chave`): its payment operations,
  // every item taxed again and the totals, the payments typed so far dropped, and the operation's
  // note added to the observations unless they already carry it.
  void dblcCFOPClick(int chave);
  // The purchase-XML import form is open (its items keep the CEST they came with).
  bool ImportaXMLAberto = false;

  // Routines of later parts of the form; here they do nothing.
  virtual void CarregaCampos() {}
  // --- Adding an item -----------------------------------------------------------------------------
  // Adds the item of the products line (a package's components in its place) once its checks pass;
  // a refusal leaves the line as typed. Input is blocked while rows are written. Throws Exception
  // with the refusal's text ("A quantidade tem que ser multipla da embalagem!", ...).
  virtual void InsereProduto();
  // The checks before an item: false (silently) for stock, a total of 0 or an empty line; throws
  // Exception for packaging multiples and repeated products. Discards the payment plan first.
  bool ValidaProduto();
  // Writes one row from the products line as it stands (see InsereProduto). Shows its own refusals.
  void LancaProduto();
  // The package-price discounts of an exit invoice over the quantities launched per product.
  void CalculaPacote();
  // The taxes of the current row of cdsProdutosNF, which the caller has in edit or insert state and
  // posts: from the tax rule of the product, the party, the company and the operation (lookup
  // mode), or from the item's own typed values (rgTributacao "Sim" or TRIBUTACAODIGITADA 1), only
  // rounded and completed; with the shares of the header's charges, the taxable unit, commission,
  // service tax, long description, CEST, CFOP and the approximate taxes of an exit. Throws EAbort
  // with "Não foi possivel encontrar tributação cadastrada pessoas: ..." when no rule applies (not
  // for a supplier's entry), Exception for a substituted item without CEST, EFormulaError naming a
  // formula that does not evaluate, and what the queries throw; the row keeps what was written.
  virtual void CalculaImposto();
  // The next provisional key of a new item row: negative, never repeated while the form lives, so
  // that no two rows can share one before the database gives the stored keys.
  int ChaveProvisoriaItem() noexcept { return --m_chaveItem; }
  // The value edits of the line worked out from one another while the header is being edited
  // (quantity x unit price and total; by area or volume the total from the two; in PAF mode the
  // total cut to three decimals); the edit with the focus (FocoValor) is left as typed.
  virtual void CalculaValoresItens();
  // The same for a product whose quantity follows from its total and price.
  virtual void CalculaValoresItensReverso();
  // The value edit of the line that has the focus (the form keeps it up to date before each call).
  TFocoValor FocoValor = TFocoValor::Nenhum;
  // The kind of the item discount was chosen (0 "%", 1 "R$"): the discount's caption follows.
  void rgDescontoClick(int item);
  // PAF-ECF mode: ECF_OBRIGAPAF 1 and the log-in module "MorvPAF".
  bool ModoPAF() const;

  // --- Validation before recording (uNFValida.cpp, uNFTela.cpp) -----------------------------------
  // The last gate before recording: copies the screen into the header (BuscaValoresDaTela) and runs
  // the document's checks in their fixed order. True when the document may be recorded. A check that
  // fails shows the one dialog "Erro na validação dos dados do documento" with its message as
  // details, brings its page or field forward and answers false; so does any failure of the copy or
  // the queries. A refused supervisor release answers false (later checks still run unless the check
  // stops the run); a granted release lets only its own check pass. Never throws.
  virtual bool ValidaNF();
  // Copies what the screen shows into the header (cdsNF, put in edit state when it is not): number,
  // series, person, model, carrier, vehicle, volumes, observations and the fixed and derived columns.
  // The vehicle lines it adds to the observation stand there once however often it runs. Throws
  // EConvertError for a number, series or person code that is not a number, and what the queries
  // throw.
  void BuscaValoresDaTela();
  // Takes the NF-e access key of a supplier's entry apart: number, series and model from the key,
  // the supplier from the issuer's CNPJ. Nothing for another kind or an empty key; an invalid key is
  // shown ("Chave Inválida!") with the focus back on it and changes nothing.
  void BuscaDadosNFE();
  // Adds the operation selected on the operations page for the document's value (the amount of
  // edValorOP, or the document's total when that is empty), when an exit invoice reaches validation
  // without any payment row.
  void AdicionaOperacaoTela();

private:
  // The vehicle lines BuscaValoresDaTela last appended to the observation.
  std::string m_obsVeiculo;

public:

  // --- The parties ---------------------------------------------------------------------------
  // The person `codigo` of kind `tipo` (active, with a city, of that kind) into `pessoa`; no row
  // sets CODIGO to -1 and leaves the rest. A failure is shown and `pessoa` keeps what it had.
  void BuscaDadosPessoa(int codigo, TTipoPessoa tipo, TNFPessoa& pessoa);
  // Copies the person of the code edit (customer or supplier) or the carrier of the carrier edit
  // into the screen and the header, with the defaults the person brings. Nothing while the header
  // is not being edited or the generic search form is open.
  void BuscaPessoas(TTipoPessoa TipoPessoa);
  // tpCliente for the kinds whose person is a customer, tpFornecedor for the others.
  TTipoPessoa TipoPessoaDocumento() const noexcept;
  // The person's code was typed: whether the name may be changed.
  void dbedPessoaChange(const std::string& texto);
  // Leaving the person's code or name: the credit offer for the person in the header, then the
  // lookup of the typed one and the customer's checks.
  void dbedPessoaExit();
  void dbedNomePessoaChange(const std::string& texto);
  // The search button: the people register, then the lookup and the checks.
  void btnPessoaClick();
  // F3 in the person's code: the people register and the lookup, without checks.
  void dbedPessoaF3();
  void dbedTransportadorChange(const std::string& texto);
  void dbedTransportadorExit();
  // A vehicle of the carrier was chosen by its plate: its plate and licensing state.
  void dblcPlacaClick(const std::string& placa);
  // The seller list: `chave` of the row chosen, nullopt when the list shows no text.
  void dblcVendedorClick(std::optional<int> chave);
  void dblcRepresentanteClick(int chave);
  void btnCPFNotaClick();
  // Leaving the issuer of a referenced invoice and the exporter of an import declaration: false
  // (with the error shown) when the text is not a valid CPF or CNPJ.
  bool dbedCNPJNFExit(const std::string& texto);
  bool edCNPJExit(const std::string& texto);
  // The generic search form is open (the parties' lookup then waits for the exit of the field).
  bool BuscasAberta = false;

  // --- The products line ------------------------------------------------------------------------
  // Looks the typed code up (internal code, barcode or management code, extra code) and fills the
  // line with the product's description, stock and price; a code of no product resets it.
  virtual void PesquisaProdutos();
  // The product's price for the kind of document and the party: cost on entries; list, wholesale,
  // term or cash price on exits. 0 with "Não foi encontrado preço para esse produto!" when the
  // party is not found.
  Currency BuscaValorProduto(Currency ValorCusto, Currency ValorPreco, Currency ValorPrazo, Currency ValorAtacado,
                             Currency ValorLista, Currency PercentualLista);
  // True when product `IDProd` is a grid parent.
  bool BuscaGrade(int IDProd);
  // Whether the product's exit unit is measured by area or volume, with its calculator run.
  void BuscaCalculoUn(const std::string& IDProduto);
  bool VerificaM2();
  bool VerificaM3();
  // The debounce timer of the code edit fired: lookup, or the reset of an emptied line.
  void Produtos();
  void dbedCodigoProdutoChange();
  void dbedCodigoProdutoExit();
  void dbedUndProdutoDblClick();
  void dbedValorTotalProdutoDblClick();
  // F3 (true) or Enter (false) in the code edit: Enter looks a typed code up and, when it names a
  // product, goes on to the quantity; otherwise, for F3 or while DAV_LANCAITEMDIRETO is 0, the
  // product register picks a product. A failure shows "Ocorreu um erro!".
  void dbedCodigoProdutoKeyDown(bool F3);
  // The search button: the product register, then the lookup and the unit's calculators.
  void btnPesquisaProdutoClick();
  // A key typed into the code edit: a code stops the debounce timer.
  void dbedCodigoProdutoKeyPress();
  // The description or quantity edit took the focus: the debounce timer stops.
  void ParaTimerProduto();
  // A key typed into the description or a value edit of the line: false when it is discarded (only
  // Backspace, the comma and the digits are kept in the value edits, `valor`); with no code typed
  // the focus goes back to the code edit and nothing is kept.
  bool TeclaValorProduto(int codigo, bool valor);
  // A click in the quantity, unit price or discount edit empties it (the unit price only while it
  // may be changed).
  void dbedQntProdutoClick();
  void dbedUndProdutoClick();
  void dbedDescontoProdutoClick();
  // Enter in the quantity: the unit price next, or the discount while the price is locked.
  void dbedQntProdutoEnter();
  // The quantity, unit price or total was changed: the other values of the line follow; a changed
  // total decides whether the item may be added.
  void dbedQntProdutoChange();
  void dbedUndProdutoChange();
  void dbedValorTotalProdutoChange();
  // The code edit has the focus (the form keeps it up to date before each call).
  bool FocoCodigoProduto = false;
  TPrecoLista ValoresLista;
  bool PermiteCalculoM2 = false, PermiteCalculoM3 = false;
  TMedidasCalculo varM2, varM3;

  // --- Totals (uNFTotais.cpp) ---------------------------------------------------------------------
  // Rebuilds the header totals from the rows: numbers the items in their order (IDORDEM up from 1),
  // counts them (TOTALITENS), sums their values, taxes, discounts and charges and the
  // services (a third party's entry takes freight, insurance and other charges from its items; the
  // other kinds keep the header's), adds the ICMS of an import when "Soma ICMS" is ticked, and shows
  // the totals and the amount left for the payment operations. The header columns are written only
  // while cdsNF is being edited. With NF_ITENSLIMITEPARANOTA set on a new or billed document, an item
  // past the limit asks for special right 101: refused, the item is removed and nothing is written.
  virtual void CalculaTotalNF();
  // The document's total less the payment operations typed, "#,##0.00" (negative when they pass it).
  std::string CalculaTotalOperacao();
  // Spreads the services discount (VALORDESCONTOS_SERV) over every service row in proportion to its
  // total (Variavel.TOTALSERVICO and DESCONTO_SERVICO start from the rows and the header); the last
  // row takes what the rounding left, so the shares add up to it.
  void RecalculaDescServicos();
  // The share of the current service row (the caller has it in edit state); nothing while the
  // document's total is not above 0 or the services base is 0.
  void RecalculaRateioServico();
  // A header value field (dbedTotalFrete, dbedTotalSeguro, dbedTotalOutros, dbedForaTotal) typed or
  // left. An unknown name changes nothing.
  void ValorCabecalhoChange(const std::string& campo, const std::string& texto);
  void ValorCabecalhoExit(const std::string& campo, const std::string& texto);
  // The products discount "Desc R$:" typed (the whole discount: the items' own and the document's)
  // or left; a discount at or above the products total is refused with a message.
  void dbedTotalDescontosChange(const std::string& texto);
  void dbedTotalDescontosExit();
  // The document discount's percentage (dbedDescPercentual) typed or left.
  void dbedDescPercentualChange(const std::string& texto);
  void dbedDescPercentualExit();
  // A double click on the discount value or its percentage (`semTipo` false): the discount dialog
  // of the products ("NF_P"); on dbedDescPercentual (`semTipo` true) the dialog without a kind.
  // Only when the document has a total.
  void DescontoProdutosDblClick(bool semTipo);
  // cbFrete: TIPOFRETE of the header.
  void cbFreteClick(int item);
  // The import indicator of the last item (its CFOP starts with "3").
  bool Importacao = false;

  // --- The item grid (uNFGrade.cpp) ---------------------------------------------------------------
  // A double click on the grid's column of field `campo`: the "APAGAR" button removes the item
  // (asking about the billed pre-sale first), the "TRIBUTAÇÃO" button opens the item's tax form,
  // any other column (not QUANTIDADETRIBUTAVEL) asks for the customer's order number and item.
  void dbgProdutosDblClick(const std::string& campo);
  // Removes the current item all or nothing: the log row (a reason asked when the company wants
  // one), the line refilled with the item, packages, lots, weight, the document's discount and the
  // payment plan. Any failure is shown and leaves the document as it was.
  void DeletaProduto();
  // Appends one row to the removed-items log; false (the half-written row dropped) when it failed
  // or there is no log.
  bool InsereLogItensNF(int IDItem, int IDUsuario, Currency Qtn, const std::string& Descricao,
                        const std::string& Motivo);
  // The quantity or price edited in the grid: a click in another cell, an arrow key (Left, Up,
  // Right, Down as Qt key codes) in column `campo`, or leaving the grid recomputes the row's total
  // and taxable quantity, every item's taxes and the totals. Only a row being edited is handled.
  void dbgProdutosCellClick();
  void dbgProdutosKeyDown(int tecla, const std::string& campo);
  void dbgProdutosExit();
  // Moves the current item up or down by trading IDORDEM with its neighbour.
  void btnSubirClick();
  void btnDescerClick();
  // "Atualizar Preços": every item of an exit invoice priced again from the register for the party.
  void AtualizaPrecos();

  // --- Services (uNFServicos.cpp) -----------------------------------------------------------------
  // The service of the typed code (an active PRODUTOS row with ITEM 'S') into the line.
  void PesquisaServico();
  // Adds the service of the line; a refusal is shown and leaves the line as typed.
  void InsereServicos();
  // Removes the current service row and puts it back into the line.
  void DeletaServico();
  // A double click on the services grid's column of field `campo` (IDFUNCIONARIO removes).
  void dbgServicoDblClick(const std::string& campo);
  // The services line's value edits, worked out from one another (see CalculaValores).
  void CalculaValoresServicos();
  TFocoValor FocoServico = TFocoValor::Nenhum;
  // The document's services discount typed into, or left, edValorDescServico.
  void edValorDescServicoChange(const std::string& texto);
  void edValorDescServicoExit();
  // A double click on the services discount value (`percentual` false) or percentage.
  void DescontoServicosDblClick(bool percentual);

  // --- Recording (uNFGrava.cpp) -------------------------------------------------------------------
  // F12: records the document on the form. Nothing while a recording of this form runs. Totals and
  // validation first (ValidaNF false: nothing is written). The header with its number, the items
  // with their stock, credits, payments, instalments, commission and the other child rows, and the
  // send instruction for the communicator, are written in one transaction committed once; on any
  // failure everything is rolled back, "Não foi possível gravar este documento!" is shown with the
  // cause and the document stays on the form as typed, to be recorded again. After the commit: the
  // ticket, "Documento inserido com sucesso!", the electronic document, and a new document (tNovo)
  // or the form's closing (FechaForm).
  virtual void GravaNF();
  // True while GravaNF runs.
  bool Gravando() const noexcept { return m_gravando; }
  // cbImprimeNF: the DANFE is printed after the electronic document.
  bool ImprimeNF = false;
  // The communicator mode of the workstation (CONFIG/Comunicador of morvconfig.ini, read from the
  // connection when the form opens) and the one-second waits of the communicator's polls (empty:
  // the thread sleeps).
  bool Comunicador = false;
  std::function<void()> Espera1s;
  // Called with the name of each step of the recording as it is reached ("inicio", "cabecalho",
  // "itens", "estoque", "custos", "creditos", "limpeza", "operacoes", "faturas", "comissao",
  // "filhos", "instrucao", "commit", and "gravado" after the commit); a throw from it before the
  // commit fails the recording there. Empty: nothing.
  std::function<void(const std::string&)> FaseGravacao;
  // After a recording that is not of a new document the form closes: called then (empty: nothing).
  std::function<void()> FechaForm;
  // The card operator (person) the document's receivables went to (0 none), worked out by the last
  // recording.
  int OperadoraCartao = 0;

  // --- Payment operations and instalments (uNFOperacoes.cpp, uNFPrazo.cpp, uNFCredito.cpp) -------
  // The windows and charges of other areas the payment operations go through. Each may be left
  // empty: the step then finds nothing (no bank, no brand, no PIX account) or, for the card
  // payment, fails with "TEF não inicializado.".
  struct TPagamentos {
    // The bank-account search: the account's code, 0 when none was chosen.
    std::function<int()> EscolheBanco;
    // The card payment of `valor` through payment manager `gerenciador` for document `documento`:
    // its authorisation code. Throws Exception ("TEF não inicializado.", "Transação Negada").
    std::function<std::string(int gerenciador, int documento, Currency valor)> EfetuaTEF;
    // The card-receipt dialog over the operation row being added (`linha`, in insert state).
    std::function<void(db::ClientDataSet& linha)> DadosCartao;
    // The card-brand dialog of operation `operacao`: the brand row chosen, its brand and the card
    // instalments; ID 0 when none was chosen.
    std::function<TBandeiraEscolhida(int operacao)> EscolheBandeira;
    // The PIX data module charges are made through (null: no charge is made) and the charge
    // record (null: the program's one, DadosPIX).
    TDMPSP* PSP = nullptr;
    TDadosPIX* Dados = nullptr;
    // The PIX key search when the company has several active accounts: true when one was picked,
    // with its IDBANCO_PIX and PSP in the record.
    std::function<bool(TDadosPIX& dados)> EscolheContaPix;
    // The QR screen over the charge in the record, shown modally; it sets PIX_CANCELADO when the
    // charge is given up or runs out.
    std::function<void(TDadosPIX& dados)> MostraQRCode;
    // Today for the due dates (empty: the clock).
    std::function<TDateTime()> Hoje;
  };
  TPagamentos Pagamentos;
  // What the operations page shows besides the operation list and edValorOP (Tela.Totais).
  struct TTelaPagamentos {
    bool gbParcelasVisivel = false;
    int cbParcelas = 0;                  // the plan combo's key (PLANOVENDA.ID, 0 none)
    std::string edTroco = "0,00";
    // The kind totals: dbedDinheiro, dbedPrazo, dbedDebito, dbedCredito, dbedCorrente.
    std::string dbedDinheiro = "0,00", dbedPrazo = "0,00", dbedDebito = "0,00", dbedCredito = "0,00",
                dbedCorrente = "0,00";
    // The due-date picker over the instalment grid: shown, its date, and the row (1-based) and
    // grid column it stands over.
    bool PickerVisivel = false;
    TDateTime PickerData{};
    int PickerLinha = 0, PickerColuna = 0;
  };
  TTelaPagamentos TelaPagamentos;
  // The operations page: the packages priced, the credit offer, the focus on the operation list
  // (else the amount); without a term part no instalment and the group hidden; the picker hidden.
  virtual void AbreOperacao();
  // The chosen operation of the list (dblbOperacoes): fdqOperacao moves to its row. False, with no
  // choice, when the CFOP does not offer it.
  bool SelecionaOperacao(int codigo);
  // Adds a payment row for the chosen operation and the amount of edValorOP, once ValidaOperacao
  // accepts them: the automatic discount and surcharge, the bank account, the model the operation
  // forces, the credit rows, card payment and brand, cheque amount and PIX charge; then the kind
  // totals and instalments, and the amount still uncovered. A card failure is shown and the row is
  // not posted; a PIX charge given up removes its row.
  void AdicionaOperacao();
  // Applies the chosen operation's automatic discount (the products discount) and surcharge (other
  // charges) to `Valor`; edValorOP then shows what is left to pay through it.
  void CalculaValoresOperacao(Currency Valor);
  // The removal button: the current payment row deleted with its cheque amount, the document's
  // discount and surcharge cleared, the totals, kind totals and instalments again.
  void RemoveOperacao();
  // Totals the payment rows by kind into the header and rebuilds the instalments (kept for a
  // billed pre-sale that has them).
  virtual void AbrePrazo();
  // The instalments of the plan in the combo over the term value: equal parts to the centavo with
  // the remainder on the last, due dates by interval or on the plan's day (cut to the month's last
  // day). A plan whose intervals do not fit is shown and leaves no instalment.
  void CriaParcelas();
  // A plan picked in the combo (cbParcelas).
  void cbParcelasClick(int plano);
  // The plans the term operation offers (PLANOVENDA rows).
  db::ClientDataSet& fdqPlanoVenda() const;
  // The instalment grid: a double click on row `linha` (1-based) in column `coluna` of field
  // `campo` (the picker over VENCIMENTO); Enter in it; leaving it (later instalments share the
  // rest of an edited value); a date chosen in the picker; a key that would append a row.
  void dbgFaturasDblClick(int linha, int coluna, const std::string& campo);
  void dbgFaturasKeyPress(const std::string& campo);
  void dbgFaturasExit();
  void DateTimePicker1Change(TDateTime data);
  void dbgFaturasKeyDown();
  // The offer of the customer's credit and loyalty balances on an exit document, booked as
  // payment rows of at most the document's total, loyalty first; the instalments are made again
  // only when a balance row changed, so that due dates changed by hand survive a return to the page.
  virtual void ValidaCreditos();
  // Whether the amount of edValorOP may be added for the chosen operation: above 0, within the
  // operation's percentage of the total, with something left to pay. Works out the change first.
  bool ValidaOperacao();
  // The change of the amount typed over what is uncovered (edTroco, VALOROUTROS_SOMADO).
  void CalculaTroco();

protected:
  // The charge record PIX rows go through (Pagamentos.Dados, else the program's).
  TDadosPIX& DadosDoPix() const;
  // The PIX charge of a new row of `valor` (its payer, the account's static or dynamic charge and
  // the QR screen): true when a QR code was shown.
  bool CobraPix(Currency valor);
  bool TemLinhaOperacao(const std::string& sql, int operacao) const;
  // The balance rows: what the loyalty row and the credit row take of the document's total
  // (loyalty first, together never above the total), and the row of `operacao` set to `valor` or
  // appended, the list then moved to the main sale operation (else its first); true when a row
  // changed.
  Currency ValorSaldoFidelidade() const;
  Currency ValorSaldoCredito() const;
  bool LancaSaldo(int operacao, Currency valor);
  // The statement the plans were last read with, and its one parameter.
  std::string m_sqlPlanos, m_parametroPlanos;
  int m_valorPlanos = 0;

protected:
  db::Connection& Conexao() const;
  db::Transaction* Transacao() const;
  db::ClientDataSet* Config() const;
  int ConfigInt(const char* coluna) const;
  std::string ConfigStr(const char* coluna) const;
  int UsuarioInt(const char* coluna) const;
  // True while cdsNF is being edited or inserted.
  bool EditandoNF() const;
  // Shows ERR_OTHER `texto` with `titulo` and the failure's text as details.
  void Falha(const std::string& texto, const std::string& titulo, const std::exception& e);
  int Mostra(eMSG tipo, const std::string& texto, const std::string& titulo = {}, const std::string& detalhes = {});
  void Pagina(const std::string& painel, const std::string& foco = {});
  // The model default of the set-up (NFE_MODELOPADRAOG or "55") and the return kinds' models.
  std::string ModeloPadrao() const;
  void AplicaModeloDevolucao();
  // Moves fdqModelo / fdqCFOP to the row of the key shown; false when the key is not in the list.
  bool PosicionaModelo();
  bool PosicionaCFOP();
  void MarcaTransmissao();
  void ModeloComServicos(const std::string& modelo);
  bool PrimeiroModeloComServicos();
  void CaptionsReferenciados(const std::string& cfop);
  void AutomaticasObservacao();
  void PessoaPadrao(const char* nome);
  // One mode routine inside its guard: the kind `tipo` into the header, the titles and labels,
  // what the kind does of its own (`proprio`), the automatic observations (not for a third party's
  // entry), the products page and, for a new document, the person.
  void Modo(const char* tipo, const char* titulo, const char* data1, const char* pessoa, const char* cfop,
            const std::function<void()>& proprio);
  void ModoDevolucao();
  void EscondeMenusDeVenda();
  // The customer's credit-limit check, and on an exit invoice his debt check (shown, not thrown).
  // A package product's components launched as rows, each `pacote`'s quantity times the typed one.
  void LancaPacote(int pacote);
  void VerificaLimite();
  void VerificaDebitos();
  void LeUsuario();
  // The operation's payment operations, every item taxed again and the totals, and the payments
  // typed so far dropped: what a change of the party or of the operation asks.
  void RetributaDocumento();
  // The CEST of the current item (one of the product, else the NCM's through the chooser); a
  // substituted item (`cstICMS` 10, 30, 60, 70 or 500) without one stops off the paper model "02".
  // Throws EConvertError for a code that is no whole number.
  void CESTItem(const TProdutoItemNF& produto, const std::string& cstICMS);

private:
  TNFContexto m_ctx;
  std::unique_ptr<db::ClientDataSet> m_etiquetas;
  std::unique_ptr<db::ClientDataSet> m_usuario;   // the logged user's USUARIOS row
  int m_chaveItem = 0;
  // Recording.
  bool m_gravando = false;
  std::unique_ptr<TFDConnectionMorv> m_conexaoGravacao;
  TFDConnectionMorv& ConexaoGravacao();
  void GravaDocumento();
  void GravaItens(TFDConnectionMorv& c, int idnf);
  void GravaReservas(TFDConnectionMorv& c, int idnf);
  void AtualizaDavFaturado(TFDConnectionMorv& c, bool produtos);
  void GravaPagamentos(TFDConnectionMorv& c, int idnf);
  void GravaFilhos(TFDConnectionMorv& c, int idnf);
  void EntregaDocumentoEletronico(int idnf);
  void Fase(const char* nome);
  Currency m_comissaoItens;
  // The taxes kept current: the inputs of the last pass that changed nothing, and what it left.
  struct TTributosCorrentes {
    std::string Entradas;
    std::array<Currency, 6> Variavel{};  // TOTALNF, DESCONTO, VALORFRETE, VALORFORA, VALOROUTROS, VALORACRESCIMO
    std::string UFOUTRA;
    bool CONSUMIDOR = false;
    bool Exportacao = false;  // Tela.Botoes["btnExportacao"]
  };
  std::optional<TTributosCorrentes> m_tributos;
  // Everything a pass reads, with every column of every item, as one text.
  std::string EntradasTributos();
  void GuardaTributosCorrentes(std::string entradas);
  // Payment operations and instalments.
  mutable std::unique_ptr<db::ClientDataSet> m_planos;
};
