// The counter over the database: the opening's settings and cash register, the sale in memory, its
// clearing, the closing of the screen and the cash actions.

#include "sales/counter/uPDVLogic.h"

#include "sales/documents/uNumeracaoDocumento.h"

#include "core/payments/uCaixa.h"
#include "core/startup/uConnection.h"
#include "core/documents/uConsultasVenda.h"
#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/routines/uFuncoes.h"
#include "core/documents/uImpressaoDocumento.h"
#include "core/startup/uMorvConfig.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"

#include <filesystem>

namespace {

constexpr const char* kEmConstrucao = "Em construção";

// The counter's own connection, opened with the parameters of the central connection.
class TConexaoPDV : public TFDConnectionMorv {
public:
  explicit TConexaoPDV(const db::TConnectionParams& params) : TFDConnectionMorv(params, TFalhaCriacao::Geral) {}
};

// The columns of a new sale's row that the counter fills (those the table has).
void Campo(db::ClientDataSet& cds, const char* nome, const Variant& v) {
  if (db::TClientField* f = cds.FindField(nome)) f->SetValue(v);
}

Currency Valor(db::ClientDataSet& cds, const char* nome) {
  const db::TClientField* f = cds.Active() && !cds.IsEmpty() ? cds.FindField(nome) : nullptr;
  return !f || f->IsNull() ? Currency() : f->AsCurrency();
}

}  // namespace

TfrmPDVLogic::TfrmPDVLogic(TContextoPDV contexto) : m_ctx(std::move(contexto)) {}
TfrmPDVLogic::~TfrmPDVLogic() = default;

std::string TfrmPDVLogic::ArquivoConfig() const {
  return m_ctx.ArquivoConfig.empty() ? MorvConfigPath() : m_ctx.ArquivoConfig;
}

std::string TfrmPDVLogic::ArquivoVendaPDV() {
  return IncludeTrailingPathDelimiter(ExecutableDir()) + "VendaPDV.ini";
}

TFDConnectionMorv& TfrmPDVLogic::Conexao() {
  if (!m_conexao) throw Exception("O PDV não está aberto");
  return *m_conexao;
}

void TfrmPDVLogic::Mostra(eMSG tipo, const std::string& texto, const std::string& detalhes) {
  if (m_ctx.Mensagem) m_ctx.Mensagem->MostraMensagem(tipo, texto, {}, detalhes);
}

bool TfrmPDVLogic::Confirma(const std::string& texto) {
  return m_ctx.Mensagem && m_ctx.Mensagem->MostraMensagem(eMSG::CONF_OTHER, texto) == MsgSim;
}

bool TfrmPDVLogic::Permissao(int codigo, const std::string& pergunta) {
  return m_ctx.VerificaPermissaoEspecial && m_ctx.VerificaPermissaoEspecial(codigo, pergunta);
}

bool TfrmPDVLogic::AbreJanela(const std::string& classe, const TPresetsPDV& presets) {
  const std::optional<int> r = m_ctx.AbreForm ? m_ctx.AbreForm(classe, presets) : std::nullopt;
  if (r) return true;
  Mostra(eMSG::INF_OTHER, kEmConstrucao);
  if (m_ctx.Mensagem) m_ctx.Mensagem->GravaLog(kEmConstrucao, classe);
  return false;
}

void TfrmPDVLogic::Executa(const std::function<void()>& r, const std::string& nome) {
  if (r) {
    r();
    return;
  }
  Mostra(eMSG::INF_OTHER, kEmConstrucao);
  if (m_ctx.Mensagem) m_ctx.Mensagem->GravaLog(kEmConstrucao, nome);
}

void TfrmPDVLogic::FinalizaTEFSilencioso() noexcept {
  try {
    if (m_ctx.FinalizaTEF) m_ctx.FinalizaTEF();
  } catch (const std::exception& e) {
    if (m_ctx.Mensagem) m_ctx.Mensagem->GravaLog("FinalizaTEF", e.what());
  }
}

void TfrmPDVLogic::Preenche(db::ClientDataSet& cds, const std::string& sql) {
  TdmDataSets::AbreConsulta(cds, Conexao().FDConnection(), &Conexao().FDTransaction(), sql);
}

