#include "menu/uMainMenuLogic.h"

#include "core/startup/uConnection.h"
#include "core/routines/uFuncoes.h"
#include "core/documents/uRelatorio.h"

#include "platform/db/Query.h"
#include "platform/report/ReportService.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"

#include <Qt>

#include <set>

namespace {

const std::map<std::string, std::string>& Pais()
{
  static const std::map<std::string, std::string> pais = [] {
    std::map<std::string, std::string> m;
    for (const TEntradaMenu& e : ArvoreMenu()) m[e.Nome] = e.Pai;
    return m;
  }();
  return pais;
}

} // namespace

int NivelMenu(const std::string& nome)
{
  const auto& pais = Pais();
  int nivel = 0;
  for (auto it = pais.find(nome); it != pais.end(); it = pais.find(it->second)) {
    ++nivel;
    if (it->second.empty()) break;
  }
  return nivel;
}

std::vector<TItemMenu> ItensMenu()
{
  std::vector<TItemMenu> itens;
  for (const TEntradaMenu& e : ArvoreMenu()) {
    const int nivel = NivelMenu(e.Nome);
    if (nivel <= 4) itens.push_back({e.Nome, e.Caption, nivel});
  }
  return itens;
}

const std::array<TBotaoLancador, 50>& BotoesLancador()
{
  static const std::array<TBotaoLancador, 50> botoes = {{
      {0, "btnPessoas", "Pessoas", false},          {1, "btnItens", "Itens", true},
      {2, "btnServicos", "Serviços", true},         {3, "btnVeiculos", "Veículos", true},
      {4, "btnApartamento", "Aptos.", false},       {5, "btnRack1", "Hospedagem", false},
      {6, "btnRack2", "Reservas", false},           {7, "btnCTE", "Emissor", false},
      {8, "btnEmail", "E-mail", false},             {9, "btnDocumentos", "NF Saída", false},
      {10, "btnEntradaP", "Entrada", false},        {11, "btnEntradaT", "Entrada", false},
      {12, "btnDevSaida", "Dev. Saída", false},     {13, "btnDevEntrada", "Dev. Entrada", false},
      {14, "btnPDV", "PDV", false},                 {15, "btnGerenciadorNFE", "Gerenciador", true},
      {16, "btnGerenciadorCTE", "Gerenciador", false}, {17, "btnGerenciadorEmail", "Caixa Postal", false},
      {18, "btnOS", "Ord. Serviço", false},         {19, "btnOrcamento", "Orçamento", false},
      {20, "btnPedido", "Pedido", false},           {21, "btnRomaneio", "Entrega", false},
      {22, "btnPagamentos", "C. À Pagar", false},   {23, "btnRecebimentos", "C. À Receber", false},
      {24, "btnCaixa", "Caixa", false},             {25, "btnBanco", "Banco", false},
      {26, "btnCC", "C.C Pessoas", false},          {27, "btnConsultaDOC", "Consulta Notas", false},
      {28, "btnConsultaDav", "Consulta Dav", false}, {29, "btnComanda", "Item Comanda", false},
      {30, "btnComandas", "Comandas", false},       {31, "btnEmiteMDFe", "Emissor", false},
      {32, "btnGerenciaMDFe", "Gerenciador", false}, {33, "btnIndustrial", "Produção", false},
      {34, "btnRackComandas", "Comandas", false},   {35, "btnPrevenda", "Pré-Venda", false},
      {36, "btnSangria", "Sangria", false},         {37, "btnSuprimento", "Suprimento", false},
      {38, "btnNovoPDV", "PDV", false},             {39, "btnDelivery", "Delivery", false},
      {40, "btnAgenda", "Agenda", false},           {41, "btnItensDelivey", "Item Delivery", true},
      {42, "btnConsultaDelivery", "Deliveries", false}, {43, "btnReservaProdutos", "Reserva", false},
      {44, "btnClassificacaoDPL", "Class. DPL", true}, {45, "btnAnimal", "Animal", false},
      {46, "btnRaca", "Raça", false},               {47, "btnEspecie", "Espécie", false},
      {48, "btnVacinas", "Vacinas", true},         {49, "btnReceitas", "Receituário", false},
  }};
  return botoes;
}

