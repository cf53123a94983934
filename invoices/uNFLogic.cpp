#include "invoices/uNFLogic.h"

#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"
#include "core/documents/uImpressaoDocumento.h"
#include "core/documents/uPadroesEmpresa.h"
#include "core/payments/uRotinasPIX.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <utility>

const std::vector<std::string> kBotoesPaginas = {
    "btnProdutos", "btnServicos",  "btnOperacoes", "btnObservacoes", "btnCarga",    "btnReferenciados",
    "btnExportacao", "btnOutras", "btnCustos",    "btnImpostos",    "btnEntrega", "btnPET"};

const std::vector<std::string> kMenusNF = {"CADASTROS1", "Financeiro1", "DEVOLVERDOC1", "N8",       "RETIRADAS1",
                                           "OPESNF1",    "ImportarXML1", "FATURARDAV1", "RESERVAS1"};

namespace {

constexpr std::array<std::pair<TTipoDocumento, const char*>, 7> kNomesTipo = {{
    {TTipoDocumento::tdEntradaPropria, "tdEntradaPropria"},
    {TTipoDocumento::tdEntradaTerceiros, "tdEntradaTerceiros"},
    {TTipoDocumento::tdSaida, "tdSaida"},
    {TTipoDocumento::tdDevolucaoEntrada, "tdDevolucaoEntrada"},
    {TTipoDocumento::tdDevolucaoSaida, "tdDevolucaoSaida"},
    {TTipoDocumento::tdDavSaida, "tdDavSaida"},
    {TTipoDocumento::tdDavEntrada, "tdDavEntrada"},
}};

constexpr std::array<std::pair<TEvento, const char*>, 4> kNomesEvento{{
    {TEvento::tNovo, "tNovo"},
    {TEvento::tAltera, "tAltera"},
    {TEvento::tFatura, "tFatura"},
    {TEvento::tClone, "tClone"},
}};

Currency AcimaDeZero(db::ClientDataSet& cds, const char* campo)
{
  const Currency v = ValorCampo(cds, campo);
  return v > Currency() ? v : Currency();
}

} // namespace

Currency ValorCampo(db::ClientDataSet& cds, const char* campo)
{
  db::TClientField* f = cds.FindField(campo);
  return f == nullptr || f->IsNull() ? Currency() : f->AsCurrency();
}

const char* NomeTipoDocumento(TTipoDocumento tipo) noexcept
{
  for (const auto& [t, nome] : kNomesTipo)
    if (t == tipo)
      return nome;
  return "?";
}

std::optional<TTipoDocumento> TipoDocumentoDoNome(const std::string& nome) noexcept
{
  for (const auto& [t, n] : kNomesTipo)
    if (nome == n)
      return t;
  return std::nullopt;
}

std::optional<TEvento> EventoDoNome(const std::string& nome) noexcept
{
  for (const auto& [e, n] : kNomesEvento)
    if (nome == n)
      return e;
  return std::nullopt;
}

bool TeclaNumericaAceita(int codigo) noexcept
{
  return codigo == 8 || codigo == 44 || (codigo >= '0' && codigo <= '9');
}

bool TeclaDigitoAceita(int codigo) noexcept
{
  return codigo == 8 || (codigo >= '0' && codigo <= '9');
}

