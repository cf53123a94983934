// The invoice's item grid: a quantity or price corrected in place re-taxes every item; removing an
// item logs it with its reason, puts it back into the line and drops the document's discount and
// payments, all or nothing; the billed pre-sale's question and right 90; the customer's order
// number and item; moving items; pricing them again for a wholesale customer.

#include "invoices/tests/uNFTributosTestSupport.h"

#include "core/startup/uConnection.h"
#include "core/startup/uDataModules.h"
#include "core/persistence/uDataSets.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace nf_test;

namespace {

constexpr int kAbaixo = 40, kAcima = 38;

class NFGrade : public TNFTributosBase {
protected:
  NFGrade() { m_log.CreateDataSet(CamposLogItensNF()); }

  TNFContexto ContextoGrade()
  {
    TNFContexto c = Contexto();
    c.LogItensNF = &m_log;
    c.Telas.PermissaoEspecial = [this](int direito) {
      m_direitos.push_back(direito);
      return m_concede;
    };
    c.Telas.ConsultaDAVAberta = [this] { return m_consultaDAV; };
    return c;
  }
  // An exit invoice of two items: 2 x 10,00 (product 300) and 1 x 5,00 (product 301), taxed.
  template <class TLogica = TfrmNFLogic>
  std::unique_ptr<TLogica> AbreComItens(TTipoDocumento tipo = TTipoDocumento::tdSaida)
  {
    auto l = std::make_unique<TLogica>(ContextoGrade());
    l->TipoDocumento = tipo;
    l->FormShow();
    l->Tela.PessoaCodigo = "0";
    l->PermiteInserirProduto = true;
    Item(DS(), 300, "2", "10", "0", "ALICATE");
    DS().cdsProdutosNF.Post();
    Item(DS(), 301, "1", "5", "0", "CHAVE");
    DS().cdsProdutosNF.Post();
    l->RecalculaTributos();
    l->CalculaTotalNF();
    return l;
  }
  void Pagamentos()
  {
    for (db::ClientDataSet* cds : {&DS().cdsOperacaoNF, &DS().cdsFaturaNF}) {
      cds->Append();
      cds->FieldByName(cds == &DS().cdsOperacaoNF ? "VALORTOTAL" : "VALOR").AsCurrency(Currency(25));
      cds->Post();
    }
  }
  std::string Itens() const { return Coluna(DS().cdsProdutosNF, "DESCRICAO"); }