bool BuscaCampo(const TDireitosMenu& direitos, const std::string& campo)
{
  const auto it = direitos.find(campo);
  return it != direitos.end() && it->second && *it->second == 1;
}

std::map<std::string, bool> VisibilidadeMenu(const TConfigMenu& config, const TDireitosMenu& direitos)
{
  std::map<std::string, bool> v;
  for (const TEntradaMenu& e : ArvoreMenu()) v[e.Nome] = e.VisivelProjeto;
  auto poe = [&](std::initializer_list<const char*> nomes, bool visivel) {
    for (const char* n : nomes) v[n] = visivel;
  };
  if (config.CTE == 0) poe({"BTRANSPORTE1", "IEquipamentos1"}, false);
  if (config.HOTEL == 0) poe({"IApartamentos1", "JPesqueiroOutros1", "B1HOSPEDAGEM1"}, false);
  // The rights pass only hides, down to the fourth level.
  for (const TEntradaMenu& e : ArvoreMenu())
    if (NivelMenu(e.Nome) <= 4 && !BuscaCampo(direitos, e.Nome)) v[e.Nome] = false;
  if (config.ServidorIP.empty()) poe({"DForarSincronizao1"}, false);
  poe({"SSUPORTE1", "N196", "SuporteOnline1", "N197", "AbrirTarefadeSuporte1", "N198"}, true);
  if (config.IDCaixa == 0) poe({"FecharCaixa1"}, false);
  else if (config.VENDAEMCAIXA == 0) poe({"FecharCaixa1"}, true);
  poe({"FDelivery1"}, config.DLV_EMITEDELIVERY != 0);
  poe({"LAnimais1", "N323"}, config.PETSHOP == 1);
  return v;
}

bool CondicaoLancador(int indice, const TConfigMenu& config)
{
  if (indice < 0 || indice > 49) return false;
  if (indice == 4 || indice == 5 || indice == 6) return config.HOTEL == 1;
  if (indice == 7 || indice == 16) return config.CTE == 1;
  return true;
}

std::vector<TPosicaoBotao> PosicionaLancador(const std::vector<int>& idAtalhos, const TConfigMenu& config)
{
  std::vector<TPosicaoBotao> placed;
  int left = 0;
  for (int indice : idAtalhos) {
    const bool entra = CondicaoLancador(indice, config) && !(indice == 39 && config.DLV_EMITEDELIVERY == 0);
    if (entra) {
      std::erase_if(placed, [&](const TPosicaoBotao& p) { return p.Indice == indice; });
      placed.push_back({indice, left});
    }
    left += 85;
  }
  return placed;
}

int TextoParaTecla(const std::string& texto)
{
  for (int i = 1; i <= 12; ++i)
    if (texto == "F" + std::to_string(i)) return Qt::Key_F1 + (i - 1);
  return 0;
}

int IndiceAtalho(const std::string& idMenu)
{
  const std::string digitos = SomenteNumeros(idMenu.substr(0, idMenu.find('|')));
  if (digitos.empty() || digitos.size() > 9) return -1;
  return std::stoi(digitos);
}

TfrmMainMenuLogic::TfrmMainMenuLogic(TdmConnection& dm, IMensagem& mensagem, int usuario, int empresa,
                                     TConfigMenu sessao, TRegistroForms& registro)
    : m_dm(dm), m_mensagem(mensagem), m_usuario(usuario), m_empresa(empresa), m_config(std::move(sessao)),
      m_registro(registro)
{
}