TfrmNFLogic::TfrmNFLogic(TNFContexto contexto) : m_ctx(std::move(contexto))
{
  if (m_ctx.dm == nullptr || m_ctx.Config == nullptr || m_ctx.DataSets == nullptr || *m_ctx.DataSets == nullptr ||
      m_ctx.Mensagem == nullptr)
    throw Exception("A tela de documentos precisa da conexão, da configuração, dos dados e das mensagens");
  // FormCreate.
  m_etiquetas = std::make_unique<db::ClientDataSet>();
  m_etiquetas->CreateDataSet({{"DOCUMENTO", db::TFieldType::ftInteger},
                              {"NOMEPESSOA", db::TFieldType::ftString, 100},
                              {"CIDADE", db::TFieldType::ftString, 100},
                              {"ESTADO", db::TFieldType::ftString, 2},
                              {"CEP", db::TFieldType::ftString, 10},
                              {"CONTATO", db::TFieldType::ftString, 100},
                              {"VOLUME", db::TFieldType::ftInteger}});
  m_usuario = std::make_unique<db::ClientDataSet>();
  Variavel.PERGUNTA = true;
  Variavel.VARIOSENTER = true;
  varFaturaDav = TFaturaDav::tFatNenhum;
  for (const std::string& b : kBotoesPaginas)
    Tela.Botoes[b] = false;
  for (const std::string& m : kMenusNF)
    Tela.Menus[m] = true;
}

TfrmNFLogic::~TfrmNFLogic() = default;

TdmDataSets& TfrmNFLogic::dmDataSets() const
{
  return **m_ctx.DataSets;
}

db::Connection& TfrmNFLogic::Conexao() const
{
  return m_ctx.dm->FDConnection1;
}

db::Transaction* TfrmNFLogic::Transacao() const
{
  return m_ctx.dm->FDTransaction1.Active() ? &m_ctx.dm->FDTransaction1 : nullptr;
}

db::ClientDataSet* TfrmNFLogic::Config() const
{
  return &m_ctx.Config->fdqConfig;
}

int TfrmNFLogic::ConfigInt(const char* coluna) const
{
  return ConfigInteiro(Config(), coluna);
}

std::string TfrmNFLogic::ConfigStr(const char* coluna) const
{
  return Trim(ConfigTexto(Config(), coluna));
}

int TfrmNFLogic::UsuarioInt(const char* coluna) const
{
  return ConfigInteiro(m_usuario.get(), coluna);
}

void TfrmNFLogic::LeUsuario()
{
  TdmDataSets::AbreConsulta(*m_usuario, Conexao(), Transacao(), "SELECT * FROM USUARIOS WHERE CODIGO = :CODIGO",
                            {{"CODIGO", Variant(m_ctx.User)}});
}

bool TfrmNFLogic::EditandoNF() const
{
  const db::TDataSetState s = dmDataSets().cdsNF.State();
  return s == db::TDataSetState::dsEdit || s == db::TDataSetState::dsInsert;
}

int TfrmNFLogic::Mostra(eMSG tipo, const std::string& texto, const std::string& titulo, const std::string& detalhes)
{
  return m_ctx.Mensagem->MostraMensagem(tipo, texto, titulo, detalhes);
}

void TfrmNFLogic::Falha(const std::string& texto, const std::string& titulo, const std::exception& e)
{
  Mostra(eMSG::ERR_OTHER, texto, titulo, e.what());
}

void TfrmNFLogic::Pagina(const std::string& painel, const std::string& foco)
{
  Tela.Pagina = painel;
  Tela.Foco = foco;
}

// --- Opening -------------------------------------------------------------------------------------

void TfrmNFLogic::FormShow()
{
  if (ConfigInteiro(&m_ctx.Config->fdqEmissorEletronico, "EXIBEMENSAGEMPENDENCIAXMNAVENDA") == 1) {
    const int dias = ConfigInt("NFE_DIASGERENCIADOR");
    const TDocumentosPendentes p = m_ctx.DocumentosPendentes
                                       ? m_ctx.DocumentosPendentes(dias)
                                       : VerificaDocumentosPendentes(*m_ctx.dm, m_ctx.Empresa, dias, true, Now());
    if (m_ctx.Pendentes != nullptr)
      *m_ctx.Pendentes = p;
    if (p.NFe)
      Mostra(eMSG::MSG_CLICKYES, "Existem NFEs/NFCEs com pendências.\r\nClique em SIM, para iniciar a tela de vendas!",
             "Pendências!");
  }
  Variavel.ADDSERVICO = false;
  Mostra(eMSG::MSG_WAIT, "Abrindo tela de documentos", "CARREGANDO");
  AbreTela(1);
  MontaTela();
  if (Evento == TEvento::tAltera || Evento == TEvento::tFatura || Evento == TEvento::tClone)
    AbreTela(0);
  if (m_ctx.FechaMensagem)
    m_ctx.FechaMensagem();
}