void TfrmPDVLogic::CriaMemoria() {
  using db::TFieldType;
  cdsComandas.CreateDataSet({{"IDCOMANDA", TFieldType::ftInteger}});
  cdsIDBaseada.CreateDataSet({{"IDNF", TFieldType::ftInteger}});
  cdsDescontoPacote.CreateDataSet({{"CODIGO", TFieldType::ftInteger}, {"QUANTIDADE", TFieldType::ftBCD, 0, 4}});
  cdsImprime.CreateDataSet({{"IDPRODUTO", TFieldType::ftInteger}, {"IDGRUPO", TFieldType::ftInteger},
                            {"IDNF", TFieldType::ftInteger}, {"IDORDEM", TFieldType::ftInteger},
                            {"DESCRICAO", TFieldType::ftString, 255}, {"OBS", TFieldType::ftString, 255},
                            {"IDVENDEDOR", TFieldType::ftInteger}, {"QUANTIDADE", TFieldType::ftBCD, 0, 4}});
  cdsFichas.CreateDataSet({{"CODIGO", TFieldType::ftInteger}, {"QUANTIDADE", TFieldType::ftBCD, 0, 4},
                           {"VLUNIT", TFieldType::ftBCD, 0, 4}, {"VLTOTAL", TFieldType::ftBCD, 0, 4},
                           {"VLDESC", TFieldType::ftBCD, 0, 4}});
}

void TfrmPDVLogic::AbreTela() {
  if (!m_ctx.dm) throw Exception("O PDV precisa da conexão do programa");
  m_conexao = std::make_unique<TConexaoPDV>(m_ctx.dm->ParametrosTrabalho());
  Conexao().StartTransaction();
  m_tela.edResumo = "Iniciando PDV, aguarde...";
  PesquisaAoDigitar = true;

  // The company's settings, then the terminal's (DELAYPESQUISA falls back on TIMER_NF).
  db::ClientDataSet config;
  TdmDataSets::AbreConsulta(config, Conexao().FDConnection(), &Conexao().FDTransaction(),
                            "SELECT * FROM CONFIG WHERE IDEMPRESA = :E", {{"E", Variant(m_ctx.Empresa)}});
  m_config = LeConfig(config);
  m_itens = LeConfigItens(config);
  TdmDataSets::AbreConsulta(config, Conexao().FDConnection(), &Conexao().FDTransaction(),
                            "SELECT FIRST 1 * FROM CONFIG_EMISSORELETRONICO WHERE EMPRESA = :E ORDER BY CODIGO",
                            {{"E", Variant(m_ctx.Empresa)}});
  m_config = LeConfig(config, m_config);
  m_terminal = LeConfigTerminal(TMemIniFile(ArquivoConfig()), m_config.TIMER_NF);
  m_dmConfig = std::make_unique<TDMConfig>(*m_ctx.dm);
  m_dmConfig->CarregaConfigEmpresa(m_ctx.Empresa);

  // The user's open cash register.
  db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());
  q.SQL("SELECT * FROM CAIXAMOVIMENTO WHERE IDCAIXA = :PARAM AND DATAFECHAMENTO IS NULL");
  q.ParamByName("PARAM").AsInteger(m_ctx.User);
  q.Open();
  if (!q.Eof()) {
    IDCaixa = q.FieldByName("ID").AsInteger();
    m_tela.lbUsuario = "Caixa N.: " + std::to_string(IDCaixa) + " - Operador: " + m_ctx.NomeUsuario +
                       " - Data: " + FormatDateTime("dd/mm/yyyy", q.FieldByName("DATAABERTURA").AsDateTime()) +
                       " Hora: " + FormatDateTime("hh:nn:ss", q.FieldByName("HORAABERTURA").AsDateTime()) + "  ";
    m_tela.lbFechaCaixa = true;
  } else {
    IDCaixa = 0;
    m_tela.lbUsuario = m_ctx.Usuario + "   ";
    m_tela.lbFechaCaixa = false;
  }
  q.Close();

  q.SQL("SELECT PERMITEPRODUTOCONTROLE FROM USUARIOS WHERE CODIGO = :U");
  q.ParamByName("U").AsInteger(m_ctx.User);
  q.Open();
  m_permiteProdutoControle = !q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
  q.Close();

  // The models the model box offers, the counter's CFOP and its operations, and the CFOP's purpose.
  BuscaModelo(0);
  BuscaOperacao();
  q.SQL("SELECT FIRST 1 FINALIDADE_NFE FROM CFOP WHERE CFOP = '5102' AND ATIVO = 1 AND "
        "(IDEMPRESA = :E OR IDEMPRESA IS NULL) ORDER BY CODIGO");
  q.ParamByName("E").AsInteger(m_ctx.Empresa);
  q.Open();
  m_finalidade = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
  q.Close();
  Conexao().Commit();
  Conexao().StartTransaction();
  CriaMemoria();
}