void TfrmMainMenuLogic::FormCreate()
{
  m_dm.AbreConexao();
  {
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT * FROM CONFIG C WHERE C.IDEMPRESA = :PARAM");
    q.ParamByName("PARAM").AsInteger(m_empresa);
    q.Open();
    auto le = [&](const char* campo) {
      const db::TField& f = q.FieldByName(campo);
      return q.Eof() || f.IsNull() ? 0 : f.AsInteger();
    };
    m_config.CTE = le("CTE");
    m_config.HOTEL = le("HOTEL");
    m_config.DLV_EMITEDELIVERY = le("DLV_EMITEDELIVERY");
    m_config.PETSHOP = le("PETSHOP");
    m_config.G_VENDASOCOMCAIXA = le("G_VENDASOCOMCAIXA");
    m_config.FIN_SANGRIARECIBO = le("FIN_SANGRIARECIBO");
    m_config.FIN_SUPRIMENTORECIBO = le("FIN_SUPRIMENTORECIBO");
    m_config.DAV_LOCACAO = le("DAV_LOCACAO");
    m_config.NF_LOCACAO = le("NF_LOCACAO");
  }
  m_mensagem.MostraMensagem(eMSG::WAIT_TEXT, "Criando menu do usuário! Aguarde...");
  TDireitosMenu direitos;
  {
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT * FROM USUARIOS_TABELA T WHERE T.IDUSUARIOS = :PARAM");
    q.ParamByName("PARAM").AsInteger(m_usuario);
    for (q.Open(); !q.Eof(); q.Next()) {
      const db::TField& ativo = q.FieldByName("ATIVO");
      direitos[q.FieldByName("CAMPO").AsString()] = ativo.IsNull() ? std::nullopt : std::optional<int>(ativo.AsInteger());
    }
  }
  if (FechaMensagem) FechaMensagem();
  m_visivel = VisibilidadeMenu(m_config, direitos);
  std::vector<int> ids;
  {
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT U.IDUSUARIO, U.IDATALHO, U.DESCRICAO, U.ORDEM  FROM USUARIOS_ATALHOS U WHERE U.IDUSUARIO = :PARAM "
          "ORDER BY U.ORDEM, U.ID");
    q.ParamByName("PARAM").AsInteger(m_usuario);
    for (q.Open(); !q.Eof(); q.Next())
      ids.push_back(q.FieldByName("IDATALHO").IsNull() ? -1 : q.FieldByName("IDATALHO").AsInteger());
  }
  m_lancador = PosicionaLancador(ids, m_config);
}

void TfrmMainMenuLogic::CarregaAtalhosTeclado()
{
  m_dm.AbreConexao();
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL("SELECT * FROM USUARIOS_ATALHOKEY U WHERE U.IDUSUARIO = :PARAM ORDER BY U.ID");
  q.ParamByName("PARAM").AsInteger(m_usuario);
  m_atalhos.clear();
  for (q.Open(); !q.Eof(); q.Next()) m_atalhos.emplace_back(q.FieldByName("IDMENU").AsString(), q.FieldByName("ATALHO").AsString());
}

bool TfrmMainMenuLogic::Visivel(const std::string& nome) const
{
  const auto it = m_visivel.find(nome);
  return it != m_visivel.end() && it->second;
}

bool TfrmMainMenuLogic::Alcancavel(const std::string& nome) const
{
  const auto& pais = Pais();
  for (auto it = pais.find(nome); it != pais.end(); it = pais.find(it->second)) {
    if (!Visivel(it->first)) return false;
    if (it->second.empty()) return true;
  }
  return false;
}

namespace {

bool EhBotao(const std::string& nome)
{
  for (const TBotaoLancador& b : BotoesLancador())
    if (nome == b.Nome) return true;
  return false;
}

} // namespace

void AvisaEmConstrucao(IMensagem& mensagem, const std::string& nome)
{
  mensagem.MostraMensagem(eMSG::INF_OTHER, kEmConstrucao);
  mensagem.GravaLog(kEmConstrucao, nome);
}

void TfrmMainMenuLogic::EmConstrucao(const std::string& nome)
{
  AvisaEmConstrucao(m_mensagem, nome);
}

int TfrmMainMenuLogic::IDCaixa() const
{
  return IDCaixaAtual ? IDCaixaAtual() : m_config.IDCaixa;
}

bool TfrmMainMenuLogic::Restaura()
{
  if (RestauraTelaPrincipal) RestauraTelaPrincipal();
  return true;
}

std::optional<int> TfrmMainMenuLogic::Abre(const std::string& classe, const TPresetsForm& presets)
{
  if (!m_registro.Registrado(classe)) {
    EmConstrucao(classe);
    return std::nullopt;
  }
  return m_registro.Abre(classe, presets);
}