void TfrmNFLogic::AbreTela(int PrimeiraAbertura)
{
  BuscaConsultas();
  if (!TelaPadrao())
    return;
  BuscaCFOP();
  BuscaOperacao();
  if (PrimeiraAbertura == 1) {
    BuscaModelo();
    BuscaNumero(0);
  }
  RecalculaTributos();
  varSaldoCredito = Currency();
  varSaldoFidelidade = Currency();
  UtilizaSaldoCredito = UtilizaSaldoFidelidade = MantemItemNoDav = PerguntouMantemItemNoDav = false;
  // The removed-items log belongs to the document being started.
  if (db::ClientDataSet* log = m_ctx.LogItensNF; log && log->Active())
    while (!log->IsEmpty()) {
      log->First();
      log->Delete();
    }
  if (Evento == TEvento::tNovo)
    Variavel.JaEntrouNaObs = false;
  Variavel.PIX = false;
  // A charge belongs to the document it was made for: the next one starts without any.
  DadosDoPix().Clear();
  try {
    dmDataSets().Esvazia(dmDataSets().cdsCadPix, Conexao(), Transacao());
  } catch (const std::exception& e) {
    Falha("Não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", e);
  }
  ModoDoTipo();
  Tela.LocacaoVisivel = ConfigInt("NF_LOCACAO") == 1;
  if (Tela.LocacaoVisivel && (Evento == TEvento::tNovo || Evento == TEvento::tClone)) {
    Tela.IniLocacao = Now();
    Tela.FimLocacao = IncDay(Tela.IniLocacao, ConfigInt("DAV_DIASLOCACAO"));
    db::TClientField* locacao = dmDataSets().fdqModelo.Active() ? dmDataSets().fdqModelo.FindField("LOCACAO") : nullptr;
    Tela.Locacao = locacao != nullptr && !dmDataSets().fdqModelo.IsEmpty() && !locacao->IsNull() &&
                   locacao->AsInteger() == 1;
  }
  ValorAltera = ValorCampo(dmDataSets().cdsNF, "VALORTOTAL");
  CalculaTotalNF();
  CarregaCampos();
}

void TfrmNFLogic::BuscaConsultas()
{
  try {
    TdmDataSets& d = dmDataSets();
    d.Esvazia(d.cdsDescontoPacote, Conexao(), Transacao());
    if (Evento == TEvento::tNovo) {
      Tela.TagRetira = 1;
      for (db::ClientDataSet* cds : {&d.cdsProdutosNF, &d.cdsNFDev, &d.cdsServicosNF, &d.cdsOperacaoNF, &d.cdsFaturaNF,
                                     &d.cdsAdicaoNF, &d.cdsAdicaoItensNF, &d.cdsPRODUTO_RESERVA, &d.cdsCadReserva,
                                     &d.cdsCadReservaItens, &d.cdsBaseadaSelecionada})
        d.Esvazia(*cds, Conexao(), Transacao());
      if (ConfigInt("PETSHOP") == 1)
        d.Esvazia(d.cdsNF_ANIMAL, Conexao(), Transacao());
    }
    auto veiculos = [&] {
      TdmDataSets::AbreConsultaMantida(d.fdqNFVeiculo, Conexao(), Transacao(),
                                "SELECT V.*, (V.PLACA || ' - ' || V.DESCRICAO) AS PLDESCR FROM CTE_VEICULOS V "
                                "WHERE V.IDPROPRIETARIO = :PARAM",
                                {{"PARAM", Variant(0)}});
    };
    if (Evento != TEvento::tFatura)
      veiculos();
    switch (TipoDocumento) {
    case TTipoDocumento::tdEntradaTerceiros:
      for (db::ClientDataSet* cds : {&d.cdsCustosListado, &d.cdsGravaCusto, &d.cdsCustos})
        d.Esvazia(*cds, Conexao(), Transacao());
      d.Esvazia(d.cdsEnergiaNF, Conexao(), Transacao());
      d.cdsEnergiaNF.Append();
      break;
    case TTipoDocumento::tdSaida:
      TdmDataSets::AbreConsultaMantida(d.fdqOPServico, Conexao(), Transacao(),
                                "SELECT * FROM PESSOAS P WHERE P.OPSERVICO = 1 AND P.ATIVO = 1");
      break;
    default:
      break;
    }
  } catch (const std::exception& e) {
    Falha("Não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", e);
  }
}

