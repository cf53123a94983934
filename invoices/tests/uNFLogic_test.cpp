// The invoice form's rules without a screen: the set-up from the company's settings and the user's
// flags, the five document modes, the opening of a new and of a stored document, the page keys, the
// re-entry guard of recording, and leaving with or without a question.

#include "invoices/uNFLogic.h"

#include "invoices/tests/uNFTestSupport.h"

#include "platform/db/ClientDataSet.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace nf_test;

namespace {

// What the set-up decided, in one line the cases compare.
std::string Configurada(TfrmNFLogic& l, TdmDataSets& d)
{
  const TTelaNF& t = l.Tela;
  auto n = [&](const char* campo) {
    db::TClientField& f = d.cdsNF.FieldByName(campo);
    return f.IsNull() ? std::string("null") : f.AsString();
  };
  std::string menus;
  for (const std::string& m : kMenusNF)
    if (t.Menus.at(m))
      menus += (menus.empty() ? "" : ",") + m;
  return "precos=" + std::string(t.UnitarioEditavel ? "E" : "L") + (t.TotalEditavel ? "E" : "L") +
         " desconto=" + (t.DescontoProdutoSomenteLeitura ? "L" : "E") + " modelo=" + t.ModeloChave + "/" +
         n("MODELO") + " vendedor=" + n("IDVENDEDOR") + (t.VendedorHabilitado ? "" : "(fixo)") +
         " retirada=" + n("RETIRADA") + " entrega=" + n("ENTREGA") + " emissao=" +
         (t.DataEmissaoEditavel ? "E" : "L") + " tributacao=" + (t.TributacaoHabilitada ? "E" : "L") +
         " frete=" + std::to_string(t.Frete) + " menus=" + menus;
}

struct TCasoConfig {
  const char* Nome;
  TTipoDocumento Tipo;
  const char* Config;   // SET clause of CONFIG
  const char* Usuario;  // SET clause of user 1's USUARIOS row ("" leaves it)
  const char* Esperado;
};

std::ostream& operator<<(std::ostream& os, const TCasoConfig& c) { return os << c.Nome; }

class NFConfiguracao : public TNFBase, public ::testing::WithParamInterface<TCasoConfig> {};

TEST_P(NFConfiguracao, TheSettingsAndTheUsersFlagsGiveTheScreen)
{
  const TCasoConfig& c = GetParam();
  Config(c.Config);
  if (*c.Usuario)
    Run(std::string("UPDATE USUARIOS SET ") + c.Usuario + " WHERE CODIGO = 1");
  auto l = Abre(c.Tipo);
  EXPECT_EQ(Configurada(*l, DS()), c.Esperado) << m_msg.Describe();
}

// The defaults of a new base: prices editable, model 55, no seller, no delivery (RETIRADA 9), the
// freight "Sem Frete", no menus but those every user has.
const TCasoConfig kCasosConfig[] = {
    {"SaidaPadrao", TTipoDocumento::tdSaida, "", "",
     "precos=EE desconto=E modelo=55/55 vendedor=0(fixo) retirada=9 entrega=0 emissao=L tributacao=E frete=3 menus="},
    {"SaidaComPrecosTravados", TTipoDocumento::tdSaida, "G_PERMITEMUDARVALOR = 0, NF_MUDAVALORACIMA = 0", "",
     "precos=LL desconto=E modelo=55/55 vendedor=0(fixo) retirada=9 entrega=0 emissao=L tributacao=E frete=3 menus="},
    {"SaidaTravadaQueDeixaSubir", TTipoDocumento::tdSaida, "G_PERMITEMUDARVALOR = 0, NF_MUDAVALORACIMA = 1", "",
     "precos=EE desconto=E modelo=55/55 vendedor=0(fixo) retirada=9 entrega=0 emissao=L tributacao=E frete=3 menus="},
    {"EntradaNaoTravaPrecos", TTipoDocumento::tdEntradaPropria, "G_PERMITEMUDARVALOR = 0, NF_MUDAVALORACIMA = 0", "",
     "precos=EE desconto=E modelo=55/55 vendedor=0(fixo) retirada=9 entrega=0 emissao=L tributacao=E frete=3 "
     "menus="},
    {"DevolucaoDeEntradaTravaComoSaida", TTipoDocumento::tdDevolucaoEntrada,
     "G_PERMITEMUDARVALOR = 0, NF_MUDAVALORACIMA = 0, NF_MODELODEVENTRADA = '01'", "",
     "precos=LL desconto=E modelo=01/01 vendedor=0(fixo) retirada=9 entrega=0 emissao=L tributacao=E frete=3 "
     "menus=N8"},
    {"DevolucaoDeSaidaTomaSeuModelo", TTipoDocumento::tdDevolucaoSaida, "NF_MODELODEVSAIDA = '02'", "",
     "precos=EE desconto=E modelo=02/02 vendedor=0(fixo) retirada=9 entrega=0 emissao=L tributacao=E frete=3 "
     "menus=N8"},
    {"ModeloPadraoEEntregaETravaDoDesconto", TTipoDocumento::tdSaida,
     "NFE_MODELOPADRAOG = '65', NFE_ENTREGA = 1, NFE_DESCONTOTOTAL = 1, NFE_MUDADATAEMISSAO = 1, "
     "NFE_PERGUNTATRIB = 0, NFE_TIPOFRETESEM = 1",
     "",
     "precos=EE desconto=L modelo=65/65 vendedor=0(fixo) retirada=1 entrega=1 emissao=E tributacao=L frete=1 menus="},
    {"VendedorLogadoETrocaDeVendedor", TTipoDocumento::tdSaida, "G_PREENCHEVENDEDOR = 1", "TROCAVENDEDOR = 1",
     "precos=EE desconto=E modelo=55/55 vendedor=10 retirada=9 entrega=0 emissao=L tributacao=E frete=3 menus="},
    {"MenusDoUsuario", TTipoDocumento::tdSaida, "",
     "USER_EXIBECADASTROSNF = 1, USER_EXIBERETIRADASNF = 1, USER_EXIBEIMPORTARXMLNF = 1, "
     "USER_EXIBEFATURARDAVNF = 1, USER_EXIBERESERVASNF = 1, PERMITEOPCOESNF = 1, PERMITEFINANCEIRONF = 1, "
     "USER_EXIBEDEVOLVERDOCNF = 1",
     "precos=EE desconto=E modelo=55/55 vendedor=0(fixo) retirada=9 entrega=0 emissao=L tributacao=E frete=3 "
     "menus=CADASTROS1,Financeiro1,RETIRADAS1,OPESNF1,ImportarXML1,FATURARDAV1,RESERVAS1"},
    // An own entry hides the billing, pick-up, options and reservation menus whatever the user's
    // flags, and shows the return-copy menu.
    {"MenusDaEntradaPropria", TTipoDocumento::tdEntradaPropria, "",
     "USER_EXIBECADASTROSNF = 1, USER_EXIBERETIRADASNF = 1, USER_EXIBEFATURARDAVNF = 1, PERMITEOPCOESNF = 1, "
     "USER_EXIBERESERVASNF = 1, USER_EXIBEDEVOLVERDOCNF = 1",
     "precos=EE desconto=E modelo=55/55 vendedor=0(fixo) retirada=9 entrega=0 emissao=L tributacao=E frete=3 "
     "menus=CADASTROS1,DEVOLVERDOC1"},
};

INSTANTIATE_TEST_SUITE_P(Casos, NFConfiguracao, ::testing::ValuesIn(kCasosConfig),
                         [](const auto& info) { return std::string(info.param.Nome); });

class NFLogic : public TNFBase {};

TEST_F(NFLogic, AUserWhoMayChangeTheSellerCannotWhenThereIsNoSeller)
{
  Run("UPDATE USUARIOS SET TROCAVENDEDOR = 1 WHERE CODIGO = 1");
  Run("UPDATE PESSOAS SET VENDEDOR = 0");
  auto l = Abre(TTipoDocumento::tdSaida);
  EXPECT_FALSE(l->Tela.VendedorHabilitado);
}

// Each kind: its TIPO, titles, labels, the person of a new document, the page buttons shown and
// the flag column its automatic observations are read by.
struct TCasoModo {
  TTipoDocumento Tipo;
  const char* Linha;
};

TEST_F(NFLogic, EachKindOfDocumentGetsItsTitlesButtonsAndPerson)
{
  const TCasoModo casos[] = {
      {TTipoDocumento::tdSaida,
       "SP|NOTA FISCAL DE SAÍDA|Saida:|Cliente:|Tipo Venda:|vendedor|0 CLIENTE DIVERSOS|SAIDANF|"
       "btnProdutos,btnOperacoes,btnObservacoes,btnCarga,btnReferenciados,btnImpostos,btnEntrega"},
      {TTipoDocumento::tdEntradaPropria,
       "EP|NF: ENTRADA PRÓPRIA|Entrada:|Fornecedor:|Tipo Compra:|chave|0 FORNECEDOR DIVERSOS|ENTRADAPROPRIA|"
       "btnProdutos,btnOperacoes,btnObservacoes,btnCarga,btnReferenciados,btnImpostos,btnEntrega"},
      {TTipoDocumento::tdEntradaTerceiros,
       "ET|NF: ENTRADA TERCEIROS|Entrada:|Fornecedor:|Tipo Compra:|chave|0 FORNECEDOR DIVERSOS||"
       "btnProdutos,btnOperacoes,btnObservacoes,btnCarga,btnImpostos,btnEntrega"},
      {TTipoDocumento::tdDevolucaoEntrada,
       "DE|DEVOLUÇÃO DE ENTRADA|Saida:|Fornecedor:|Tipo Dev.:||0 CLIENTE DIVERSOS|DEVOLUCAOENTRADA|"
       "btnProdutos,btnOperacoes,btnObservacoes,btnCarga,btnReferenciados,btnImpostos,btnEntrega"},
      {TTipoDocumento::tdDevolucaoSaida,
       "DS|DEVOLUÇÃO DE SAÍDA|Entrada:|Cliente:|Tipo Dev:|vendedor|0 CLIENTE DIVERSOS|DEVOLUCAOSAIDA|"
       "btnProdutos,btnOperacoes,btnObservacoes,btnCarga,btnReferenciados,btnImpostos"},
  };
  for (const TCasoModo& c : casos) {
    auto l = Abre(c.Tipo);
    const TTelaNF& t = l->Tela;
    std::string botoes;
    for (const std::string& b : kBotoesPaginas)
      if (t.Botoes.at(b))
        botoes += (botoes.empty() ? "" : ",") + b;
    const std::string lugar = t.VendedorVisivel ? "vendedor" : t.ChaveLabelVisivel ? "chave" : "";
    EXPECT_EQ(NF("TIPO") + "|" + t.Titulo + "|" + t.lbData1 + "|" + t.lbPessoa + "|" + t.lbCFOP + "|" + lugar + "|" +
                  t.PessoaCodigo + " " + t.PessoaNome + "|" + l->varTipoNF + "|" + botoes,
              c.Linha)
        << NomeTipoDocumento(c.Tipo);
    EXPECT_EQ(t.Banner, "   " + t.Titulo);
    EXPECT_EQ(DS().cdsNF.State(), db::TDataSetState::dsInsert) << NomeTipoDocumento(c.Tipo);
    EXPECT_EQ(t.Pagina, "pnprodutos");
  }
  EXPECT_EQ(m_msg.Describe(), "MSG_WAIT [CARREGANDO] Abrindo tela de documentos ()\n"
                              "MSG_WAIT [CARREGANDO] Abrindo tela de documentos ()\n"
                              "MSG_WAIT [CARREGANDO] Abrindo tela de documentos ()\n"
                              "MSG_WAIT [CARREGANDO] Abrindo tela de documentos ()\n"
                              "MSG_WAIT [CARREGANDO] Abrindo tela de documentos ()\n");
}

TEST_F(NFLogic, ServicesPetsAndCostsFollowTheModelAndTheSettings)
{
  // A model that takes services shows F1 in an exit; pets only in an exit of a pet shop; the costs
  // take F11's place in a third party's entry of a company that keeps vehicle costs.
  Config("NFE_MODELOPADRAOG = '02', PETSHOP = 1, CTE = 1");
  auto saida = Abre(TTipoDocumento::tdSaida);
  EXPECT_TRUE(saida->Tela.Botoes.at("btnServicos"));
  EXPECT_TRUE(saida->Tela.Botoes.at("btnPET"));
  EXPECT_FALSE(saida->Tela.Botoes.at("btnCustos"));
  auto devolucao = Abre(TTipoDocumento::tdDevolucaoSaida);
  EXPECT_FALSE(devolucao->Tela.Botoes.at("btnPET"));
  auto terceiros = Abre(TTipoDocumento::tdEntradaTerceiros);
  EXPECT_TRUE(terceiros->Tela.Botoes.at("btnCustos"));
  EXPECT_FALSE(terceiros->Tela.Botoes.at("btnEntrega"));
  Config("NFE_MODELOPADRAOG = '55'");
  auto semServicos = Abre(TTipoDocumento::tdSaida);
  EXPECT_FALSE(semServicos->Tela.Botoes.at("btnServicos"));
}

TEST_F(NFLogic, AutomaticObservationsGoOnlyIntoAnEmptyMemoAndNeverIntoAThirdPartysEntry)
{
  Run("INSERT INTO OBSERVACOES (ID, OBSERVACAO, AUTOMATICO, SAIDANF, ENTRADAPROPRIA) "
      "VALUES (1, 'VOLTE SEMPRE', 1, 1, 1)");
  Run("INSERT INTO OBSERVACOES (ID, OBSERVACAO, AUTOMATICO, SAIDANF) VALUES (2, 'NAO AUTOMATICA', 0, 1)");
  auto saida = Abre(TTipoDocumento::tdSaida);
  EXPECT_EQ(NF("OBSERVACAO"), "VOLTE SEMPRE");
  // The mode runs again at the next start: the memo is no longer empty and keeps one copy.
  saida->ModoDoTipo();
  EXPECT_EQ(NF("OBSERVACAO"), "VOLTE SEMPRE");
  auto terceiros = Abre(TTipoDocumento::tdEntradaTerceiros);
  terceiros->varTipoNF = "SAIDANF";
  terceiros->ModoDoTipo();
  EXPECT_EQ(NF("OBSERVACAO"), "");
  EXPECT_EQ(terceiros->varTipoNF, "SAIDANF");
}

TEST_F(NFLogic, ANewDocumentStartsClearedAndAStoredOneKeepsItsCode)
{
  auto l = Abre(TTipoDocumento::tdSaida);
  EXPECT_EQ(l->Variavel.IDNF, 0);
  EXPECT_TRUE(l->Variavel.ATUALIZAESTOQUE);
  EXPECT_EQ(l->Variavel.ITEMPEDIDO, "1");
  EXPECT_EQ(DS().cdsNF.State(), db::TDataSetState::dsInsert);
  EXPECT_FALSE(NF("DATAEMISSAO").empty());
  auto stored = std::make_unique<TfrmNFLogic>(Contexto());
  stored->TipoDocumento = TTipoDocumento::tdSaida;
  stored->Evento = TEvento::tAltera;
  stored->IDDocumentoOrigem = 77;
  stored->ZeraVariavel();
  EXPECT_EQ(stored->Variavel.IDNF, 77);
}

// The warning about documents not authorised: only when the issuer settings ask for it, over the
// configured days, its answer kept for the main window and the opening going on whatever it says.
TEST_F(NFLogic, TheOpeningWarnsOfPendingDocumentsWhenTheIssuerAsksAndKeepsTheAnswer)
{
  struct TCaso {
    int Exibe;                 // EXIBEMENSAGEMPENDENCIAXMNAVENDA
    TDocumentosPendentes Achou;
    bool Perguntou, Aviso;
  };
  const TCaso casos[] = {
      {0, {true, true, true}, false, false},
      {1, {false, true, false}, true, false},
      {1, {true, false, true}, true, true},
  };
  Config("NFE_DIASGERENCIADOR = 12");
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::to_string(c.Exibe) + (c.Achou.NFe ? " NFe" : "") + (c.Achou.CTe ? " CTe" : ""));
    Run("UPDATE CONFIG_EMISSORELETRONICO SET EXIBEMENSAGEMPENDENCIAXMNAVENDA = " + std::to_string(c.Exibe));
    m_config->CarregaConfigEmissor(1);
    TDocumentosPendentes estado;
    int dias = -1;
    TNFContexto ctx = Contexto();
    ctx.DocumentosPendentes = [&](int d) { dias = d; return c.Achou; };
    ctx.Pendentes = &estado;
    TfrmNFLogic l(std::move(ctx));
    m_msg.Shown.clear();
    m_msg.Respostas = {MsgNao};
    l.FormShow();
    EXPECT_EQ(dias, c.Perguntou ? 12 : -1);
    EXPECT_EQ(estado.CTe, c.Perguntou && c.Achou.CTe);
    EXPECT_EQ(estado.MDFe, c.Perguntou && c.Achou.MDFe);
    const bool avisou = !m_msg.Shown.empty() && m_msg.Shown[0].Tipo == eMSG::MSG_CLICKYES &&
                        m_msg.Shown[0].Mensagem ==
                            "Existem NFEs/NFCEs com pendências.\r\nClique em SIM, para iniciar a tela de vendas!";
    EXPECT_EQ(avisou, c.Aviso) << m_msg.Describe();
    EXPECT_EQ(DS().cdsNF.State(), db::TDataSetState::dsInsert) << "the screen opens whatever the answer";
  }
}