bool TfrmMainMenuLogic::Executa(const std::string& nome)
{
  const TComandoMenu* c = ComandoMenu(nome);
  const bool botao = EhBotao(nome);
  const auto it = Comandos.find(nome);
  if (it != Comandos.end() && it->second) {
    try {
      it->second();
    } catch (const std::exception& e) {
      m_mensagem.MostraMensagem(eMSG::ERR_OTHER, "Ocorreu um erro!", {}, e.what());
    }
    return c ? c->Fim == TFimComando::Restaura : !botao;
  }
  if (const TRelatorioMenu* r = RelatorioMenu(nome)) {
    ExecutaRelatorio(*r);
    return false;
  }
  if (!c) {
    EmConstrucao(nome);
    return !botao;
  }
  try {
    return ExecutaLinha(nome, *c);
  } catch (const std::exception& e) {
    // What a routine of its own lets through: a menu item still ends silently (the error is kept in
    // the day's log), a button tells it.
    if (c->Fim == TFimComando::Restaura) {
      m_mensagem.GravaLog("Erro no comando " + nome, e.what());
      return Restaura();
    }
    m_mensagem.MostraMensagem(eMSG::MSG_ERR, e.what());
    return false;
  }
}

bool TfrmMainMenuLogic::ExecutaLinha(const std::string& nome, const TComandoMenu& c)
{
  switch (c.Tipo) {
  case TTipoComando::Form:
    return ExecutaForm(c);
  case TTipoComando::Especial:
    return ExecutaEspecial(nome);
  case TTipoComando::Utilitario:
    AtualizaTotaisDPLs();
    return false;
  case TTipoComando::Relatorio:
    break;
  }
  EmConstrucao(nome);
  return false;
}

bool TfrmMainMenuLogic::ExecutaForm(const TComandoMenu& c)
{
  if ((c.Regras & kTestaLocacao) && m_config.DAV_LOCACAO != 1 && m_config.NF_LOCACAO != 1) {
    m_mensagem.MostraMensagem(eMSG::MSG_WAR, "É necessário configurar o sistema para poder acessar essa tela.");
    return false;
  }
  const bool restaura = c.Fim == TFimComando::Restaura;
  if (!m_registro.Registrado(c.Classe)) {
    EmConstrucao(c.Nome);
    return restaura;
  }
  try {
    if ((c.Regras & kMinimiza) && MinimizaTelaPrincipal) MinimizaTelaPrincipal();
    const std::optional<int> r = m_registro.Abre(c.Classe, c.Presets);
    if (*c.Seguinte && r && *r == 3) Abre("TfrmConsultaComandas", {{"paramTipo", c.Seguinte}});
  } catch (const std::exception& e) {
    if (c.ReportaErros)
      m_mensagem.MostraMensagem(eMSG::ERR_OTHER, "Ocorreu um erro!");
    else if (c.Regras & kErroDaCriacao)
      m_mensagem.MostraMensagem(eMSG::MSG_ERR, e.what());
    else if (restaura)
      m_mensagem.GravaLog(std::string("Erro ao abrir ") + c.Classe, e.what());  // the silent abort hides it
    else
      m_mensagem.MostraMensagem(eMSG::MSG_ERR, e.what());
  }
  return restaura ? Restaura() : false;
}

bool TfrmMainMenuLogic::ExecutaEspecial(const std::string& nome)
{
  struct TSenhaItem {
    const char* Nome;
    TTipoSenha Tipo;
  };
  static const TSenhaItem senhas[] = {{"SenhaInicialNotaFiscal1", TTipoSenha::NF},
                                      {"SenhaInicialComandas1", TTipoSenha::Comanda},
                                      {"SenhaInicialDelivery1", TTipoSenha::Delivery}};
  for (const TSenhaItem& s : senhas) {
    if (nome != s.Nome) continue;
    if (!PedeInteiro) {
      EmConstrucao(nome);
      return false;
    }
    try {
      SenhaInicial(m_dm, m_mensagem, s.Tipo, PedeInteiro, FechaMensagem);
    } catch (const std::exception& e) {
      m_mensagem.MostraMensagem(eMSG::MSG_ERR, e.what());
    }
    return false;
  }
  if (nome == "EmissoNFe1" || nome == "btnDocumentos") return EmiteNFSaida(nome == "EmissoNFe1");
  if (nome == "btnNovoPDV" || nome == "A3PDVNovoBETA1") return AbrePDV(true);
  if (nome == "btnPDV") return AbrePDV(false);
  if (nome == "btnSangria") return OperacaoCaixa("SA", false);
  if (nome == "btnSuprimento") return OperacaoCaixa("SU", false);
  if (nome == "ASangrias1") return OperacaoCaixa("SA", true);
  if (nome == "BRetiradas1") return OperacaoCaixa("SU", true);
  if (nome == "FecharCaixa1") {
    Abre("TfrmFechaCaixa", {{"IDCaixa", std::to_string(IDCaixa())}});
    return Restaura();
  }
  EmConstrucao(nome);
  return !EhBotao(nome);
}

