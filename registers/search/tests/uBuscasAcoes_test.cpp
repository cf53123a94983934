// The choices of the search that do more than hand values over: the comanda merge (its right, its
// reason asked first, one transaction), the checks before a document is returned, a reservation's
// items handed to the invoice in order, a provision's day in a short month and the grouping search
// starting on the caller's grouping.

#include "registers/search/tests/uBuscasTestSupport.h"

#include "core/startup/uConnection.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

using namespace buscas_test;
using R = TTipoRetorno;
using T = TTipoBusca;

namespace {

class BuscasAcoes : public TBuscasBase {
protected:
  BuscasAcoes()
  {
    // Target 1 open with 2 covers and an item of its own; target 2 closed with 2 covers; source 5
    // open with 3 covers, a customer, a note, a password, locked, two items and a payment.
    Executa({
        "INSERT INTO COMANDAS (ID, CODIGO, NOMEPESSOA, IDPESSOA, TIPO, ABERTA, QNT_COUVERT, PAGATAXA, PAGACOUVER) "
        "VALUES (1, 10, 'MESA DEZ', 0, 'C', 1, 2, 1, 1)",
        "INSERT INTO COMANDAS (ID, CODIGO, NOMEPESSOA, IDPESSOA, TIPO, ABERTA, QNT_COUVERT, PAGATAXA, PAGACOUVER) "
        "VALUES (2, 20, 'DIVERSOS', 0, 'C', 0, 2, 1, 1)",
        "INSERT INTO COMANDAS (ID, CODIGO, NOMEPESSOA, IDPESSOA, TIPO, ABERTA, QNT_COUVERT, PAGATAXA, PAGACOUVER, OBS, "
        "SENHA, BLOQUEADA, PAGAMENTOMESA) VALUES (5, 50, 'ANA CLIENTE', 1, 'C', 1, 3, 0, 0, 'JANELA', '12', 1, 1)",
        "INSERT INTO COMANDASITENS (ID, IDCOMANDA, IDPRODUTO, DESCRICAO, QUANTIDADE) VALUES (1, 5, 11, 'ARROZ', 2)",
        "INSERT INTO COMANDASITENS (ID, IDCOMANDA, IDPRODUTO, DESCRICAO, QUANTIDADE) VALUES (2, 5, 12, 'FEIJAO', 1)",
        "INSERT INTO COMANDASITENS (ID, IDCOMANDA, IDPRODUTO, DESCRICAO, QUANTIDADE) VALUES (3, 1, 13, 'CAFE', 1)",
        "INSERT INTO COMANDASOPERACOES (IDCOMANDA, IDOPERACAO, VALORTOTAL) VALUES (5, 1, 10)",
    });
    Cfg.CreateDataSet({{"PDV_GRAVALOGITENSCOMANDA", db::TFieldType::ftInteger},
                       {"PDV_MOTIVOLOGITENS", db::TFieldType::ftInteger},
                       {"DEV_DENOPERIODO", db::TFieldType::ftInteger},
                       {"DEV_DSNOPERIODO", db::TFieldType::ftInteger}});
    Cfg.Append();
    for (int i = 0; i < Cfg.FieldCount(); ++i) Cfg.Fields(i).AsInteger(0);
    Cfg.Post();
  }

  void Ajusta(const std::string& coluna, int valor)
  {
    Cfg.Edit();
    Cfg.FieldByName(coluna).AsInteger(valor);
    Cfg.Post();
  }

  // A search of `busca` for `retorno` on the actions' settings, recording the rights asked (each
  // answered from Concede, true when it runs out).
  std::unique_ptr<TfrmBuscasLogic> Logica(TTipoBusca busca, TTipoRetorno retorno)
  {
    auto l = std::make_unique<TfrmBuscasLogic>(*m_dm, m_msg, &Cfg, 1, 1);
    l->TipoBusca = busca;
    l->TipoRetorno = retorno;
    l->Usuario = 2;
    l->OnSeleciona = [this](const TSelecaoBusca& s) { Recebidos.push_back(s); };
    l->VerificaPermissaoEspecial = [this](int codigo, const std::string& texto, const std::string&) {
      Direitos.push_back(std::to_string(codigo) + " " + texto);
      if (Concede.empty()) return true;
      const bool r = Concede.front();
      Concede.erase(Concede.begin());
      return r;
    };
    return l;
  }