bool TfrmPDVLogic::HaPendencias() {
  if (m_config.EXIBEMENSAGEMPENDENCIAXMNAVENDA != 1) return false;
  return VerificaDocumentosPendentes(*m_ctx.dm, m_ctx.Empresa, m_config.NFE_DIASGERENCIADOR, true, Now()).NFe;
}

bool TfrmPDVLogic::VendaVazia() const {
  auto& itens = const_cast<db::ClientDataSet&>(cdsProdutosNF);
  return !itens.Active() || itens.IsEmpty();
}

bool TfrmPDVLogic::PodeReabrir() const {
  auto& nf = const_cast<db::ClientDataSet&>(cdsNF);
  return Valor(nf, "VALORTOTAL") == Currency();
}

void TfrmPDVLogic::EscreveAberturaCupom(bool abertura) {
  m_tela.LogoVisivel = abertura;
  if (abertura) {
    m_tela.FonteCabecalho = m_config.PDV_TELACABECALHO;
    m_tela.FonteCupom = m_config.FONTE_CUPOM;
  }
}

void TfrmPDVLogic::BuscaConfiguracoes() {
  m_tela.Modelo = !m_config.NFE_MODELOPADRAO.empty() ? m_config.NFE_MODELOPADRAO : "55";
  const int vendedor = cdsNF.FindField("IDVENDEDOR") && !cdsNF.FieldByName("IDVENDEDOR").IsNull()
                           ? cdsNF.FieldByName("IDVENDEDOR").AsInteger() : 0;
  Campo(cdsNF, "IDVENDEDOR", Variant(m_config.G_PREENCHEVENDEDOR == 1 && vendedor <= 0 ? m_ctx.IDFuncionario : 0));
  if (m_config.NFE_OBSPERSONALEDITAVEL == 1 && !m_config.MSG_NOTAFISCAL.empty()) {
    const db::TClientField* obs = cdsNF.FindField("OBSERVACAO");
    Campo(cdsNF, "OBSERVACAO", Variant((obs && !obs->IsNull() ? obs->AsString() : std::string()) + m_config.MSG_NOTAFISCAL));
  }
  const int principal = m_ctx.IDCaixaPrincipal ? m_ctx.IDCaixaPrincipal() : 0;
  int caixa = principal;
  if (m_ctx.VENDAEMCAIXA == 1) caixa = RetornaIDCaixa(*m_ctx.dm, TSessaoCaixa{principal, 1, {}});
  Campo(cdsNF, "IDCAIXA", Variant(caixa));
}

void TfrmPDVLogic::BuscaNumero() {
  m_tela.lbDocumento.clear();
  if (!fdqModelo.Active() || fdqModelo.IsEmpty()) return;
  const std::optional<TNumeroModelo> n =
      ::BuscaNumero(Conexao(), m_tela.Modelo, m_ctx.Empresa, fdqModelo.FieldByName("CODIGO").AsInteger());
  if (n) m_tela.lbDocumento = std::to_string(n->Documento);
}

void TfrmPDVLogic::ProximoModelo() {
  if (!fdqModelo.Active() || fdqModelo.IsEmpty()) return;
  varModelo = m_tela.Modelo;
  fdqModelo.Next();
  if (fdqModelo.Eof()) fdqModelo.First();
  m_tela.Modelo = fdqModelo.FieldByName("MODELO").AsString();
  BuscaNumero();
}