TEST_F(NFLogic, TheFunctionKeysBringTheirPagesEvenWhenTheirButtonsAreHidden)
{
  auto saida = Abre(TTipoDocumento::tdSaida);
  ASSERT_FALSE(saida->Tela.Botoes.at("btnExportacao"));
  ASSERT_FALSE(saida->Tela.Botoes.at("btnOutras"));
  const std::pair<int, const char*> teclas[] = {{1, "pnServicos/edCodServico"},
                                                {2, "pnprodutos/dbedCodigoProduto"},
                                                {4, "pnOperacoes/dblbOperacoes"},
                                                {5, "pnObservacoes/dbmmObs"},
                                                {6, "pnCarga/dbmmLocalEntrega"},
                                                {7, "pnReferenciados/edChaveDEV"},
                                                {8, "pnExportacao/dbmmLocalEntregaExport"},
                                                {9, "pnImpostos/"},
                                                {10, "pnOutros/dbedOutrosValores"},
                                                {11, "pnEntrega/edCPFCNPJEntrega"}};
  for (const auto& [tecla, pagina] : teclas) {
    EXPECT_TRUE(saida->TeclaPagina(tecla));
    EXPECT_EQ(saida->Tela.Pagina + "/" + saida->Tela.Foco, pagina) << "F" << tecla;
  }
  EXPECT_FALSE(saida->TeclaPagina(3));
  auto terceiros = Abre(TTipoDocumento::tdEntradaTerceiros);
  terceiros->TeclaPagina(11);
  EXPECT_EQ(terceiros->Tela.Pagina, "pnCustos");
}