  db::ClientDataSet m_log;
  std::vector<int> m_direitos;
  bool m_concede = true, m_consultaDAV = false;
};

class NFGradeItens : public NFGrade {
protected:
  NFGradeItens()
  {
    Run("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, PRECOATACADO, ATIVO, UNSAIDA, UNTRIBUTADA, NCM, TIPOPRODUTO) "
        "VALUES (301, 'CHAVE', 5, 4, 1, 'UN', 'UN', 1, '00')");
    Run("UPDATE PRODUTOS SET PRECOATACADO = 8 WHERE CODIGO = 300");
  }
};

TEST_F(NFGradeItens, AQuantityCorrectedInPlaceRetaxesEveryItem)
{
  struct TCaso {
    const char* Nome;
    int Acao;        // 0 click on another cell, 1 Down in the quantity column, 2 leaving the grid
    int Manual;      // rgQuantidadeTributadaManual: 0 "Sim", 1 "Não"
    const char* QT;  // the taxable quantity afterwards
  };
  const TCaso casos[] = {
      {"a click takes the quantity as taxable whatever the option", 0, 0, "3"},
      {"an arrow with the taxable quantity typed by hand keeps it", 1, 0, "1"},
      {"an arrow otherwise takes the quantity", 1, 1, "3"},
      {"leaving the grid with it typed by hand keeps it", 2, 0, "1"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    auto l = AbreComItens();
    l->Tela.QuantidadeTributadaManual = c.Manual;
    db::ClientDataSet& it = DS().cdsProdutosNF;
    it.SetRecNo(1);
    it.Edit();
    it.FieldByName("VALORICMS").AsCurrency(Currency());  // to be worked out again
    it.Post();
    it.SetRecNo(2);
    it.Edit();
    it.FieldByName("QUANTIDADE").AsCurrency(Currency(3));
    it.FieldByName("VALORUNITARIO").AsCurrency(StrToCurr("1,556"));
    if (c.Acao == 0)
      l->dbgProdutosCellClick();
    else if (c.Acao == 1)
      l->dbgProdutosKeyDown(kAbaixo, "QUANTIDADE");
    else
      l->dbgProdutosExit();
    if (it.State() != db::TDataSetState::dsBrowse)
      it.Post();
    EXPECT_EQ(Coluna(it, "VALORTOTAL"), "20,4,67");
    EXPECT_EQ(Coluna(it, "QUANTIDADETRIBUTAVEL"), std::string("2,") + c.QT);
    // The first item's ICMS comes back: every item was taxed again (18 % of 20,00 and of 4,67).
    EXPECT_EQ(Coluna(it, "VALORICMS"), "3,6,0,84");
    EXPECT_EQ(NF("VALORPRODUTO"), "24,67");
  }
}

TEST_F(NFGradeItens, ARemovalWithItsReasonIsLoggedAndDropsDiscountAndPayments)
{
  Config("NF_GRAVALOGITENSNF = 1, NF_MOTIVOLOGITENS = 1");
  m_dm->MorvParametros.UserLiberou = 7;
  struct TCaso {
    const char* Nome;
    std::vector<std::string> Textos;
    const char* Itens;
    const char* Log;
    const char* Erro;
  };
  const TCaso casos[] = {
      {"a reason given", {"CLIENTE DESISTIU"}, "CHAVE", "300:ALICATE:2:CLIENTE DESISTIU:7", ""},
      {"the reason's prompt cancelled", {}, "ALICATE,CHAVE", "", "Você precisa digitar um motivo!"},
      {"an empty reason", {"  "}, "ALICATE,CHAVE", "", "Você precisa digitar um motivo!"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    m_log.Close();
    m_log.CreateDataSet(CamposLogItensNF());
    auto l = AbreComItens();
    DS().cdsNF.FieldByName("VALORDESCONTOS_NF").AsCurrency(Currency(3));
    l->RecalculaTributos();
    l->CalculaTotalNF();
    Pagamentos();
    m_msg.Shown.clear();
    m_msg.Textos = c.Textos;
    DS().cdsProdutosNF.SetRecNo(1);
    const TDateTime antes = Now();
    l->dbgProdutosDblClick("IDTANQUE");
    EXPECT_EQ(Itens(), c.Itens);
    std::string log;
    for (m_log.First(); !m_log.Eof(); m_log.Next())
      log += m_log.FieldByName("IDPRODUTO").AsString() + ":" + m_log.FieldByName("DESCRICAO").AsString() + ":" +
             m_log.FieldByName("QUANTIDADE").AsString() + ":" + m_log.FieldByName("MOTIVO").AsString() + ":" +
             m_log.FieldByName("IDUSUARIO").AsString();
    EXPECT_EQ(log, c.Log);
    const std::string mensagens = m_msg.Describe();
    if (*c.Erro) {
      EXPECT_NE(mensagens.find("ERR_OTHER [OPS, ALGO DEU ERRADO!] Não foi possível enviar a solicitação! (" +
                               std::string(c.Erro) + ")"),
                std::string::npos)
          << mensagens;
      EXPECT_EQ(NF("VALORDESCONTOS_NF"), "3");
      EXPECT_EQ(DS().cdsOperacaoNF.RecordCount(), 1);
      EXPECT_EQ(l->Tela.CodigoProduto, "");
      continue;
    }
    m_log.First();
    EXPECT_GE(m_log.FieldByName("DATAHORA").AsDateTime().Value(), antes.Value() - 1.0 / 86400);
    EXPECT_LE(m_log.FieldByName("DATAHORA").AsDateTime().Value(), Now().Value() + 1.0 / 86400);
    EXPECT_EQ(l->Tela.CodigoProduto + "|" + l->Tela.DescricaoProduto + "|" + l->Tela.QntProduto + "|" +
                  l->Tela.UndProduto + "|" + l->Tela.ValorTotalProduto,
              "300|ALICATE|2,00|10,00|20,00");
    EXPECT_EQ(NF("VALORDESCONTOS_NF"), "0");
    EXPECT_EQ(Coluna(DS().cdsProdutosNF, "DESCONTO_RATEIO"), "0");
    EXPECT_EQ(DS().cdsOperacaoNF.RecordCount() + DS().cdsFaturaNF.RecordCount(), 0);
    EXPECT_EQ(NF("VALORTOTAL"), "5");
  }
}

// A payment plan that cannot be made: the removal fails at its last step.
class TPrazoFalha : public TfrmNFLogic {
public:
  using TfrmNFLogic::TfrmNFLogic;
  bool Falha = false;
  void AbrePrazo() override
  {
    if (Falha)
      throw Exception("plano de pagamento indisponível");
  }
};

TEST_F(NFGradeItens, ARemovalThatFailsHalfWayChangesNothing)
{
  Config("NF_GRAVALOGITENSNF = 1");
  auto l = AbreComItens<TPrazoFalha>();
  DS().cdsNF.FieldByName("VALORDESCONTOS_NF").AsCurrency(Currency(3));
  l->RecalculaTributos();
  l->CalculaTotalNF();
  Pagamentos();
  const std::string rateio = Coluna(DS().cdsProdutosNF, "DESCONTO_RATEIO"), total = NF("VALORTOTAL");
  l->Falha = true;
  DS().cdsProdutosNF.SetRecNo(1);
  l->dbgProdutosDblClick("IDTANQUE");
  EXPECT_NE(m_msg.Describe().find("Não foi possível enviar a solicitação! (plano de pagamento indisponível)"),
            std::string::npos);
  EXPECT_EQ(Itens(), "ALICATE,CHAVE");
  EXPECT_EQ(Coluna(DS().cdsProdutosNF, "DESCONTO_RATEIO"), rateio);
  EXPECT_EQ(NF("VALORDESCONTOS_NF") + "|" + NF("VALORTOTAL"), "3|" + total);
  EXPECT_EQ(DS().cdsOperacaoNF.RecordCount() + DS().cdsFaturaNF.RecordCount(), 2);
  EXPECT_EQ(m_log.RecordCount(), 0);
  EXPECT_EQ(l->Tela.CodigoProduto, "");
  // The same removal goes through once the plan can be made.
  l->Falha = false;
  DS().cdsProdutosNF.SetRecNo(1);
  l->dbgProdutosDblClick("IDTANQUE");
  EXPECT_EQ(Itens(), "CHAVE");
  EXPECT_EQ(m_log.RecordCount(), 1);
}

TEST_F(NFGradeItens, ABilledPreSalesItemGoesOnlyWithRight90AndTheQuestionComesOnce)
{
  Config("DAV_FATURAPARCIAL = 1");
  for (const bool concede : {false, true}) {
    SCOPED_TRACE(concede);
    m_consultaDAV = true;
    m_concede = concede;
    m_direitos.clear();
    auto l = AbreComItens();
    m_msg.Shown.clear();
    m_msg.Respostas = {MsgSim};
    l->dbgProdutosDblClick("IDTANQUE");
    l->dbgProdutosDblClick("IDTANQUE");
    EXPECT_EQ(Itens(), concede ? "" : "ALICATE,CHAVE");
    EXPECT_EQ(m_direitos, (std::vector<int>{90, 90}));
    int perguntas = 0;
    for (const auto& s : m_msg.Shown)
      perguntas += s.Tipo == eMSG::CONF_OTHER;
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(l->PerguntouMantemItemNoDav);
    EXPECT_TRUE(l->MantemItemNoDav);
  }
  // Not opened from the pre-sale query: no question, no right.
  m_consultaDAV = false;
  m_direitos.clear();
  auto l = AbreComItens();
  DS().cdsProdutosNF.SetRecNo(1);
  l->dbgProdutosDblClick("IDTANQUE");
  EXPECT_EQ(Itens(), "CHAVE");
  EXPECT_TRUE(m_direitos.empty());
}

TEST_F(NFGradeItens, ADoubleClickTakesTheCustomersOrderNumberAndItem)
{
  struct TCaso {
    TTipoDocumento Tipo;
    const char* Campo;
    std::vector<std::string> Textos;
    const char* Esperado;  // IDTANQUE|MD5|IDBICO of the first item
  };
  const TCaso casos[] = {
      {TTipoDocumento::tdSaida, "DESCRICAO", {"4500123", "2"}, "1|4500123|2"},
      {TTipoDocumento::tdSaida, "VALORTOTAL", {"4500123", "dois"}, "1|4500123|0"},
      {TTipoDocumento::tdSaida, "QUANTIDADETRIBUTAVEL", {"4500123", "2"}, "||"},
      {TTipoDocumento::tdSaida, "IDBICO", {"4500123", "2"}, "||"},
      {TTipoDocumento::tdEntradaTerceiros, "DESCRICAO", {"4500123", "2"}, "||"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.Campo) + " " + NomeTipoDocumento(c.Tipo));
    auto l = AbreComItens(c.Tipo);
    m_msg.Textos = c.Textos;
    DS().cdsProdutosNF.SetRecNo(1);
    l->dbgProdutosDblClick(c.Campo);
    db::ClientDataSet& it = DS().cdsProdutosNF;
    it.SetRecNo(1);
    auto t = [&it](const char* f) { return it.FieldByName(f).IsNull() ? std::string() : it.FieldByName(f).AsString(); };
    EXPECT_EQ(t("IDTANQUE") + "|" + t("MD5") + "|" + t("IDBICO"), c.Esperado);
    if (std::string(c.Esperado) != "||") {
      EXPECT_EQ(l->Variavel.ITEMPEDIDO, "1");
    }
  }
}

// The items keep the order they were put in, whatever the line panel's setting: Up and Down trade
// the order of two neighbours.
TEST_F(NFGradeItens, ItemsMoveByTradingTheirOrderAndStopAtTheEnds)
{
  struct TCaso {
    int Ordena;
    int Linha;
    bool Sobe;
    const char* Esperado;  // IDORDEM of ALICATE,CHAVE
  };
  const TCaso casos[] = {
      {1, 1, true, "1,2"},  {1, 2, false, "1,2"},  // Up on the first, Down on the last: nothing
      {1, 2, true, "2,1"},  {1, 1, false, "2,1"},
      {0, 1, true, "1,2"},  {0, 2, false, "1,2"},  {0, 2, true, "2,1"}, {0, 1, false, "2,1"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::to_string(c.Ordena) + (c.Sobe ? " up " : " down ") + std::to_string(c.Linha));
    Config("NF_ORDENARGRIDPROD = " + std::to_string(c.Ordena));
    auto l = AbreComItens();
    db::ClientDataSet& it = DS().cdsProdutosNF;
    it.SetRecNo(c.Linha);
    const std::string atual = it.FieldByName("DESCRICAO").AsString();
    c.Sobe ? l->btnSubirClick() : l->btnDescerClick();
    EXPECT_EQ(it.FieldByName("DESCRICAO").AsString(), atual) << "the moved item stays current";
    it.SetIndexFieldNames("DESCRICAO");
    EXPECT_EQ(Coluna(it, "IDORDEM"), c.Esperado);
  }
}

TEST_F(NFGradeItens, PricesAreTakenAgainForAWholesaleCustomer)
{
  Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, CLIENTE, ATACADO, CIDADE) VALUES (60, 'ATACADISTA', 1, 1, 1, "
      "(SELECT MIN(CODIGO) FROM CIDADE WHERE CIDADE = 'CURITIBA'))");
  for (const int resposta : {MsgNao, MsgSim}) {
    SCOPED_TRACE(resposta);
    auto l = AbreComItens();
    l->Tela.PessoaCodigo = "60";
    DS().cdsNF.FieldByName("IDPESSOAS").AsInteger(60);
    DS().cdsProdutosNF.SetRecNo(1);
    DS().cdsProdutosNF.Edit();
    DS().cdsProdutosNF.FieldByName("DESCONTOS").AsCurrency(Currency(1));
    DS().cdsProdutosNF.Post();
    m_msg.Respostas = {resposta};
    l->AtualizaPrecos();
    const bool sim = resposta == MsgSim;
    EXPECT_EQ(Coluna(DS().cdsProdutosNF, "VALORUNITARIO"), sim ? "8,4" : "10,5");
    EXPECT_EQ(Coluna(DS().cdsProdutosNF, "VALORTOTAL"), sim ? "16,4" : "20,5");
    EXPECT_EQ(Coluna(DS().cdsProdutosNF, "DESCONTOS"), "1,0") << "the discounts stay";
    EXPECT_EQ(NF("VALORPRODUTO"), sim ? "20" : "25");
  }
}

} // namespace