void TfrmPDVLogic::NovaVendaPassos() {
  m_terminal.BalancaAtiva = TMemIniFile(ArquivoConfig()).ReadInteger("BALANCA", "Ativa", 1) == 1;
  m_fechando = false;
  FechandoVenda = CupomAberto = Cancela = DigitaValor = varFinalizandoVenda = false;
  LogItensIDs.clear();
  TemOutrasCaixa = false;
  PagaCouvert = m_config.PDV_UTILIZACOUVERT == 1;
  PagaTaxas = m_config.G_UTILIZATAXA == 1;
  m_tela.edResumo = "CAIXA LIBERADO";
  Conexao().Commit();
  Conexao().StartTransaction();
  varSaldoCredito = varSaldoUsadoCredito = varSaldoFidelidade = varSaldoUsadoFidelidade = Currency();
  UtilizaSaldoCredito = UtilizaSaldoFidelidade = TemOPAcrescimo = TemLista = TemListaItem = false;
  // Each sale starts on the cash price.
  PrecoVista = {};
  m_tela.PRECOAVISTA1 = false;
  m_tela.PRECOAPRAZO1 = true;
  PedeSenha = true;
  m_liberacoes = {};
  EscreveAberturaCupom(true);

  // The sale's datasets, empty, over their tables; the document row is a new unsaved one.
  Preenche(cdsOperacaoNF, "SELECT * FROM NF_OPERACOES WHERE IDNF = -1");
  Preenche(cdsNFProdutoControle, "SELECT * FROM NF_PRODUTO_CONTROLE WHERE IDNF = -1");
  CriaMemoria();
  Preenche(cdsNF, "SELECT * FROM NF WHERE CODIGO = -1");
  cdsNF.Insert();
  BuscaConfiguracoes();
  if (m_ctx.USER_MODELOPADRAO > 0 && fdqModelo.Active() &&
      fdqModelo.Locate("CODIGO", {Variant(m_ctx.USER_MODELOPADRAO)}))
    m_tela.Modelo = fdqModelo.FieldByName("MODELO").AsString();
  else if (fdqModelo.Active() && !fdqModelo.IsEmpty() && !fdqModelo.Locate("MODELO", {Variant(m_tela.Modelo)})) {
    // The default model is not among the company's: the box shows the first it has.
    fdqModelo.First();
    m_tela.Modelo = fdqModelo.FieldByName("MODELO").AsString();
  }
  BuscaNumero();
  ZeraVariavel(Variavel, {Valor(cdsNF, "VALORPRODUTO"), Valor(cdsNF, "VALORDESCONTOS_NF"), Valor(cdsNF, "VALOROUTROS"),
                          Valor(cdsNF, "VALORFRETE"), Valor(cdsNF, "VALORACRESCIMO")});

  const int idModelo = fdqModelo.Active() && !fdqModelo.IsEmpty() ? fdqModelo.FieldByName("CODIGO").AsInteger() : 0;
  const TDateTime hoje = Date(), agora = Now();
  struct { const char* nome; Variant valor; } const campos[] = {
      {"TIPO", Variant(std::string("SP"))}, {"CHAVENFE", Variant(std::string())}, {"MODELO", Variant(m_tela.Modelo)},
      {"OPERACAO", Variant(99999)}, {"OBSERVACAOFISCO", Variant(std::string())}, {"OBSERVACAO", Variant(std::string())},
      {"TIPOFRETE", Variant(0)}, {"IDTRANSPORTADOR", Variant(0)}, {"PLACA", Variant(std::string())},
      {"UFVEICULO", Variant(std::string())}, {"PESOLVOLUME", Variant(0)}, {"PESOBVOLUME", Variant(0)},
      {"IDDUE", Variant(0)}, {"UFDESEMBARQUE", Variant(std::string())}, {"INTERESTADUAL", Variant(0)},
      {"PDV", Variant(NomeComputador())}, {"LOCALDESEMBARQUE", Variant(std::string("LOJA"))},
      {"FUNCIONARIO", Variant(m_ctx.IDUsuario)}, {"EMPRESA", Variant(m_ctx.Empresa)},
      {"IDVENDEDOR", Variant(m_config.G_PREENCHEVENDEDOR == 1 ? m_ctx.IDFuncionario : 0)},
      {"IDPLANOVENDA", Variant(1)}, {"RETIRADA", Variant(1)}, {"NFPROPRIA", Variant(1)}, {"IDECF", Variant(m_ctx.IDECF)},
      {"CANCELADA", Variant(0)}, {"FINALIDADE", Variant(m_finalidade)}, {"IDMODELO", Variant(idModelo)},
      {"TIPOCARTEIRA", Variant(std::string())}, {"DATAEMISSAO", Variant(hoje)}, {"DATAENTRADA", Variant(hoje)},
      {"HORA", Variant(agora)}, {"HORASAIDA", Variant(agora)}, {"DATAFISCAL", Variant(hoje)},
  };
  for (const auto& c : campos) Campo(cdsNF, c.nome, c.valor);

  m_tela.edQuantidadeProduto = "0,0000";
  m_tela.edTotalProduto = "0,00";
  m_tela.edUnitarioProduto = "0,0000";
  Preenche(cdsProdutosNF, "SELECT P.*, 0 AS IMPRIMEFICHA FROM NF_PRODUTOS P WHERE P.IDNF = -1");
  Preenche(cdsServicosNF, "SELECT * FROM NF_SERVICOS WHERE IDNF = -1");
  Preenche(cdsFaturaNF, "SELECT * FROM NF_FATURA WHERE IDNF = -1");
  Preenche(cdsLogItensNF, "SELECT * FROM NF_PRODUTOSLOG WHERE IDNF = -1");
  FinalizaTEFSilencioso();
  m_ctx.dm->BloqueiaItem18 = false;
  IDDocumento = 0;
  DigitaValor = false;
  varIDPRODUTOGRADEPACOTE = 0;
  VarGrade = 0;
  TelaPadrao(m_tela, vTroco);
}