bool TfrmNFLogic::TelaPadrao()
{
  try {
    if (m_ctx.dm->FDTransaction1.Active())
      m_ctx.dm->Commit();
    TdmDataSets& d = dmDataSets();
    if (Evento == TEvento::tNovo) {
      d.Esvazia(d.cdsNF, Conexao(), Transacao());
      d.cdsNF.Append();
      // The totals and the volumes of a new document start at zero, as the screen shows them.
      for (const char* campo : {"VALORPRODUTO", "VALORSERVICO", "VALORTOTAL", "VALORDESCONTO", "VALORACRESCIMO",
                                "VALOROUTROS", "VALORFORA", "VALORFRETE", "QUANTIDADEVOLUME", "PESOLVOLUME",
                                "PESOBVOLUME"})
        if (db::TClientField* f = d.cdsNF.FindField(campo))
          f->AsCurrency(Currency());
      // The company it is issued by, which the recording writes anyway: the items are taxed for it
      // as they are entered.
      if (db::TClientField* f = d.cdsNF.FindField("EMPRESA"))
        f->AsInteger(m_ctx.Empresa);
    } else {
      CarregaCampos();
    }
    ZeraVariavel();
    // The places of delivery and pick-up start empty for every document.
    Tela.LocalEntrega = Tela.LocalRetirada = {};
    Tela.CidadeEntrega = Tela.IDCidadeEntrega = Tela.CidadeRetirada = Tela.IDCidadeRetirada = "";
    PrecoVista.Perguntou = false;
    PrecoVista.PrecoVista = true;
    if (TipoDocumento != TTipoDocumento::tdEntradaTerceiros)
      Tela.DataEmissaoEditavel = ConfigInt("NFE_MUDADATAEMISSAO") == 1;
    const bool novoOuCopia = Evento != TEvento::tAltera;
    if (novoOuCopia && EditandoNF()) {
      const TDateTime agora = m_ctx.dm->DataHoraServidor();
      d.cdsNF.FieldByName("DATAENTRADA").AsDateTime(DateOf(agora));
      d.cdsNF.FieldByName("DATAEMISSAO").AsDateTime(DateOf(agora));
      d.cdsNF.FieldByName("HORASAIDA").AsDateTime(TimeOf(agora));
    }
    if (novoOuCopia)
      Tela.EntregaFutura = 1;
    Tela.Desconto = ConfigInt("NF_DESCITEMRS");
    if (novoOuCopia) {
      if (!Variavel.ADDSERVICO)
        DefineModelo(ModeloPadrao());
      if (Evento != TEvento::tFatura)
        Tela.Frete = ConfigInt("NFE_TIPOFRETESEM");
      if (Evento == TEvento::tNovo)
        AplicaModeloDevolucao();
    }
    Tela.labelNRE = "Documento";
    Tela.TituloColunaDocumento = "Documentos";
    Tela.SomaICMSVisivel = false;
    return true;
  } catch (const std::exception& e) {
    Falha("Não foi possível enviar a solicitação! #ERRO NA TELA PADRÃO#", "DOCUMENTOS", e);
    RecriaDataSets();
    return false;
  }
}