// Counts the recordings and tries to start a second one from inside the first, as an auto-repeated
// F12 would.
class TGravaContada : public TfrmNFLogic {
public:
  using TfrmNFLogic::TfrmNFLogic;
  void GravaNF() override
  {
    ++Gravacoes;
    TeclaGrava();
    if (Falha)
      throw Exception("falhou");
  }
  int Gravacoes = 0;
  bool Falha = false;
};

TEST_F(NFLogic, F12RecordsOnceWhileARecordingRunsAndIsFreeAgainAfterAFailure)
{
  TGravaContada l(Contexto());
  l.TeclaGrava();
  EXPECT_EQ(l.Gravacoes, 1);
  l.Falha = true;
  EXPECT_THROW(l.TeclaGrava(), Exception);
  EXPECT_EQ(l.Gravacoes, 2);
  EXPECT_TRUE(l.Variavel.VARIOSENTER);
}

TEST_F(NFLogic, EscClosesAnUntouchedDocumentAtOnceAndAsksWhenItHasATotal)
{
  auto l = Abre(TTipoDocumento::tdSaida);
  m_msg.Shown.clear();
  TdmDataSets* antes = m_dataSets.get();
  EXPECT_TRUE(l->Esc());
  EXPECT_TRUE(m_msg.Shown.empty());
  EXPECT_NE(m_dataSets.get(), antes) << "the unsaved document is dropped with its data module";

  l = Abre(TTipoDocumento::tdSaida);
  m_msg.Shown.clear();
  DS().cdsNF.FieldByName("VALORTOTAL").AsCurrency(Currency::Parse("10,50"));
  antes = m_dataSets.get();
  m_msg.Respostas = {MsgNao};
  EXPECT_FALSE(l->Esc());
  EXPECT_EQ(m_dataSets.get(), antes);
  m_msg.Respostas = {MsgSim};
  EXPECT_TRUE(l->Esc());
  EXPECT_NE(m_dataSets.get(), antes);
  ASSERT_EQ(m_msg.Shown.size(), 2u);
  EXPECT_EQ(m_msg.Shown[0].Tipo, eMSG::CONF_OTHER);
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "Deseja realmente sair da tela de nota fiscal?");
}