bool TfrmMainMenuLogic::AbrePDV(bool novo)
{
  if (m_config.G_VENDASOCOMCAIXA == 1 && IDCaixa() <= 0) {
    m_mensagem.MostraMensagem(eMSG::INF_OTHER, "Sistema configurado para não permitir venda sem caixa aberto");
    return false;
  }
  if (!novo) {
    Abre("TfrmPAFPDV");
    return false;
  }
  Abre("TfrmPDV", {{"Empresa", std::to_string(m_empresa)}});
  return Restaura();
}

bool TfrmMainMenuLogic::EmiteNFSaida(bool menu)
{
  if (m_config.G_VENDASOCOMCAIXA == 1 && IDCaixa() <= 0) {
    m_mensagem.MostraMensagem(eMSG::INF_OTHER, "Sistema configurado para não permitir venda sem caixa aberto");
    return false;
  }
  const TPresetsForm saida{{"TipoDocumento", "tdSaida"}, {"Evento", "tNovo"}};
  // The abort result (3) is the invoice's "FATURAR DAV": the pre-sales to invoice are chosen, and a
  // query closed by the user brings a new exit invoice back.
  if (Abre("TfrmNF", saida) == 3) {
    // The invoice may have changed the settings the pre-sale query reads.
    if (ReabreConfig) ReabreConfig();
    if (Abre("TfrmConsultaDAV", {{"TipoTela", "F"}}) == 2) Abre("TfrmNF", saida);
  }
  return menu ? Restaura() : false;
}

bool TfrmMainMenuLogic::OperacaoCaixa(const std::string& tipo, bool menu)
{
  const bool recibo = (tipo == "SA" ? m_config.FIN_SANGRIARECIBO : m_config.FIN_SUPRIMENTORECIBO) == 1;
  // Without the operation's form there was no operation: no receipt and no drawer.
  if (Abre("TfrmOPCaixa", {{"Tipo", tipo}})) {
    if (recibo) Abre("TfrmReciboAvulso");
    if (menu) AbreGavetinha();
  }
  if (!menu && tipo == "SA" && !recibo) return false;
  return Restaura();
}

void TfrmMainMenuLogic::AbreGavetinha()
{
  try {
    TMemIniFile ini(ArquivoConfig.empty() ? IncludeTrailingPathDelimiter(ExecutableDir()) + "morvconfig.ini" : ArquivoConfig);
    const std::string porta = ini.ReadString("NAOFISCAL", "PORTA", "");
    if (porta.empty()) return;
    const int modelo = ini.ReadInteger("NAOFISCAL", "MODELO", 1);
    if (modelo < 0 || modelo > static_cast<int>(TREVuPosPrinterModelo::ppEscSunmi))
      throw Exception("Modelo de impressora inválido: " + std::to_string(modelo));
    POSNAOFISCAL.Desativar();
    POSNAOFISCAL.SetModelo(static_cast<TREVuPosPrinterModelo>(modelo));
    POSNAOFISCAL.SetPorta(porta);
    POSNAOFISCAL.Ativar();
    POSNAOFISCAL.AbrirGaveta(1);
    POSNAOFISCAL.Desativar();
  } catch (const std::exception& e) {
    try {
      POSNAOFISCAL.Desativar();
    } catch (...) {
    }
    m_mensagem.GravaLog("Gaveta não aberta", e.what());
  }
}

