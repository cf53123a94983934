// The invoice header's lookups: the models, CFOPs and payment operations offered per kind of
// document and per user (with and without rows of their own), the default operation, the number
// and series of a new document from BUSCA_NUMERO, a model change and an export CFOP.

#include "invoices/uNFLogic.h"

#include "invoices/tests/uNFTestSupport.h"

#include "platform/db/ClientDataSet.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace nf_test;
using cadastro_test::kUsuarioSemDireitos;
using cadastro_test::kUsuarioTotal;

namespace {

class NFCabecalho : public TNFBase {};

// What one user is offered, as "models | CFOPs | operations of the default CFOP | operation chosen".
struct TCasoListas {
  const char* Nome;
  TTipoDocumento Tipo;
  int Usuario;
  const char* Restricoes;  // statements run before opening, separated by ";"
  const char* Config;
  const char* Modulo;
  const char* Esperado;
};

std::ostream& operator<<(std::ostream& os, const TCasoListas& c) { return os << c.Nome; }

class NFListas : public TNFBase, public ::testing::WithParamInterface<TCasoListas> {};

TEST_P(NFListas, TheListsOfferedFollowTheKindAndTheUsersRows)
{
  const TCasoListas& c = GetParam();
  RunAll(c.Restricoes);
  Config(c.Config);
  auto l = Abre(c.Tipo, TEvento::tNovo, c.Usuario, c.Modulo);
  EXPECT_EQ(Coluna(DS().fdqModelo, "MODELO") + " | " + Coluna(DS().fdqCFOP, "CFOP") + " | " +
                Coluna(DS().fdqOperacao, "DESCRICAO_1") + " | " + std::to_string(l->Tela.OperacaoChave) + "/" +
                NF("OPERACAO"),
            c.Esperado)
      << m_msg.Describe();
}

const TCasoListas kCasosListas[] = {
    {"SaidaSemRestricoes", TTipoDocumento::tdSaida, kUsuarioTotal, "", "", "",
     "55,65,02,01 | 5102,5929,6102,7501 | DINHEIRO,CARTAO,PIX | 1/1"},
    {"SaidaNoPAF", TTipoDocumento::tdSaida, kUsuarioTotal, "", "ECF_OBRIGAPAF = 1", "MorvPAF",
     "55,65 | 5102,5929,6102,7501 | DINHEIRO,CARTAO,PIX | 1/1"},
    {"PAFSoNoModuloDoPAF", TTipoDocumento::tdSaida, kUsuarioTotal, "", "ECF_OBRIGAPAF = 1", "",
     "55,65,02,01 | 5102,5929,6102,7501 | DINHEIRO,CARTAO,PIX | 1/1"},
    // A seller with models of his own gets exactly those that are active, of any company.
    {"SaidaComModelosDoUsuario", TTipoDocumento::tdSaida, kUsuarioTotal,
     "INSERT INTO USUARIO_MODELOS (ID, IDUSUARIO, IDMODELO) VALUES (1, 1, 2);"
     "INSERT INTO USUARIO_MODELOS (ID, IDUSUARIO, IDMODELO) VALUES (2, 1, 6);"
     "INSERT INTO USUARIO_MODELOS (ID, IDUSUARIO, IDMODELO) VALUES (3, 1, 5)",
     "", "", "65,55 | 5102,5929,6102,7501 | DINHEIRO,CARTAO,PIX | 1/1"},
    {"SaidaComCFOPsDoUsuario", TTipoDocumento::tdSaida, kUsuarioSemDireitos,
     "INSERT INTO USUARIO_CFOPS (IDUSUARIO, IDCFOP) VALUES (2, 11);"
     "INSERT INTO USUARIO_CFOPS (IDUSUARIO, IDCFOP) VALUES (2, 15)",
     "", "", "55,65,02,01 | 6102 | A PRAZO,DINHEIRO | 4/4"},
    // CFOPs of another kind given to the user do not restrict his exits.
    {"CFOPsDeEntradaNaoRestringemASaida", TTipoDocumento::tdSaida, kUsuarioSemDireitos,
     "INSERT INTO USUARIO_CFOPS (IDUSUARIO, IDCFOP) VALUES (2, 15)", "", "",
     "55,65,02,01 | 5102,5929,6102,7501 | DINHEIRO,CARTAO,PIX | 1/1"},
    {"OperacoesDoUsuario", TTipoDocumento::tdSaida, kUsuarioSemDireitos,
     "INSERT INTO USUARIO_OPERACOES (IDUSUARIO, IDOPERACAO) VALUES (2, 3);"
     "INSERT INTO USUARIO_OPERACOES (IDUSUARIO, IDOPERACAO) VALUES (2, 2)",
     "", "", "55,65,02,01 | 5102,5929,6102,7501 | CARTAO,PIX | 2/2"},
    {"OperacaoPrincipalDaEmpresa", TTipoDocumento::tdSaida, kUsuarioTotal, "", "G_OPERACAOPRINCIPALVENDA = 3", "",
     "55,65,02,01 | 5102,5929,6102,7501 | DINHEIRO,CARTAO,PIX | 3/1"},
    {"OperacaoPrincipalForaDoCFOPCaiNaPrimeira", TTipoDocumento::tdSaida, kUsuarioTotal, "",
     "G_OPERACAOPRINCIPALVENDA = 4", "", "55,65,02,01 | 5102,5929,6102,7501 | DINHEIRO,CARTAO,PIX | 1/1"},
    {"EntradaPropria", TTipoDocumento::tdEntradaPropria, kUsuarioTotal, "", "", "", "55,02 | 1102,2102 | DINHEIRO | 1/1"},
    {"EntradaDeTerceiros", TTipoDocumento::tdEntradaTerceiros, kUsuarioTotal, "", "", "",
     "55,02,01 | 1102,2102 | DINHEIRO | 1/1"},
    {"DevolucaoDeEntrada", TTipoDocumento::tdDevolucaoEntrada, kUsuarioTotal, "", "", "", "55 | 5202 | DINHEIRO | 1/1"},
    {"DevolucaoDeSaida", TTipoDocumento::tdDevolucaoSaida, kUsuarioTotal, "", "", "",
     "55,02 | 1202 | DINHEIRO | 1/1"},
};

INSTANTIATE_TEST_SUITE_P(Casos, NFListas, ::testing::ValuesIn(kCasosListas),
                         [](const auto& info) { return std::string(info.param.Nome); });

TEST_F(NFCabecalho, AUserWithoutOperationsOfHisOwnForALaterCFOPSeesAllOfThem)
{
  // Restricted on 5102 (his only operation there is PIX), none of his own on 6102.
  Run("INSERT INTO USUARIO_OPERACOES (IDUSUARIO, IDOPERACAO) VALUES (2, 3)");
  auto l = Abre(TTipoDocumento::tdSaida, TEvento::tNovo, kUsuarioSemDireitos);
  EXPECT_EQ(Coluna(DS().fdqOperacao, "DESCRICAO_1"), "PIX");
  l->Tela.CFOPChave = 11;
  l->BuscaOperacao();
  EXPECT_EQ(Coluna(DS().fdqOperacao, "DESCRICAO_1"), "A PRAZO,DINHEIRO");
  EXPECT_EQ(NF("OPERACAO"), "4");
}

TEST_F(NFCabecalho, ACFOPListWithoutRowsLeavesKeyZeroAndNoOperations)
{
  Run("UPDATE CFOP SET ATIVO = 0 WHERE TIPOMOVI = 'DS'");
  auto l = Abre(TTipoDocumento::tdDevolucaoSaida);
  EXPECT_EQ(l->Tela.CFOPChave, 0);
  EXPECT_EQ(DS().fdqOperacao.RecordCount(), 0);
  EXPECT_EQ(NF("OPERACAO"), "");
}

TEST_F(NFCabecalho, ABasedInvoiceTakesItsBasedCFOP)
{
  auto l = std::make_unique<TfrmNFLogic>(Contexto());
  l->TipoDocumento = TTipoDocumento::tdSaida;
  l->NFBaseada = true;
  l->FormShow();
  EXPECT_EQ(Coluna(DS().fdqCFOP, "CFOP"), "5929");
  EXPECT_EQ(l->Tela.CFOPChave, 19);
  EXPECT_EQ(l->Tela.ModeloChave, "55");
  EXPECT_EQ(l->Tela.Titulo, "NOTA FISCAL BASEADA EM OUTROS DOCUMENTOS");
}

TEST_F(NFCabecalho, AnExportCFOPEmptiesTheItemsOfANewDocumentAndOnlyWarnsOnAStoredOne)
{
  auto l = Abre(TTipoDocumento::tdSaida);
  DS().cdsProdutosNF.Append();
  DS().cdsProdutosNF.FieldByName("DESCRICAO").AsString("CAFE");
  DS().cdsProdutosNF.Post();
  EXPECT_FALSE(l->Tela.Botoes.at("btnExportacao"));
  m_msg.Shown.clear();
  l->Tela.CFOPChave = 12;
  l->BuscaOperacao();
  EXPECT_EQ(DS().cdsProdutosNF.RecordCount(), 0);
  EXPECT_EQ(l->Tela.labelNRE, "NRE");
  EXPECT_FALSE(l->Tela.ColunaDocumentoVisivel);
  EXPECT_TRUE(l->Tela.Botoes.at("btnExportacao"));
  EXPECT_TRUE(m_msg.Shown.empty());
  l->Tela.CFOPChave = 10;
  l->BuscaOperacao();
  EXPECT_EQ(l->Tela.labelNRE, "Documentos");
  EXPECT_FALSE(l->Tela.ColunaNREVisivel);
  EXPECT_FALSE(l->Tela.Botoes.at("btnExportacao"));

  // A stored document: the items stay, the user is told, the CFOP's text joins the observation.
  l->Evento = TEvento::tAltera;
  DS().cdsProdutosNF.Append();
  DS().cdsProdutosNF.FieldByName("DESCRICAO").AsString("CAFE");
  DS().cdsProdutosNF.Post();
  DS().cdsNF.FieldByName("OBSERVACAO").AsString("PEDIDO 12");
  l->Tela.CFOPChave = 12;
  l->BuscaOperacao();
  EXPECT_EQ(DS().cdsProdutosNF.RecordCount(), 1);
  EXPECT_EQ(NF("OBSERVACAO"), "PEDIDO 12 EXPORTACAO INDIRETA");
  // The user is told first; the items are then taxed again for the new CFOP.
  ASSERT_FALSE(m_msg.Shown.empty());
  EXPECT_EQ(m_msg.Shown[0].Tipo, eMSG::INF_OTHER);
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "Se você está alterando para arrumar o CFOP, será necessário remover os itens e "
                                     "adicionar novamente");
}