  // Opens the comanda query's merge of comanda 5 and chooses comanda `destino`.
  std::unique_ptr<TfrmBuscasLogic> Transfere(int destino)
  {
    auto l = Logica(T::tbComandas, R::trConsultaComandas);
    l->Origem.ConsultaComandas = TOrigemBusca::TConsultaComandas::tConsultaTodos;
    l->Origem.ComandaOrigem = {5, 1, "ANA CLIENTE", 0, 0, 3};
    l->AbreTela(Now());
    l->Pesquisa();
    EXPECT_TRUE(l->cdsConsulta.Locate("ID", {Variant(destino)}));
    l->Seleciona();
    return l;
  }

  // Each comanda as "ID:ABERTA:QNT_COUVERT:NOMEPESSOA:IDPESSOA:OBS:SENHA:BLOQUEADA:PAGATAXA", then
  // its items and operations as "item@comanda", as another terminal reads them.
  std::string Comandas() const
  {
    return Le("SELECT ID || ':' || ABERTA || ':' || QNT_COUVERT || ':' || NOMEPESSOA || ':' || IDPESSOA || ':' || "
              "COALESCE(OBS, '') || ':' || COALESCE(SENHA, '') || ':' || COALESCE(BLOQUEADA, 0) || ':' || PAGATAXA "
              "FROM COMANDAS ORDER BY ID") +
           " | " + Le("SELECT ID || '@' || IDCOMANDA FROM COMANDASITENS ORDER BY ID") + " | " +
           Le("SELECT IDOPERACAO || '@' || IDCOMANDA FROM COMANDASOPERACOES");
  }