void TfrmPDVLogic::LimiteCaixa() {
  if (!m_dmConfig) return;
  const int caixa = m_ctx.IDCaixaPrincipal ? m_ctx.IDCaixaPrincipal() : 0;
  // Without the cash operation's window no withdrawal can bring the balance down: the notice is
  // not repeated for ever then.
  m_semOperacaoCaixa = false;
  VerificaLimite([&] { return !m_semOperacaoCaixa && !VerificaLimiteCaixa(*m_ctx.dm, *m_dmConfig, caixa); },
                 [&] { Mostra(eMSG::INF_OTHER, "Você atingiu o limite de valor em caixa, faça uma Sangria!"); },
                 [&] { OperacaoCaixa("SA", false); });
}

void TfrmPDVLogic::NovaVenda() {
  try {
    NovaVendaPassos();
    LimiteCaixa();
  } catch (const std::exception& e) {
    // A sale that could not start is told, and the counter stays open for the next try.
    if (m_ctx.Mensagem) {
      m_ctx.Mensagem->GravaLog("Erro ao iniciar nova venda", e.what());
      m_ctx.Mensagem->MostraMensagem(eMSG::MSG_ERR, "Não foi possível iniciar uma nova venda.", {}, e.what());
    }
  }
  m_tela.edResumo = m_tela.edResumo.empty() ? "CAIXA LIBERADO" : m_tela.edResumo;
  m_fechando = false;
  varFinalizandoVenda = false;
  IniExists = false;
}

bool TfrmPDVLogic::LimpaVenda() {
  bool limpou = false;
  if (Confirma("Deseja realmente limpar a venda?") && Permissao(29)) {
    try {
      GravaLogItensNF(true);
    } catch (const std::exception& e) {
      // Without its log the sale is not cleared.
      Mostra(eMSG::MSG_ERR, e.what());
      varFinalizandoVenda = false;
      m_fechando = false;
      return false;
    }
    NovaVenda();
    std::error_code ec;
    std::filesystem::remove(ArquivoVendaPDV(), ec);
    limpou = true;
  }
  varFinalizandoVenda = false;
  m_fechando = false;
  return limpou;
}

bool TfrmPDVLogic::PodeFechar() {
  if (!Confirma("Deseja realmente fechar o PDV?")) return false;
  if (VendaVazia()) {
    FinalizaTEFSilencioso();
    return true;
  }
  if (!Permissao(29)) return false;
  FinalizaTEFSilencioso();
  std::error_code ec;
  std::filesystem::remove(ArquivoVendaPDV(), ec);
  return true;
}

bool TfrmPDVLogic::ECFEmLinha() {
  // Only the fiscal-printer counter depends on a fiscal printer being in line.
  if (m_config.ECF_OBRIGAPAF != 1 || m_ctx.Modulo != "MorvPAF") return true;
  if (m_ctx.ECFLivre && m_ctx.ECFLivre()) return true;
  Mostra(eMSG::ERR_OTHER, "Verifique sua ECF, Esse procedimento não será permitido sem um ECF em linha.");
  return false;
}