TEST_F(NFCabecalho, AModelChangeDiscardsTheOperationsAndInstalmentsAndTakesItsNumber)
{
  Config("NFCE_GERAAUTOMATICO = 1");
  auto l = Abre(TTipoDocumento::tdSaida);
  EXPECT_EQ(NF("DOCUMENTO") + "/" + NF("SERIE") + "/" + NF("IDMODELO"), "42/1/1");
  EXPECT_FALSE(l->Tela.TransmiteNF);
  DS().cdsOperacaoNF.Append();
  DS().cdsOperacaoNF.FieldByName("IDOPERACAO").AsInteger(1);
  DS().cdsOperacaoNF.Post();
  DS().cdsFaturaNF.Append();
  DS().cdsFaturaNF.FieldByName("PARCELA").AsInteger(1);
  DS().cdsFaturaNF.Post();
  l->cbModeloClick("65");
  EXPECT_EQ(DS().cdsOperacaoNF.RecordCount(), 0);
  EXPECT_EQ(DS().cdsFaturaNF.RecordCount(), 0);
  EXPECT_EQ(NF("MODELO") + " " + NF("DOCUMENTO") + "/" + NF("SERIE") + "/" + NF("IDMODELO"), "65 8/3/2");
  EXPECT_TRUE(l->Tela.TransmiteNF);
  EXPECT_TRUE(l->Fiscal);
  l->cbModeloClick("02");
  EXPECT_FALSE(l->Fiscal);
  EXPECT_TRUE(l->Tela.Botoes.at("btnServicos"));
}