void TfrmNFLogic::ZeraVariavel()
{
  db::ClientDataSet& nf = dmDataSets().cdsNF;
  nf::TVariavel& v = Variavel;
  v.NUMEROPEDIDO.clear();
  v.NOMEAGRUPADOR.clear();
  v.ITEMPEDIDO = "1";
  v.EDICAO = v.ALTERA = v.FATURA = v.MENSAGEM = v.NAODESCRICAOPROD = v.IMPORTAXML = v.CANCELADA = v.VALIDADO = v.CC =
      v.CONTROLE = v.OUTROS = v.MULTIOPOK = v.ADDMULTI = false;
  v.ATUALIZAESTOQUE = true;
  v.IDPESSOA = v.IDAGRUPADORES = v.ORDEMPRODUTO = v.ORDEMSERVICO = 0;
  v.ADDMULTIVALOR = Currency();
  v.TOTALNF = ValorCampo(nf, "VALORPRODUTO") + ValorCampo(nf, "VALORSERVICO");
  v.DESCONTO = AcimaDeZero(nf, "VALORDESCONTOS_NF");
  v.VALOROUTROS = AcimaDeZero(nf, "VALOROUTROS");
  v.VALORFRETE = AcimaDeZero(nf, "VALORFRETE");
  v.VALORFORA = AcimaDeZero(nf, "VALORFORA");
  v.VALORACRESCIMO = AcimaDeZero(nf, "VALORACRESCIMO");
  if (ValorCampo(nf, "VALORPRAZO") <= Currency())
    v.PRAZO = false;
  if (Evento == TEvento::tAltera)
    v.IDNF = IDDocumentoOrigem;
  else if (Evento == TEvento::tNovo || Evento == TEvento::tFatura)
    v.IDNF = 0;
  if (Evento == TEvento::tNovo || Evento == TEvento::tFatura) {
    v.CHEQUE = false;
    v.VALORCHEQUE = Currency();
  }
}

// --- Pages and keys ------------------------------------------------------------------------------

void TfrmNFLogic::AbreProduto()
{
  if (!Tela.Botoes["btnProdutos"]) {
    Pagina("pnprodutos");
    return;
  }
  Pagina("pnprodutos", "dbedCodigoProduto");
  Tela.LegendaProdutos = "SELECIONE UM PRODUTO";
  Tela.CodigoProduto.clear();
  Tela.DescricaoProduto.clear();
  Tela.QntProduto = "1,00";
  Tela.UndProduto = Tela.ValorTotalProduto = Tela.DescontoProduto = Tela.Peso = "0,00";
  Tela.Estoque = "Estoque: 0,00";
}

void TfrmNFLogic::AbreObservacao()
{
  Pagina("pnObservacoes", "dbmmObs");
}

void TfrmNFLogic::AbreCarga()
{
  Pagina("pnCarga", "dbmmLocalEntrega");
}

void TfrmNFLogic::AbreReferenciado()
{
  Pagina("pnReferenciados", "edChaveDEV");
}

void TfrmNFLogic::AbreExportacao()
{
  Pagina("pnExportacao", "dbmmLocalEntregaExport");
}

void TfrmNFLogic::AbreImpostos()
{
  if (Tela.Botoes["btnImpostos"])
    Pagina("pnImpostos");
}

void TfrmNFLogic::AbreOutras()
{
  Pagina("pnOutros", "dbedOutrosValores");
}

void TfrmNFLogic::AbreCustos()
{
  Pagina("pnCustos");
}

void TfrmNFLogic::AbreEntrega()
{
  Pagina("pnEntrega", "edCPFCNPJEntrega");
}