bool TfrmPDVLogic::OperacaoCaixa(const std::string& tipo, bool menu) {
  const bool sangria = tipo == "SA";
  if (!Permissao(sangria ? 54 : 55, sangria ? "Digite senha para efetuar sangria!" : "Digite senha para efetuar suprimento!"))
    return false;
  if (!ECFEmLinha()) return false;
  // Without the cash operation's window nothing was done: no receipt and no drawer.
  if (!AbreJanela("TfrmOPCaixa", {{"Tipo", tipo}})) {
    m_semOperacaoCaixa = true;
    return false;
  }
  if ((sangria ? m_config.FIN_SANGRIARECIBO : m_config.FIN_SUPRIMENTORECIBO) == 1) AbreJanela("TfrmReciboAvulso");
  if (!m_ctx.POSNAOFISCAL) return true;
  const TConfigGavetaPDV gaveta = LeConfigTerminal(TMemIniFile(ArquivoConfig()), 0).Gaveta;
  if (menu) {
    // The finance window opens the drawer after each operation and keeps its errors to itself.
    AbreGavetaNao(*m_ctx.POSNAOFISCAL, gaveta, true, false, 0, [] { return false; },
                  [this](const std::string& e) { if (m_ctx.Mensagem) m_ctx.Mensagem->GravaLog("Gaveta", e); });
  } else if (!sangria || TemOutrasCaixa) {
    AbreGavetaNao(*m_ctx.POSNAOFISCAL, gaveta, true, false, 0, [] { return false; },
                  [this](const std::string& e) { Mostra(eMSG::MSG_ERR, e); });
  }
  return true;
}

bool TfrmPDVLogic::Sangria() {
  return PodeAcaoCaixa(TAcaoPDV::Sangria, VendaVazia(), CupomAberto) && OperacaoCaixa("SA", false);
}

bool TfrmPDVLogic::Suprimento() {
  return PodeAcaoCaixa(TAcaoPDV::Suprimento, VendaVazia(), CupomAberto) && OperacaoCaixa("SU", false);
}

bool TfrmPDVLogic::OperacaoCaixaMenu(const std::string& tipo) { return OperacaoCaixa(tipo, true); }

bool TfrmPDVLogic::Gaveta() {
  if (!PodeAcaoCaixa(TAcaoPDV::Gaveta, VendaVazia(), CupomAberto)) return false;
  Conexao().Commit();
  Conexao().StartTransaction();
  if (!Permissao(56)) return false;
  if (m_ctx.POSNAOFISCAL) {
    const TConfigGavetaPDV gaveta = LeConfigTerminal(TMemIniFile(ArquivoConfig()), 0).Gaveta;
    AbreGavetaNao(*m_ctx.POSNAOFISCAL, gaveta, true, true, Valor(cdsNF, "VALORDINHEIRO").ToDouble(),
                  [] { return false; }, [this](const std::string& e) { Mostra(eMSG::MSG_ERR, e); });
  }
  Conexao().Commit();
  Conexao().StartTransaction();
  return true;
}

bool TfrmPDVLogic::FechaCaixa() {
  if (!PodeAcaoCaixa(TAcaoPDV::FechaCaixa, VendaVazia(), CupomAberto)) return false;
  const int caixa = m_ctx.IDCaixaPrincipal ? m_ctx.IDCaixaPrincipal() : IDCaixa;
  return AbreJanela("TfrmFechaCaixa", {{"IDCaixa", std::to_string(caixa)}});
}

bool TfrmPDVLogic::Reservas() { return AbreJanela("TfrmReservaProdutos"); }

bool TfrmPDVLogic::ConsultaDocumentos() {
  if (!PodeConsultarDocumentos(VendaVazia(), CupomAberto, Visibilidade(m_config).Faturamento)) return false;
  return AbreJanela("TfrmConsultaDoc");
}

std::optional<std::pair<int, std::string>> TfrmPDVLogic::UltimaVenda() {
  if (!PodeReimprimirUltima(VendaVazia(), CupomAberto)) return std::nullopt;
  db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());
  q.SQL("SELECT FIRST 1 NF.CODIGO, NF.MODELO FROM NF WHERE NF.TIPO = 'SP' AND NF.CANCELADA = 0 AND "
        "NF.IDCAIXA = :PARAM ORDER BY NF.CODIGO DESC");
  q.ParamByName("PARAM").AsInteger(m_ctx.IDCaixaPrincipal ? m_ctx.IDCaixaPrincipal() : IDCaixa);
  q.Open();
  if (q.Eof()) return std::nullopt;
  return std::make_pair(q.FieldByName("CODIGO").AsInteger(), q.FieldByName("MODELO").AsString());
}