struct TCasoNumero {
  const char* Nome;
  const char* Preparo;   // run before opening ("" none)
  const char* Esperado;  // DOCUMENTO/SERIE/AMBIENTE/EMISSAO and what the edits show
};

TEST_F(NFCabecalho, BuscaNumeroGivesTheNextNumberAndSeriesOfTheModel)
{
  const TCasoNumero casos[] = {
      // Test environment (2): the test counter plus one; the issue kind is the settings' position (0 normal).
      {"Homologacao", "", "42/1/2/0 edits 42 1 read-only"},
      {"Producao", "UPDATE CONFIG_EMISSORELETRONICO SET AMBIENTE = 1; UPDATE MODELO SET DOC_PRODUCAO = 100 WHERE CODIGO = 1",
       "101/1/1/0 edits 101 1 read-only"},
      // No issuer settings and a model without series or counters: nulls give number 1 and series 0.
      {"Nulos", "DELETE FROM CONFIG_EMISSORELETRONICO; UPDATE MODELO SET SERIE = NULL, DOC_TESTE = NULL WHERE CODIGO = 1",
       "1/0/0/0 edits 1 0 read-only"},
  };
  for (const TCasoNumero& c : casos) {
    RunAll(c.Preparo);
    auto l = Abre(TTipoDocumento::tdSaida);
    EXPECT_EQ(NF("DOCUMENTO") + "/" + NF("SERIE") + "/" + NF("AMBIENTE") + "/" + NF("EMISSAO") + " edits " +
                  l->Tela.DocumentoTexto + " " + l->Tela.SerieTexto +
                  (l->Tela.DocumentoSomenteLeitura && l->Tela.SerieSomenteLeitura ? " read-only" : " editable"),
              c.Esperado)
        << c.Nome << "\n" << m_msg.Describe();
  }
}