TEST_F(NFLogic, ClosingAfterTheTotalMovedAsksOnceAndNoKeepsEverything)
{
  auto l = Abre(TTipoDocumento::tdSaida);
  m_msg.Shown.clear();
  DS().cdsNF.FieldByName("VALORTOTAL").AsCurrency(Currency(5));
  TdmDataSets* antes = m_dataSets.get();
  m_msg.Respostas = {MsgNao};
  EXPECT_FALSE(l->FormClose());
  EXPECT_EQ(m_dataSets.get(), antes);
  EXPECT_EQ(DS().cdsNF.State(), db::TDataSetState::dsInsert);
  ASSERT_EQ(m_msg.Shown.size(), 1u);
  EXPECT_EQ(m_msg.Shown[0].Mensagem,
            "Existem produtos lançados que ainda não foram gravados, deseja realmente fechar a tela?");
  m_msg.Respostas = {MsgSim};
  EXPECT_TRUE(l->FormClose());
  EXPECT_NE(m_dataSets.get(), antes);
  // The new module is in its start-up state and the settings were read again.
  EXPECT_FALSE(DS().cdsNF.Active());
  EXPECT_TRUE(m_config->fdqConfig.Active());
}

TEST_F(NFLogic, ClearingRestartsANewDocumentAndClosesABilling)
{
  auto l = Abre(TTipoDocumento::tdSaida);
  DS().cdsNF.FieldByName("OBSERVACAO").AsString("RASCUNHO");
  m_msg.Respostas = {MsgNao};
  EXPECT_FALSE(l->btnLimpaTelaClick());
  EXPECT_EQ(NF("OBSERVACAO"), "RASCUNHO");
  m_msg.Respostas = {MsgSim};
  EXPECT_FALSE(l->btnLimpaTelaClick());
  EXPECT_EQ(NF("OBSERVACAO"), "");
  l->Evento = TEvento::tFatura;
  m_msg.Respostas = {MsgSim};
  EXPECT_TRUE(l->btnLimpaTelaClick());
}