void TfrmNFLogic::AbrePET(bool MostraPainel)
{
  if (MostraPainel)
    Pagina("pnPET");
}

bool TfrmNFLogic::TeclaPagina(int tecla)
{
  switch (tecla) {
  case 1: AbreServico(); return true;
  case 2: AbreProduto(); return true;
  case 4: AbreOperacao(); return true;
  case 5: AbreObservacao(); return true;
  case 6: AbreCarga(); return true;
  case 7: AbreReferenciado(); return true;
  case 8: AbreExportacao(); return true;
  case 9: AbreImpostos(); return true;
  case 10: AbreOutras(); return true;
  case 11:
    if (TipoDocumento == TTipoDocumento::tdEntradaTerceiros)
      AbreCustos();
    else
      AbreEntrega();
    return true;
  default: return false;
  }
}

void TfrmNFLogic::TeclaParcelas(bool parcelasVisivel)
{
  AbreOperacao();
  if (parcelasVisivel)
    Tela.Foco = "cbParcelas";
}

void TfrmNFLogic::TeclaGrava()
{
  if (!Variavel.VARIOSENTER)
    return;
  Variavel.VARIOSENTER = false;
  try {
    GravaNF();
  } catch (...) {
    Variavel.VARIOSENTER = true;
    throw;
  }
  Variavel.VARIOSENTER = true;
}

// --- Leaving -------------------------------------------------------------------------------------

bool TfrmNFLogic::Esc()
{
  if (!EditandoNF())
    return false;
  if (ValorCampo(dmDataSets().cdsNF, "VALORTOTAL") > Currency() &&
      Mostra(eMSG::CONF_OTHER, "Deseja realmente sair da tela de nota fiscal?") != MsgSim)
    return false;
  RecriaDataSets();
  return true;
}

void TfrmNFLogic::Sair1Click()
{
  RecriaDataSets();
}

bool TfrmNFLogic::btnLimpaTelaClick()
{
  if (Mostra(eMSG::MSG_CONF, "Deseja realmente limpar os dados da tela ????") != MsgSim)
    return false;
  if (Evento == TEvento::tFatura)
    return true;
  AbreTela(1);
  return false;
}

bool TfrmNFLogic::FormClose()
{
  if (m_ctx.DataSets->get() != nullptr && dmDataSets().cdsNF.Active() && EditandoNF() &&
      ValorCampo(dmDataSets().cdsNF, "VALORTOTAL") != ValorAltera &&
      Mostra(eMSG::CONF_OTHER,
             "Existem produtos lançados que ainda não foram gravados, deseja realmente fechar a tela?") != MsgSim)
    return false;
  RecriaDataSets();
  return true;
}

void TfrmNFLogic::RecriaDataSets()
{
  if (OnRecria)
    OnRecria();
  std::unique_ptr<TdmDataSets>& holder = *m_ctx.DataSets;
  std::unique_ptr<TdmDataSets> novo = holder ? holder->NovoComoEste() : std::make_unique<TdmDataSets>();
  holder = std::move(novo);
  m_ctx.Config->CarregaConfigEmpresa(m_ctx.Empresa);
}

// --- Field handlers ------------------------------------------------------------------------------

void TfrmNFLogic::dbedSerieChange(const std::string& texto)
{
  Tela.SerieTexto = texto;
  if (!EditandoNF() || Evento == TEvento::tAltera)
    return;
  int n = -1;
  dmDataSets().cdsNF.FieldByName("SERIE").AsInteger(TryStrToInt(texto, n) ? n : -1);
}

void TfrmNFLogic::dbedDocumentoChange(const std::string& texto)
{
  Tela.DocumentoTexto = texto;
  if (!EditandoNF() || Evento == TEvento::tAltera)
    return;
  int n = -1;
  dmDataSets().cdsNF.FieldByName("DOCUMENTO").AsInteger(TryStrToInt(texto, n) ? n : -1);
}