TEST_F(NFCabecalho, AModelWithoutNumberingIsReportedAndThirdPartysNumbersAreTyped)
{
  Config("NFE_MODELOPADRAOG = '57'");
  auto l = Abre(TTipoDocumento::tdSaida);
  EXPECT_NE(m_msg.Describe().find(
                "INF_OTHER [] Não foram encontradas configurações de documento, parametrize o mesmo! ()"),
            std::string::npos);
  EXPECT_FALSE(l->Tela.DocumentoSomenteLeitura);
  EXPECT_EQ(NF("DOCUMENTO"), "");

  Config("NFE_MODELOPADRAOG = '55'");
  auto terceiros = Abre(TTipoDocumento::tdEntradaTerceiros);
  EXPECT_EQ(NF("DOCUMENTO"), "");
  EXPECT_FALSE(terceiros->Tela.DocumentoSomenteLeitura);
  terceiros->dbedDocumentoChange("1234");
  terceiros->dbedSerieChange("");
  EXPECT_EQ(NF("DOCUMENTO") + "/" + NF("SERIE"), "1234/-1");

  // A stored own document keeps model, number and series out of reach.
  auto stored = std::make_unique<TfrmNFLogic>(Contexto());
  stored->TipoDocumento = TTipoDocumento::tdSaida;
  stored->Evento = TEvento::tAltera;
  stored->BuscaNumero(0);
  EXPECT_FALSE(stored->Tela.ModeloHabilitado || stored->Tela.SerieHabilitada || stored->Tela.DocumentoHabilitado);
}

TEST_F(NFCabecalho, AnEmptiedSeriesOnANewDocumentWritesMinusOneAndAStoredOneIsLeft)
{
  auto l = Abre(TTipoDocumento::tdSaida);
  const std::pair<const char*, const char*> casos[] = {{"7", "7"}, {"", "-1"}, {"1a", "-1"}, {"12", "12"}};
  for (const auto& [texto, serie] : casos) {
    l->dbedSerieChange(texto);
    EXPECT_EQ(NF("SERIE"), serie) << '"' << texto << '"';
  }
  l->Evento = TEvento::tAltera;
  l->dbedSerieChange("");
  EXPECT_EQ(NF("SERIE"), "12");
}

} // namespace