void TfrmMainMenuLogic::ExecutaRelatorio(const TRelatorioMenu& r)
{
  if (!Relatorio) {
    EmConstrucao(r.Nome);
    return;
  }
  try {
    if (r.LimpaPrinter) Relatorio->LimpaPrinterOption();
    Relatorio->LimpaVarRel();
    const std::string dataset = r.Dataset;
    if (dataset == "fdqEmpresa") {
      report::TReportTable t{r.NomeDataset, {"CODIGO", "RAZAOSOCIAL", "FANTASIA", "CNPJ"}, {}};
      db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
      q.SQL("SELECT CODIGO, RAZAOSOCIAL, FANTASIA, CNPJ FROM EMPRESA WHERE CODIGO = :PARAM");
      q.ParamByName("PARAM").AsInteger(m_empresa);
      for (q.Open(); !q.Eof(); q.Next())
        t.AddRow({q.FieldByName("CODIGO").AsVariant(), q.FieldByName("RAZAOSOCIAL").AsVariant(),
                  q.FieldByName("FANTASIA").AsVariant(), q.FieldByName("CNPJ").AsVariant()});
      Relatorio->frxRelatorio.SetDataSet(std::move(t));
    } else if (dataset == "fdqBusca") {
      Relatorio->frxRelatorio.SetDataSet(report::TReportTable{r.NomeDataset, {}, {}});
    }
    if (r.Variavel == TVarRelatorioMenu::IDCaixa) {
      m_dm.param_morvanex = "IDCAIXA";
      m_dm.param_valor = std::to_string(IDCaixa());
    } else if (r.Variavel == TVarRelatorioMenu::Empresa) {
      Relatorio->VariavelRel("EMPRESA", Variant(m_empresa));
    }
    m_dm.prmRelatorio = r.Template;
    Relatorio->ShowReport();
  } catch (const std::exception& e) {
    switch (r.Erro) {
    case TErroRelatorioMenu::Repassa: m_mensagem.MostraMensagem(eMSG::MSG_ERR, e.what()); break;
    case TErroRelatorioMenu::Mensagem: m_mensagem.MostraMensagem(eMSG::ERR_OTHER, "Ocorreu um erro!"); break;
    case TErroRelatorioMenu::Detalhes: m_mensagem.MostraMensagem(eMSG::ERR_OTHER, "Ocorreu um erro!", {}, e.what()); break;
    case TErroRelatorioMenu::Titulo: m_mensagem.MostraMensagem(eMSG::ERR_OTHER, "Ocorreu um erro!", e.what()); break;
    case TErroRelatorioMenu::Texto: m_mensagem.MostraMensagem(eMSG::ERR_OTHER, e.what()); break;
    }
  }
}

void TfrmMainMenuLogic::AtualizaTotaisDPLs()
{
  m_mensagem.MostraMensagem(eMSG::WAIT_TEXT, "Atualizando totais de duplicatas...", "UTILITÁRIOS");
  try {
    m_dm.AbreConexao();
    if (!m_dm.FDTransaction1.Active()) m_dm.FDTransaction1.StartTransaction();
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("UPDATE DUPLICATAS_BAIXAS B SET B.DATA_ATUALIZACAO = CURRENT_DATE");
    q.ExecSQL();
    if (m_dm.FDTransaction1.Active()) {
      m_dm.FDTransaction1.Commit();
      m_dm.FDTransaction1.StartTransaction();
    }
    m_mensagem.MostraMensagem(eMSG::INF_OK, "procedimento finalizado!", "UTILITÁRIOS");
  } catch (const std::exception&) {
    m_mensagem.MostraMensagem(eMSG::ERR_OTHER, "Não foi possível atualizar!!!", "UTILITÁRIOS");
  }
}

bool TfrmMainMenuLogic::CriaAtalhoKey(int key)
{
  for (const auto& [idMenu, atalho] : m_atalhos) {
    const int indice = IndiceAtalho(idMenu);
    if (TextoParaTecla(atalho) != key || indice < 0 || indice > 49) continue;
    if (!CondicaoLancador(indice, m_config)) continue;
    if (Executa(BotoesLancador()[static_cast<size_t>(indice)].Nome)) return true;
  }
  return false;
}
