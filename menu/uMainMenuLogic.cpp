#include "uMainMenuLogic.h"

#include "core/uConnection.h"
#include "core/uFuncoes.h"

#include "platform/db/Query.h"

#include <Qt>

#include <set>

namespace {

// Name, caption, parent. The first four levels are the list of rights, so names must stay stable.
const char* const kArvore[][3] = {
    {"Cadastros1", "&A - CADASTROS", ""},
    {"N1Empresa1", "&A - Empresa", "Cadastros1"},
    {"AEmpresa1", "&A - Empresa", "N1Empresa1"},
    {"N312", "&B - Filiais", "N1Empresa1"},
    {"N2Pessoas1", "&B - Pessoas", "Cadastros1"},
    {"APessoas1", "&A - Pessoas", "N2Pessoas1"},
    {"BUsurios1", "&B - Usuários", "N2Pessoas1"},
    {"ACidades1", "&C - Cidades", "N2Pessoas1"},
    {"N3Produtos1", "&C - Itens", "Cadastros1"},
    {"AProdutos1", "&A - Produtos", "N3Produtos1"},
    {"N4Servios1", "&B - Serviços", "N3Produtos1"},
    {"DTrocarNCMemmassa1", "&D - Trocar NCM em massa", "N3Produtos1"},
    {"GAcumuladores1", "&G - Acumuladores", "Cadastros1"},
    {"N5UnidadesdeMedida1", "&A - Unidades de Medida", "GAcumuladores1"},
    {"AGrupo1", "&B - Grupo", "GAcumuladores1"},
    {"BSubGrupo1", "&C - Sub-Grupo", "GAcumuladores1"},
    {"DMarca1", "&E - Marca", "GAcumuladores1"},
    {"ELocaldeEstoque1", "&I - Local de Estoque", "GAcumuladores1"},
    {"HVeculos1", "&H - Veículos", "Cadastros1"},
    {"IEquipamentos1", "&I - Equipamentos", "Cadastros1"},
    {"IApartamentos1", "&I - Apartamentos", "Cadastros1"},
    {"AApartamentos1", "&A - Apartamentos", "IApartamentos1"},
    {"JPesqueiroOutros1", "&J - Pesqueiro/Outros", "Cadastros1"},
    {"EEquipamentos1", "&K - Equipamentos", "Cadastros1"},
    {"N323", "-", "Cadastros1"},
    {"LAnimais1", "&L - Animais", "Cadastros1"},
    {"Lanamentos1", "&B - DOCUMENTOS", ""},
    {"EmissoNFe1", "&A - Emissão Nota (NF-e/NFC-e/Cupom)", "Lanamentos1"},
    {"A3PDVNovoBETA1", "&C - PDV", "Lanamentos1"},
    {"N2Entradas1", "&D - Entradas", "Lanamentos1"},
    {"EDevolues1", "&E - Devoluções", "Lanamentos1"},
    {"N2GerenciadorNFe2", "&F - Gerenciador NF-e", "Lanamentos1"},
    {"XGerenciadorNFSe1", "X - Gerenciador NFSe", "Lanamentos1"},
    {"CConsultaReemprimeCancela1", "&H - Consulta / Reimprime / Cancela", "Lanamentos1"},
    {"GRomaneios1", "&J - Romaneios/Entregas", "Lanamentos1"},
    {"KMDFe1", "&K - MDF-e", "Lanamentos1"},
    {"XCadastros1", "&X - Cadastros", "Lanamentos1"},
    {"GObservaes1", "&G - Observações", "XCadastros1"},
    {"FecharCaixa1", "&H - FECHAR CAIXA", ""},
    {"BTRANSPORTE1", "B&1 - TRANSPORTE", ""},
    {"AEmissodeCTE1", "&A - Emissão de CTE", "BTRANSPORTE1"},
    {"BGerenciadorCTE1", "&B - Gerenciador CTE", "BTRANSPORTE1"},
    {"B1HOSPEDAGEM1", "B&1 - HOSPEDAGEM", ""},
    {"ARegistrodeHspedes1", "&A - Registros", "B1HOSPEDAGEM1"},
    {"BReservas1", "&B - Reservas", "B1HOSPEDAGEM1"},
    {"Estoque1", "&C - ESTOQUE", ""},
    {"AjustedeEstoque1", "&A - Ajuste de Itens", "Estoque1"},
    {"C1DAVS1", "&C1 - DAVS", ""},
    {"EDAV1", "&A - DAV", "C1DAVS1"},
    {"FDelivery1", "&F - Delivery", "EDAV1"},
    {"comanda1", "&B - Comandas", "C1DAVS1"},
    {"C2OUTROS1", "C&2 - OUTROS", ""},
    {"IRegistrodePonto1", "&A - Registro de Ponto", "C2OUTROS1"},
    {"JEmail1", "&B - E-mail", "C2OUTROS1"},
    {"MAgenda1", "&C - Agenda", "C2OUTROS1"},
    {"Financeiro1", "&D - FINANCEIRO", ""},
    {"N5Caixa1", "&A - Movimentos", "Financeiro1"},
    {"N4Financeiro1", "&B - Duplicatas", "Financeiro1"},
    {"DContaCorrente1", "&C - Conta Corrente", "Financeiro1"},
    {"FPIX1", "&F - PIX", "Financeiro1"},
    {"MenuFiscal1", "&E - FISCAL", ""},
    {"DContbil1", "&C - Contábil", "MenuFiscal1"},
    {"N2CFOP1", "&D - Cadastros", "MenuFiscal1"},
    {"ACFOP1", "&A - CFOP", "N2CFOP1"},
    {"N7NCM1", "&C - NCM", "N2CFOP1"},
    {"N3Modelos1", "&D - Modelos", "N2CFOP1"},
    {"ERelaoTributos1", "&E - Relação Tributos", "N2CFOP1"},
    {"Relatrios1", "&F - RELATÓRIOS", ""},
    {"N1Sadas1", "&A - Entradas e Saída", "Relatrios1"},
    {"CFluxodeCaixa1", "&B - Produtos", "Relatrios1"},
    {"CPessoas1", "&C - Pessoas", "Relatrios1"},
    {"Configuraes1", "&G - CONFIGURAÇÕES", ""},
    {"CWeb1", "&E - Web", "Configuraes1"},
    {"GUtilitrios1", "&I - Utilitários", "Configuraes1"},
    {"DForarSincronizao1", "&D - Forçar Sincronização", "GUtilitrios1"},
    {"HAtualizaes1", "&J - Atualizações", "Configuraes1"},
    {"SSUPORTE1", "&S - SUPORTE", ""},
    {"SuporteOnline1", "&A - Suporte Online", "SSUPORTE1"},
    {"N196", "-", "SSUPORTE1"},
    {"AbrirTarefadeSuporte1", "&B - Abrir Tarefa de Suporte", "SSUPORTE1"},
    {"N197", "-", "SSUPORTE1"},
    {"CSobreoSistema1", "&C - Sobre o Sistema", "SSUPORTE1"},
    {"N198", "-", "SSUPORTE1"},
};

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

const std::vector<TEntradaMenu>& ArvoreMenu()
{
  static const std::vector<TEntradaMenu> arvore = [] {
    std::vector<TEntradaMenu> v;
    for (const auto& l : kArvore) v.push_back({l[0], l[1], l[2], std::string(l[0]) != "XGerenciadorNFSe1"});
    return v;
  }();
  return arvore;
}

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
      {2, "btnServicos", "Serviços", true},         {3, "btnVeiculos", "Veículos", false},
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
      {40, "btnAgenda", "Agenda", false},           {41, "btnItensDelivey", "Item Delivery", false},
      {42, "btnConsultaDelivery", "Deliveries", false}, {43, "btnReservaProdutos", "Reserva", false},
      {44, "btnClassificacaoDPL", "Class. DPL", false}, {45, "btnAnimal", "Animal", false},
      {46, "btnRaca", "Raça", false},               {47, "btnEspecie", "Espécie", false},
      {48, "btnVacinas", "Vacinas", false},         {49, "btnReceitas", "Receituário", false},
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
                                     TConfigMenu sessao)
    : m_dm(dm), m_mensagem(mensagem), m_usuario(usuario), m_empresa(empresa), m_config(std::move(sessao))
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

bool TfrmMainMenuLogic::Executa(const std::string& nome)
{
  bool aborta = true;
  for (const TBotaoLancador& b : BotoesLancador())
    if (nome == b.Nome) aborta = b.TerminaComoMenu;
  const auto it = Comandos.find(nome);
  if (it == Comandos.end() || !it->second) {
    m_mensagem.MostraMensagem(eMSG::INF_OTHER, kEmConstrucao);
    m_mensagem.GravaLog(kEmConstrucao, nome);
    return aborta;
  }
  try {
    it->second();
  } catch (const std::exception& e) {
    m_mensagem.MostraMensagem(eMSG::ERR_OTHER, "Ocorreu um erro!", {}, e.what());
  }
  return aborta;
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