TEST(NFTeclas, TheNumericEditsTakeOnlyDigitsTheCommaAndBackspace)
{
  for (int c = 0; c < 128; ++c) {
    const bool numero = c >= '0' && c <= '9';
    EXPECT_EQ(TeclaNumericaAceita(c), numero || c == ',' || c == 8) << c;
    EXPECT_EQ(TeclaDigitoAceita(c), numero || c == 8) << c;
  }
}

TEST(NFTipos, TheKindsAreNamedAsCallersPresetThem)
{
  for (TTipoDocumento t : {TTipoDocumento::tdEntradaPropria, TTipoDocumento::tdEntradaTerceiros,
                           TTipoDocumento::tdSaida, TTipoDocumento::tdDevolucaoEntrada,
                           TTipoDocumento::tdDevolucaoSaida, TTipoDocumento::tdDavSaida,
                           TTipoDocumento::tdDavEntrada})
    EXPECT_EQ(TipoDocumentoDoNome(NomeTipoDocumento(t)), t);
  EXPECT_EQ(TipoDocumentoDoNome("tdVenda"), std::nullopt);
  EXPECT_EQ(static_cast<int>(TTipoDocumento::tdDevolucaoSaida), 4);
  const std::pair<const char*, TEvento> eventos[] = {
      {"tNovo", TEvento::tNovo}, {"tAltera", TEvento::tAltera}, {"tFatura", TEvento::tFatura}, {"tClone", TEvento::tClone}};
  for (const auto& [nome, evento] : eventos) EXPECT_EQ(EventoDoNome(nome), evento) << nome;
  EXPECT_EQ(EventoDoNome("novo"), std::nullopt);
  EXPECT_EQ(EventoDoNome(""), std::nullopt);
}

} // namespace