  db::ClientDataSet Cfg;
  std::vector<std::string> Direitos;
  std::vector<bool> Concede;
};

constexpr const char* kAntes =
    "1:1:2:MESA DEZ:0:::0:1,2:0:2:DIVERSOS:0:::0:1,5:1:3:ANA CLIENTE:1:JANELA:12:1:0 | 1@5,2@5,3@1 | 1@5";

TEST_F(BuscasAcoes, AComandaMergesWholeIntoAnotherWithTheRightOfItsStateAndTheCoversAdded)
{
  struct {
    int Destino;
    const char* Direito;
    const char* Depois;
  } casos[] = {
      {2, "108 Transferir Comanda inteira para outra Comanda Fechada",
       "1:1:2:MESA DEZ:0:::0:1,2:1:5:ANA CLIENTE:1:Ref. Comanda ID: 5::0:0,5:0:1:DIVERSOS:0:::0:1 | 1@2,2@2,3@1 | 1@2"},
      {1, "111 Transferir Comanda inteira para outra Comanda Aberta",
       "1:1:5:ANA CLIENTE:1:Ref. Comanda ID: 5::0:0,2:0:2:DIVERSOS:0:::0:1,5:0:1:DIVERSOS:0:::0:1 | 1@1,2@1,3@1 | 1@1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Destino);
    ASSERT_EQ(Comandas(), kAntes);
    Direitos.clear();
    auto l = Transfere(c.Destino);
    EXPECT_EQ(Direitos, std::vector<std::string>{c.Direito});
    EXPECT_EQ(Comandas(), c.Depois) << m_msg.Describe();
    EXPECT_TRUE(l->Fechar);
    // Back as it was for the next case.
    Executa({"UPDATE COMANDAS SET ABERTA = 1, QNT_COUVERT = 2, NOMEPESSOA = 'MESA DEZ', IDPESSOA = 0, OBS = NULL, "
             "PAGATAXA = 1 WHERE ID = 1",
             "UPDATE COMANDAS SET ABERTA = 0, QNT_COUVERT = 2, NOMEPESSOA = 'DIVERSOS', IDPESSOA = 0, OBS = NULL, "
             "PAGATAXA = 1 WHERE ID = 2",
             "UPDATE COMANDAS SET ABERTA = 1, QNT_COUVERT = 3, NOMEPESSOA = 'ANA CLIENTE', IDPESSOA = 1, OBS = 'JANELA', "
             "SENHA = '12', BLOQUEADA = 1, PAGATAXA = 0 WHERE ID = 5",
             "UPDATE COMANDASITENS SET IDCOMANDA = 5 WHERE ID IN (1, 2)", "UPDATE COMANDASOPERACOES SET IDCOMANDA = 5"});
  }
}

TEST_F(BuscasAcoes, ARefusedRightEndsTheChoiceWithNothingWritten)
{
  Concede = {false};
  auto l = Transfere(1);
  EXPECT_EQ(Direitos.size(), 1u);
  EXPECT_EQ(Comandas(), kAntes);
  EXPECT_TRUE(l->Fechar);
  EXPECT_EQ(Mensagens(), std::vector<std::string>{});
}

TEST_F(BuscasAcoes, TheReasonOfTheMoveIsAskedBeforeAnythingIsWrittenAndEveryItemOnTheTargetIsLogged)
{
  Ajusta("PDV_GRAVALOGITENSCOMANDA", 1);
  struct {
    int Pergunta;               // PDV_MOTIVOLOGITENS
    std::vector<std::string> Digitado;
    const char* Mensagens;      // what the user was shown, "; "-joined
    const char* Log;            // the item log as another terminal reads it
    bool Mesclou;
  } casos[] = {
      {1, {"CLIENTE MUDOU DE MESA"}, "MSG_INPUT_TEXT Digite o motivo da Transferência.",
       "1:5:11:1:2:ARROZ:CLIENTE MUDOU DE MESA:2:1,1:5:12:1:2:FEIJAO:CLIENTE MUDOU DE MESA:1:1,"
       "1:5:13:1:2:CAFE:CLIENTE MUDOU DE MESA:1:1", true},
      {1, {"   "}, "MSG_INPUT_TEXT Digite o motivo da Transferência.; MSG_ERR Você precisa digitar um motivo!", "", false},
      {1, {}, "MSG_INPUT_TEXT Digite o motivo da Transferência.; MSG_ERR Você precisa digitar um motivo!", "", false},
      {0, {}, "", "1:5:11:1:2:ARROZ:SEM MOTIVO, NÃO UTILIZA ESSA CONFIGURAÇÃO:2:1,1:5:12:1:2:FEIJAO:SEM MOTIVO, NÃO "
                  "UTILIZA ESSA CONFIGURAÇÃO:1:1,1:5:13:1:2:CAFE:SEM MOTIVO, NÃO UTILIZA ESSA CONFIGURAÇÃO:1:1", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Mensagens);
    Executa({"DELETE FROM COMANDASITENSLOG", "UPDATE COMANDASITENS SET IDCOMANDA = 5 WHERE ID IN (1, 2)",
             "UPDATE COMANDASOPERACOES SET IDCOMANDA = 5",
             "UPDATE COMANDAS SET ABERTA = 1, QNT_COUVERT = 2, NOMEPESSOA = 'MESA DEZ', IDPESSOA = 0, OBS = NULL, "
             "PAGATAXA = 1 WHERE ID = 1",
             "UPDATE COMANDAS SET ABERTA = 1, QNT_COUVERT = 3, NOMEPESSOA = 'ANA CLIENTE', IDPESSOA = 1, OBS = 'JANELA', "
             "SENHA = '12', BLOQUEADA = 1, PAGATAXA = 0 WHERE ID = 5"});
    Ajusta("PDV_MOTIVOLOGITENS", c.Pergunta);
    m_msg.Shown.clear();
    m_msg.Textos = c.Digitado;
    auto l = Transfere(1);
    std::string vistos;
    for (const std::string& m : Mensagens()) vistos += (vistos.empty() ? "" : "; ") + m;
    EXPECT_EQ(vistos, c.Mensagens);
    EXPECT_EQ(Le("SELECT TIPOLOG || ':' || IDCOMANDALOG || ':' || IDPRODUTO || ':' || IDCOMANDA || ':' || IDUSUARIO || "
                 "':' || DESCRICAO || ':' || MOTIVO || ':' || CAST(QUANTIDADE AS INTEGER) || ':' || IDCOMANDANOVA "
                 "FROM COMANDASITENSLOG ORDER BY IDPRODUTO"),
              c.Log);
    EXPECT_EQ(Le("SELECT IDCOMANDA FROM COMANDASITENS WHERE ID = 1"), c.Mesclou ? "1" : "5");
    // Refused for an empty reason, the search stays open for another choice.
    EXPECT_EQ(l->Fechar, c.Mesclou);
  }
}

TEST_F(BuscasAcoes, AFaultAtTheLastStatementLeavesBothComandasAsTheyWere)
{
  Ajusta("PDV_GRAVALOGITENSCOMANDA", 1);
  Executa({"CREATE EXCEPTION E_LOG_CHEIO 'log cheio'",
           "CREATE TRIGGER TESTE_LOG_FALHA FOR COMANDASITENSLOG BEFORE INSERT AS BEGIN "
           "IF (NEW.IDPRODUTO = 13) THEN EXCEPTION E_LOG_CHEIO; END"});
  auto l = Transfere(1);
  EXPECT_EQ(Comandas(), kAntes);
  EXPECT_EQ(Le("SELECT COUNT(*) FROM COMANDASITENSLOG"), "0");
  EXPECT_FALSE(l->Fechar);
  ASSERT_EQ(m_msg.Shown.size(), 1u);
  EXPECT_NE(m_msg.Shown[0].Detalhes.find("log cheio"), std::string::npos) << m_msg.Describe();
}

// The return-items screen as a test sees it.
class TDevolucaoGravada : public IDevolucaoItens {
public:
  void AbreDevolucao(int IDNF, int documento, bool semTributacao) override
  {
    Abertas.push_back(std::to_string(IDNF) + "/" + std::to_string(documento) + (semTributacao ? " sem tributação" : ""));
  }
  std::vector<std::string> Abertas;
};

TEST_F(BuscasAcoes, ADocumentIsReturnedAfterItsLoyaltyAndPeriodChecks)
{
  Executa({
      "INSERT INTO NF (CODIGO, DOCUMENTO, DATAENTRADA, NOMEPESSOA, TIPO, CANCELADA, ENTREGAFUTURA) "
      "VALUES (1, 101, CURRENT_DATE, 'ANA CLIENTE', 'SP', 0, 0)",
      "INSERT INTO NF (CODIGO, DOCUMENTO, DATAENTRADA, NOMEPESSOA, TIPO, CANCELADA, ENTREGAFUTURA) "
      "VALUES (2, 102, DATEADD(-1 MONTH TO CURRENT_DATE), 'ANA CLIENTE', 'SP', 0, 1)",
      "INSERT INTO NF (CODIGO, DOCUMENTO, DATAENTRADA, NOMEPESSOA, TIPO, CANCELADA, ENTREGAFUTURA) "
      "VALUES (3, 103, CURRENT_DATE, 'ANA CLIENTE', 'SP', 0, 0)",
      "INSERT INTO NF (CODIGO, DOCUMENTO, DATAENTRADA, NOMEPESSOA, TIPO, CANCELADA, ENTREGAFUTURA) "
      "VALUES (4, 104, DATEADD(-1 MONTH TO CURRENT_DATE), 'ANA FORNECEDORA', 'ET', 0, 0)",
      "INSERT INTO NF_OPERACOES (ID, IDNF, IDOPERACAO, TIPOOP) VALUES (1, 3, 1, 49)",
  });
  struct {
    TTipoRetorno Retorno;
    const char* Numero;
    int NoPeriodo;              // DEV_DSNOPERIODO and DEV_DENOPERIODO
    std::vector<int> Respostas; // to the loyalty question
    std::vector<bool> Concede;
    const char* Perguntas;
    const char* Direitos;
    const char* Aberta;
  } casos[] = {
      {R::trDevSaida, "101", 1, {}, {}, "", "", "1/101"},
      // Last month's exit asks right 34; refused, nothing opens.
      {R::trDevSaida, "102", 1, {}, {true}, "", "34 Documento fora do período!", "2/102"},
      {R::trDevSaida, "102", 1, {}, {false}, "", "34 Documento fora do período!", ""},
      {R::trDevSaida, "102", 0, {}, {}, "", "", "2/102"},
      // A delivery-later exit never asks for the period and hides the tax choice.
      {R::trDevSaidaRetirada, "102", 1, {}, {}, "", "", "2/102 sem tributação"},
      {R::trDevEntrada, "104", 1, {}, {}, "", "35 Documento fora do período!", "4/104"},
      // Paid with loyalty credit: asked first, then right 114.
      {R::trDevSaida, "103", 1, {MsgNao}, {}, "CONF_OTHER", "", ""},
      {R::trDevSaida, "103", 1, {MsgSim}, {false}, "CONF_OTHER", "114 Devolução de mercadoria que foi utilizado crédito de fidelidade", ""},
      {R::trDevSaida, "103", 1, {MsgSim}, {true}, "CONF_OTHER", "114 Devolução de mercadoria que foi utilizado crédito de fidelidade", "3/103"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(NomeTipoRetorno(c.Retorno)) + " " + c.Numero);
    Ajusta("DEV_DSNOPERIODO", c.NoPeriodo);
    Ajusta("DEV_DENOPERIODO", c.NoPeriodo);
    m_msg.Shown.clear();
    m_msg.Respostas = c.Respostas;
    Concede = c.Concede;
    Direitos.clear();
    TDevolucaoGravada tela;
    auto l = Logica(T::tDocumentos, c.Retorno);
    l->Devolucao = &tela;
    l->AbreTela(Date());
    l->SetTexto(c.Numero);
    l->Pesquisa();
    ASSERT_EQ(Lista(*l, "CODIGO").size(), 1u) << Lista(*l, "CODIGO");
    l->Seleciona();
    std::string perguntas, direitos, abertas;
    for (const auto& s : m_msg.Shown) perguntas += eMSGName(s.Tipo);
    for (const auto& d : Direitos) direitos += d;
    for (const auto& a : tela.Abertas) abertas += a;
    EXPECT_EQ(perguntas, c.Perguntas);
    EXPECT_EQ(direitos, c.Direitos);
    EXPECT_EQ(abertas, c.Aberta);
    if (!m_msg.Shown.empty()) { EXPECT_EQ(m_msg.Shown[0].Mensagem, msgbuscas::Fidelidade); }
    EXPECT_TRUE(l->Fechar);
  }
}

// The invoice's item entry as a test sees it; product `Recusa` is refused.
class TNFGravada : public IItensReservaNF {
public:
  void Pessoa(const std::string& codigo) override { Entradas.push_back("pessoa " + codigo); }
  void AdicionaItem(int produto, int quantidade) override
  {
    if (produto == Recusa) throw Exception("Produto sem estoque");
    Entradas.push_back(std::to_string(produto) + "x" + std::to_string(quantidade));
  }
  int Recusa = 0;
  std::vector<std::string> Entradas;
};

TEST_F(BuscasAcoes, AReservationsItemsReachTheInvoiceInOrderUntilOneIsRefused)
{
  Executa({
      "INSERT INTO RESERVA (ID, IDPESSOA, NOMEPESSOA, IDEMPRESA, DATAHORA, DATAI, DATAF, STATUS) VALUES (1, 10, "
      "'BRUNO CLIENTE', 1, CURRENT_TIMESTAMP, CURRENT_DATE, CURRENT_DATE, 'A')",
      "INSERT INTO RESERVA_ITENS (ID, IDRESERVA, IDPRODUTO, QUANTIDADE) VALUES (1, 1, 30, 2)",
      "INSERT INTO RESERVA_ITENS (ID, IDRESERVA, IDPRODUTO, QUANTIDADE) VALUES (2, 1, 10, 1.6)",
      "INSERT INTO RESERVA_ITENS (ID, IDRESERVA, IDPRODUTO, QUANTIDADE) VALUES (3, 1, 20, 5)",
  });
  struct {
    int Recusa;
    const char* Entradas;
    const char* Mensagens;
  } casos[] = {
      {0, "pessoa 10,30x2,10x2,20x5", ""},
      {10, "pessoa 10,30x2", "MSG_ERR Produto sem estoque"},
  };
  for (const auto& c : casos) {
    m_msg.Shown.clear();
    TNFGravada nf;
    nf.Recusa = c.Recusa;
    auto l = Logica(T::tbReservaItens, R::trNFRervaItens);
    l->ReservaNF = &nf;
    l->AbreTela(Date());
    l->SetTexto("BRUNO");
    l->Pesquisa();
    ASSERT_EQ(Lista(*l, "ID"), "1");
    l->Seleciona();
    std::string entradas, vistos;
    for (const auto& e : nf.Entradas) entradas += (entradas.empty() ? "" : ",") + e;
    for (const auto& m : Mensagens()) vistos += m;
    EXPECT_EQ(entradas, c.Entradas);
    EXPECT_EQ(vistos, c.Mensagens);
    EXPECT_TRUE(l->Fechar);
  }
}

TEST_F(BuscasAcoes, AProvisionDueThisMonthPostsOnItsDayOrTheMonthsLastDay)
{
  Executa({
      "INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO, ATIVO) VALUES (1, 'ALUGUEL PAGO', 4, 1)",
      "INSERT INTO PROVISOES (ID, IDOPERACAO, HISTORICO, VALOR, DIALANCAMENTO, DIASANTES, ATIVO) VALUES (1, 1, 'ALUGUEL', 1500.5, 31, 25, 1)",
      "INSERT INTO PROVISOES (ID, IDOPERACAO, HISTORICO, VALOR, DIALANCAMENTO, DIASANTES, ATIVO) VALUES (2, 1, 'LUZ', 10, 15, 0, 1)",
      "INSERT INTO PROVISOES (ID, IDOPERACAO, HISTORICO, VALOR, DIALANCAMENTO, DIASANTES, ATIVO) VALUES (3, 1, 'AGUA', 10, 5, 0, 0)",
  });
  struct {
    int Ano, Mes;
    const char* Listados;  // on the 10th
    const char* Dia;       // the day the rent posts on
  } casos[] = {{2026, 4, "1", "30/04/2026"}, {2026, 2, "1", "28/02/2026"}, {2024, 2, "1", "29/02/2024"}, {2026, 5, "1", "31/05/2026"}};
  for (const auto& c : casos) {
    for (R r : {R::trrMovimento, R::trLancaGerencial}) {
      SCOPED_TRACE(std::string(c.Dia) + " " + NomeTipoRetorno(r));
      Recebidos.clear();
      auto l = Logica(T::tbProvisoes, r);
      l->AbreTela(EncodeDate(c.Ano, c.Mes, 10));
      EXPECT_EQ(Lista(*l, "ID"), c.Listados);
      l->Seleciona();
      ASSERT_EQ(Recebidos.size(), 1u) << m_msg.Describe();
      std::string dia, valor;
      for (const TEscrita& e : Recebidos[0].Escritas) {
        if (e.Destino == "dtLancamento") dia = FormatDateTime("dd/mm/yyyy", e.Valor.AsDateTime());
        if (e.Destino == "cdsLancamentoVALOR") valor = e.Valor.AsString();
      }
      EXPECT_EQ(dia, c.Dia);
      EXPECT_EQ(valor, "1500,5");
    }
  }
}

TEST_F(BuscasAcoes, AGroupingSearchStartsOnTheCallersGrouping)
{
  Executa({"INSERT INTO AGRUPADORES (ID, DESCRICAO) VALUES (1, 'ALMOCO')", "INSERT INTO AGRUPADORES (ID, DESCRICAO) VALUES (2, 'BEBIDAS')",
           "INSERT INTO AGRUPADORES (ID, DESCRICAO) VALUES (3, 'CAFE')"});
  for (int atual : {0, 2, 3}) {
    auto l = Logica(T::tAgrupadores, R::trNOTAFISCAL);
    l->Origem.IDAgrupadorAtual = atual;
    l->AbreTela(Date());
    EXPECT_EQ(l->cdsConsulta.FieldByName("ID").AsInteger(), atual == 0 ? 1 : atual);
  }
}

} // namespace
