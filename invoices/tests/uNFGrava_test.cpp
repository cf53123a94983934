// Recording an invoice: the rows of a new exit invoice to the centavo, the alteration that keeps its
// code and number, nothing left by a failure at any step and the document kept for the next F12,
// distinct numbers for two workstations, the commission split, and the hand-over to the document
// communicator or to the electronic-document routines.

#include "invoices/tests/uNFTributosTestSupport.h"

#include "invoices/uNFGrava.h"

#include "sales/documents/uNumeracaoDocumento.h"

#include "core/persistence/uDataSets.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/screens/uMensagemLogic.h"
#include "core/payments/uRotinasPIX.h"

#include "platform/db/Query.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <thread>

using namespace nf_test;

namespace {

// The invoice's rules with a validation that answers as the test says.
class TNFGravaLogic : public TfrmNFLogic {
public:
  using TfrmNFLogic::TfrmNFLogic;
  bool Valida = true;
  bool ValidaNF() override { return Valida; }
};

// The electronic-document routines as a recording stand-in: every call in order, and the error
// text a routine is told to give.
class TDocumentoEletronicoGravado : public INFDocumentoEletronico {
public:
  std::vector<std::string> Chamadas;
  std::map<std::string, std::string> Erros;
  std::string ConfiguraNFe(int, const std::string& modelo) override { return Passo("Configura " + modelo); }
  std::string GeraNFe(int) override { return Passo("Gera"); }
  std::string TransmiteNFe(int) override
  {
    if (AoTransmitir)
      AoTransmitir();
    return Passo("Transmite");
  }
  // What the authority's answer leaves in the document when it is sent.
  std::function<void()> AoTransmitir;
  std::string ConsultaNFe(int) override { return Passo("Consulta"); }
  void ImprimeDANFE(int) override { Passo("DANFE"); }
  std::string EnviaEmailNFe(int, const std::string& enderecos) override { return Passo("Email " + enderecos); }

private:
  std::string Passo(const std::string& nome)
  {
    Chamadas.push_back(nome);
    const std::string chave = nome.substr(0, nome.find(' '));
    const auto i = Erros.find(chave);
    return i == Erros.end() ? std::string() : i->second;
  }
};

class NFGrava : public TNFTributosBase {
protected:
  NFGrava()
  {
    RunAll("INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ATIVO, UNSAIDA, UNTRIBUTADA, NCM, TIPOPRODUTO) VALUES "
           "(301, 'MARTELO', 50, 1, 'UN', 'UN', 1, '00');"
           "INSERT INTO PRODUTO_ESTOQUE (ID, IDPRODUTO, IDLOCALESTOQUE, ESTOQUE) VALUES (1, 300, 1, 10);"
           "INSERT INTO PRODUTO_ESTOQUE (ID, IDPRODUTO, IDLOCALESTOQUE, ESTOQUE) VALUES (2, 301, 1, 10);"
           "UPDATE OPERACOES SET PAGACOMISSAO = 1, PERCENTUALCOMISSAO = 100;"
           "UPDATE PESSOAS SET COMISSAO = 10 WHERE CODIGO = 10;"
           "UPDATE PRODUTOS SET COMISSAO = 5 WHERE CODIGO = 300;"
           "UPDATE PRODUTOS SET COMISSAO = 10 WHERE CODIGO = 301;"
           "UPDATE PESSOAS SET PAGACOMISSAO = 1 WHERE CODIGO = 50;"
           "UPDATE MODELO SET DOC_PRODUCAO = 119, DOC_TESTE = 119 WHERE CODIGO = 1");
  }

  // A new exit NF-e of customer 50 sold by seller 10: 2 x 100,00 of product 300 (commission 10,00)
  // and 1 x 50,00 of product 301 (commission 5,00); 100,00 in cash and 150,00 by card on term in
  // three instalments of 50,00.
  // The context of the main window's stock location 1, with the stand-in of the electronic
  // documents.
  TNFContexto ContextoGravacao()
  {
    TNFContexto c = Contexto();
    c.LocalEstoque = 1;
    c.DocumentoEletronico = &m_de;
    c.FinalizaTEF = [this] {
      ++m_finalizacoesTEF;
      if (m_falhaTEF)
        throw Exception("TEF fora do ar");
    };
    return c;
  }
  std::unique_ptr<TNFGravaLogic> NovaNF()
  {
    m_de.Chamadas.clear();
    m_de.Erros.clear();
    m_de.AoTransmitir = {};
    auto l = std::make_unique<TNFGravaLogic>(ContextoGravacao());
    l->TipoDocumento = TTipoDocumento::tdSaida;
    l->FormShow();
    l->Espera1s = [] {};
    l->DefineModelo("55");
    l->Tela.PessoaCodigo = "50";
    l->Variavel.ATUALIZAESTOQUE = true;
    TdmDataSets& d = DS();
    d.cdsNF.FieldByName("IDPESSOAS").AsInteger(50);
    d.cdsNF.FieldByName("NOMEPESSOA").AsString("LOJA SANTISTA");
    d.cdsNF.FieldByName("IDVENDEDOR").AsInteger(10);
    for (const auto& [produto, qtd, unit, comissao] :
         {std::tuple{300, "2", "100", "10"}, std::tuple{301, "1", "50", "5"}}) {
      Item(d, produto, qtd, unit);
      d.cdsProdutosNF.FieldByName("COMISSAO").AsCurrency(StrToCurr(comissao));
      d.cdsProdutosNF.FieldByName("ESTOQUEANTERIOR").AsCurrency(Currency(10));
      d.cdsProdutosNF.FieldByName("ATUALIZAESTOQUE").AsInteger(1);
      d.cdsProdutosNF.Post();
    }
    Operacoes({{1, 0, "100"}, {2, 3, "150"}});
    Parcelas({"50", "50", "50"});
    return l;
  }
  // The payment rows: operation, its kind (TIPOOP) and value.
  void Operacoes(const std::vector<std::tuple<int, int, const char*>>& linhas) const
  {
    db::ClientDataSet& op = DS().cdsOperacaoNF;
    while (!op.IsEmpty())
      op.Delete();
    for (const auto& [operacao, tipo, valor] : linhas) {
      op.Append();
      op.FieldByName("IDOPERACAO").AsInteger(operacao);
      op.FieldByName("TIPOOP").AsInteger(tipo);
      op.FieldByName("VALORTOTAL").AsCurrency(StrToCurr(valor));
      op.Post();
    }
  }
  void Parcelas(const std::vector<const char*>& valores) const
  {
    db::ClientDataSet& f = DS().cdsFaturaNF;
    while (!f.IsEmpty())
      f.Delete();
    int n = 0;
    for (const char* v : valores) {
      f.Append();
      f.FieldByName("PARCELA").AsInteger(++n);
      f.FieldByName("VALOR").AsCurrency(StrToCurr(v));
      f.FieldByName("VENCIMENTO").AsDateTime(IncDay(Date(), 30 * n));
      f.Post();
    }
  }

  std::string Um(const std::string& sql) const
  {
    const std::string r = Le(sql);
    return r.empty() ? "-" : r;
  }
  // What a recording leaves in the base, table by table.
  std::string Estado() const
  {
    std::string r;
    const std::pair<const char*, const char*> consultas[] = {
        {"NF", "SELECT COUNT(*) || '/' || COALESCE(MAX(DOCUMENTO), 0) || '/' || CAST(COALESCE(SUM(VALORTOTAL), 0) AS "
               "NUMERIC(18,2)) FROM NF"},
        {"ITENS", "SELECT COUNT(*) || '/' || CAST(COALESCE(SUM(VALORTOTAL), 0) AS NUMERIC(18,2)) FROM NF_PRODUTOS"},
        {"OPS", "SELECT COUNT(*) || '/' || CAST(COALESCE(SUM(VALORTOTAL), 0) AS NUMERIC(18,2)) FROM NF_OPERACOES"},
        {"FAT", "SELECT COUNT(*) || '/' || CAST(COALESCE(SUM(VALOR), 0) AS NUMERIC(18,2)) FROM NF_FATURA"},
        {"DUP", "SELECT COUNT(*) || '/' || CAST(COALESCE(SUM(VALORPARCELA), 0) AS NUMERIC(18,2)) FROM DUPLICATAS"},
        {"MOV", "SELECT COUNT(*) || '/' || CAST(COALESCE(SUM(VALOR), 0) AS NUMERIC(18,2)) FROM MOVIMENTO"},
        {"ESTOQUE", "SELECT LIST(CAST(ESTOQUE AS INTEGER), '/') FROM (SELECT ESTOQUE FROM PRODUTO_ESTOQUE ORDER BY ID)"},
        {"MODELO", "SELECT DOC_PRODUCAO || '/' || DOC_TESTE FROM MODELO WHERE CODIGO = 1"},
        {"COMISSAO", "SELECT LIST(CAST(VENDAAVISTA AS NUMERIC(18,2)) || '/' || CAST(VENDAAPRAZO AS NUMERIC(18,2)) || '/' "
                     "|| PARCELAS) FROM NF_COMISSAO"},
    };
    for (const auto& [nome, sql] : consultas)
      r += std::string(r.empty() ? "" : " ") + nome + "=" + Um(sql);
    return r;
  }
  std::string Mostradas() const
  {
    std::string r;
    for (const std::string& m : Mensagens())
      r += m + "\n";
    return r;
  }
  bool Mostrou(const std::string& texto) const
  {
    for (const std::string& m : Mensagens())
      if (m.find(texto) != std::string::npos)
        return true;
    return false;
  }
  TDocumentoEletronicoGravado m_de;
  int m_finalizacoesTEF = 0;
  bool m_falhaTEF = false;
};

constexpr const char* kVazio =
    "NF=0/0/0.00 ITENS=0/0.00 OPS=0/0.00 FAT=0/0.00 DUP=0/0.00 MOV=0/0.00 ESTOQUE=10/10 MODELO=119/119 COMISSAO=-";

// A new exit invoice in each environment: its rows to the centavo, the stock out, the number taken
// from the environment's counter alone, the commission split 40/60 as the payments are.
TEST_F(NFGrava, ANewExitInvoiceGivesEveryRowToTheCentavo)
{
  struct TCaso {
    int Ambiente;
    const char* Esperado;
  };
  const TCaso casos[] = {
      {1, "NF=1/120/250.00 ITENS=2/250.00 OPS=2/250.00 FAT=3/150.00 DUP=3/150.00 MOV=1/100.00 ESTOQUE=8/9 "
          "MODELO=120/119 COMISSAO=0.60/0.90/3"},
      {2, "NF=1/120/250.00 ITENS=2/250.00 OPS=2/250.00 FAT=3/150.00 DUP=3/150.00 MOV=1/100.00 ESTOQUE=8/9 "
          "MODELO=119/120 COMISSAO=0.60/0.90/3"},
  };
  for (const TCaso& c : casos) {
    RunAll("DELETE FROM NF; UPDATE PRODUTO_ESTOQUE SET ESTOQUE = 10; DELETE FROM NF_COMISSAO; DELETE FROM DUPLICATAS;"
           "UPDATE MODELO SET DOC_PRODUCAO = 119, DOC_TESTE = 119 WHERE CODIGO = 1;"
           "UPDATE CONFIG_EMISSORELETRONICO SET AMBIENTE = " + std::to_string(c.Ambiente));
    auto l = NovaNF();
    ASSERT_EQ(Estado(), kVazio) << c.Ambiente;
    l->TeclaGrava();
    EXPECT_EQ(Estado(), c.Esperado) << c.Ambiente << "\n" << Mostradas();
    EXPECT_TRUE(Mostrou("INF_OK Documento inserido com sucesso!")) << Mostradas();
    EXPECT_EQ(Um("SELECT PESSOA FROM DUPLICATAS ROWS 1"), "50");
  }
}

// Altering the recorded invoice keeps its code and number, moves no stock and takes no number, and
// replaces its payments, instalments and receivables with those on the form.
TEST_F(NFGrava, AnAlterationKeepsCodeAndNumberAndReplacesThePayments)
{
  auto l = NovaNF();
  l->TeclaGrava();
  const std::string codigo = Le("SELECT CODIGO FROM NF");
  ASSERT_FALSE(codigo.empty()) << Mostradas();

  auto a = std::make_unique<TNFGravaLogic>(ContextoGravacao());
  a->TipoDocumento = TTipoDocumento::tdSaida;
  a->Evento = TEvento::tAltera;
  a->FormShow();
  DS().AbreDocumento(m_dm->FDConnection1, &m_dm->FDTransaction1, std::stoi(codigo));
  a->Variavel.IDNF = std::stoi(codigo);
  a->DefineModelo("55");
  Operacoes({{1, 0, "50"}, {2, 3, "200"}});
  Parcelas({"100", "100"});
  a->TeclaGrava();
  EXPECT_EQ(Estado(), "NF=1/120/250.00 ITENS=2/250.00 OPS=2/250.00 FAT=2/200.00 DUP=2/200.00 MOV=1/50.00 "
                      "ESTOQUE=8/9 MODELO=119/120 COMISSAO=0.30/1.20/2")
      << Mostradas();
  EXPECT_EQ(Le("SELECT CODIGO FROM NF"), codigo);
}

// A failure at each step in turn leaves every table as it was and the document on the form; the
// next F12 records it once.
TEST_F(NFGrava, AFailureAtAnyStepLeavesNothingAndTheNextF12RecordsIt)
{
  auto l = NovaNF();
  l->Tela.TransmiteNF = true;
  l->Comunicador = true;
  const char* fases[] = {"cabecalho", "itens",    "estoque",  "custos",  "creditos", "limpeza", "operacoes",
                         "faturas",   "comissao", "filhos",   "instrucao", "commit"};
  for (const char* fase : fases) {
    l->FaseGravacao = [fase](const std::string& f) {
      if (f == fase)
        throw Exception("falha em " + f);
    };
    m_msg.Shown.clear();
    l->TeclaGrava();
    EXPECT_EQ(Estado(), kVazio) << fase;
    EXPECT_EQ(Um("SELECT COUNT(*) FROM NFE_INSTRUCAO"), "0") << fase;
    const auto erro = std::find_if(m_msg.Shown.begin(), m_msg.Shown.end(),
                                   [](const auto& m) { return m.Tipo == eMSG::ERR_OTHER; });
    ASSERT_NE(erro, m_msg.Shown.end()) << fase << "\n" << Mostradas();
    EXPECT_EQ(erro->Mensagem, "Não foi possível gravar este documento!") << fase;
    EXPECT_EQ(erro->Detalhes, std::string("falha em ") + fase) << fase;
    EXPECT_FALSE(Mostrou("sucesso")) << fase;
    EXPECT_EQ(l->Variavel.IDNF, 0) << fase;
    EXPECT_EQ(Coluna(DS().cdsProdutosNF, "CODIGOPRODUTO"), "300,301") << fase;
    EXPECT_EQ(Coluna(DS().cdsFaturaNF, "VALOR"), "50,50,50") << fase;
    EXPECT_EQ(DS().cdsNF.State(), db::TDataSetState::dsEdit) << fase;
  }
  l->FaseGravacao = {};
  l->Comunicador = false;
  l->TeclaGrava();
  EXPECT_EQ(Estado(), "NF=1/120/250.00 ITENS=2/250.00 OPS=2/250.00 FAT=3/150.00 DUP=3/150.00 MOV=1/100.00 "
                      "ESTOQUE=8/9 MODELO=119/120 COMISSAO=0.60/0.90/3")
      << Mostradas();
}

// An invoice that fails validation writes nothing; F12 while a recording runs does nothing.
TEST_F(NFGrava, NothingIsWrittenWithoutValidationNorTwiceAtOnce)
{
  auto l = NovaNF();
  l->Valida = false;
  l->TeclaGrava();
  EXPECT_EQ(Estado(), kVazio);
  l->Valida = true;
  int dentro = 0;
  l->FaseGravacao = [&](const std::string& f) {
    if (f == "itens") {
      ++dentro;
      l->GravaNF();  // F12 again while the first recording waits here
    }
  };
  l->GravaNF();
  EXPECT_EQ(dentro, 1);
  EXPECT_EQ(Um("SELECT COUNT(*) FROM NF"), "1") << Mostradas();
}

// Another workstation taking a number of the same model while the invoice is being recorded waits
// for the invoice's commit and gets the next number.
TEST_F(NFGrava, TwoConnectionsRecordingOneModelGetDistinctNumbers)
{
  auto l = NovaNF();
  struct TOutraEstacao : TFDConnectionMorv {
    explicit TOutraEstacao(const db::TConnectionParams& p) : TFDConnectionMorv(p, TFalhaCriacao::Geral) {}
  } outra(m_dm->ParametrosTrabalho());
  int numeroOutra = 0;
  std::thread caixa;
  l->FaseGravacao = [&](const std::string& f) {
    if (f != "itens")
      return;
    caixa = std::thread([&] {
      outra.StartTransaction();
      numeroOutra = TomaNumeroModelo(outra, 1, 2, 120);
      outra.Commit();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  };
  l->TeclaGrava();
  caixa.join();
  EXPECT_EQ(Um("SELECT DOCUMENTO FROM NF"), "120") << Mostradas();
  EXPECT_EQ(numeroOutra, 121);
  EXPECT_EQ(Um("SELECT DOC_TESTE FROM MODELO WHERE CODIGO = 1"), "121");
}

// The places of delivery and pick-up are stored as typed without dots (an empty phone as "0"), and
// a document recorded again keeps only the places typed last.
TEST_F(NFGrava, ThePlacesTypedLastAreTheDocumentsOnlyOnes)
{
  auto l = NovaNF();
  l->Tela.LocalEntrega = {"123.456.789-09", "RUA XV", "10", "CENTRO", "", "80.000-000"};
  l->Tela.IDCidadeEntrega = "7";
  l->Tela.LocalRetirada = {"98.765.432/0001-10", "RUA DO PORTO", "200", "CAIS", "(13) 3222.1111", "11.010-000"};
  l->Tela.IDCidadeRetirada = "8";
  l->TeclaGrava();
  const std::string codigo = Le("SELECT CODIGO FROM NF");
  ASSERT_FALSE(codigo.empty()) << Mostradas();
  auto sql = [](const char* tabela) {
    return std::string("SELECT CPFCNPJ || '|' || RUA || '|' || NUMERO || '|' || COMPLEMENTO || '|' || BAIRRO || '|' || "
                       "IDCIDADE || '|' || OBS FROM ") + tabela;
  };
  EXPECT_EQ(Le(sql("NF_ENTREGA")), "123456789-09|RUA XV|10|0|CENTRO|7|80000-000");
  EXPECT_EQ(Le(sql("NF_RETIRADA")), "98765432/0001-10|RUA DO PORTO|200|(13) 32221111|CAIS|8|11010-000");

  auto a = std::make_unique<TNFGravaLogic>(ContextoGravacao());
  a->TipoDocumento = TTipoDocumento::tdSaida;
  a->Evento = TEvento::tAltera;
  a->FormShow();
  DS().AbreDocumento(m_dm->FDConnection1, &m_dm->FDTransaction1, std::stoi(codigo));
  a->Variavel.IDNF = std::stoi(codigo);
  a->Tela.LocalEntrega = {"11.222.333/0001-81", "AV BRASIL", "5", "BATEL", "(41) 3333.4444", ""};
  a->Tela.IDCidadeEntrega = "x";
  a->TeclaGrava();
  EXPECT_EQ(Le(sql("NF_ENTREGA")), "11222333/0001-81|AV BRASIL|5|(41) 33334444|BATEL|0|0") << Mostradas();
  EXPECT_EQ(Um("SELECT COUNT(*) FROM NF_RETIRADA"), "0");
}

// A product the invoice leaves without stock is put out of sale and its stock zeroed at the
// invoice's location only; a product left with stock stays as it is.
TEST_F(NFGrava, AProductLeftWithoutStockIsZeroedAtTheDocumentsLocationOnly)
{
  Config("PROD_INATIVARPRODUTOZERADO = 1");
  Run("INSERT INTO PRODUTO_ESTOQUE (ID, IDPRODUTO, IDLOCALESTOQUE, ESTOQUE) VALUES (3, 300, 2, 7)");
  auto l = NovaNF();
  // Product 300 had 2 before the document, which sells 2 of it; 301 had 10 and sells 1.
  db::ClientDataSet& it = DS().cdsProdutosNF;
  it.First();
  it.Edit();
  it.FieldByName("ESTOQUEANTERIOR").AsCurrency(Currency(2));
  it.Post();
  Run("UPDATE PRODUTO_ESTOQUE SET ESTOQUE = 2, VENDASSNF = 3 WHERE ID = 1");
  l->TeclaGrava();
  EXPECT_EQ(Le("SELECT ID || ':' || CAST(ESTOQUE AS INTEGER) || '/' || CAST(VENDASSNF AS INTEGER) FROM "
               "PRODUTO_ESTOQUE ORDER BY ID"),
            "1:0/0,2:9/0,3:7/0")
      << Mostradas();
  EXPECT_EQ(Le("SELECT CODIGO || ':' || ATIVO FROM PRODUTOS WHERE CODIGO IN (300, 301) ORDER BY CODIGO"), "300:0,301:1");
}

// The customer's credit settles what the credit payment booked on the invoice, not the whole
// balance the credit check found.
TEST_F(NFGrava, TheCreditSettledIsTheBookedCreditPayment)
{
  RunAll("INSERT INTO OPERACOES (CODIGO, DESCRICAO, TIPO) VALUES (95, 'CREDITO', 99);"
         "INSERT INTO DUPLICATAS (CODIGO, TIPO, DUPLICATA, PARCELA, PESSOA, EMISSAO, VENCIMENTO, VALORPARCELA, SALDO, "
         "EMPRESA, CREDITOFIDELIDADE, CANCELADO) VALUES (9001, 'R', 9001, 1, 50, CURRENT_DATE, CURRENT_DATE, 100, -100, "
         "1, 0, 0)");
  Config("NF_OPBAIXACREDITO = 95, FIN_OPBAIXACREDITORECEB = 95");
  auto l = NovaNF();
  Operacoes({{1, 0, "80"}, {95, 99, "20"}, {2, 3, "150"}});
  l->UtilizaSaldoCredito = true;
  l->varSaldoCredito = Currency(100);
  l->TeclaGrava();
  EXPECT_EQ(Um("SELECT CAST(SUM(VALORRECEBIDO) AS NUMERIC(18,2)) FROM DUPLICATAS_BAIXAS"), "-20") << Mostradas();
  EXPECT_EQ(Um("SELECT CAST(SALDO AS NUMERIC(18,2)) FROM DUPLICATAS WHERE CODIGO = 9001"), "-80");
}

// A rental from the 10th to the 12th with two items reserves six product-days and one reservation of
// two items; recording it again after an alteration replaces them.
TEST_F(NFGrava, ARentalReservesItsItemsDayByDayAndAlteringReplacesThem)
{
  Config("NF_LOCACAO = 1");
  const char* sql = "SELECT (SELECT COUNT(*) FROM PRODUTO_RESERVA) || '/' || (SELECT COUNT(*) FROM RESERVA) || '/' || "
                    "(SELECT COUNT(*) FROM RESERVA_ITENS) || '/' || (SELECT LIST(DISTINCT EXTRACT(DAY FROM DATARESERVA)) "
                    "FROM PRODUTO_RESERVA) FROM RDB$DATABASE";
  auto l = NovaNF();
  l->Tela.Locacao = true;
  l->Tela.IniLocacao = EncodeDate(2026, 12, 10);
  l->Tela.FimLocacao = EncodeDate(2026, 12, 12);
  l->TeclaGrava();
  EXPECT_EQ(Le(sql), "6/1/2/10,11,12") << Mostradas();
  const std::string codigo = Le("SELECT CODIGO FROM NF");
  ASSERT_FALSE(codigo.empty());

  auto a = std::make_unique<TNFGravaLogic>(ContextoGravacao());
  a->TipoDocumento = TTipoDocumento::tdSaida;
  a->Evento = TEvento::tAltera;
  a->FormShow();
  DS().AbreDocumento(m_dm->FDConnection1, &m_dm->FDTransaction1, std::stoi(codigo));
  a->Variavel.IDNF = std::stoi(codigo);
  a->Tela.PessoaCodigo = "50";
  a->Tela.Locacao = true;
  a->Tela.IniLocacao = EncodeDate(2026, 12, 11);
  a->Tela.FimLocacao = EncodeDate(2026, 12, 12);
  a->TeclaGrava();
  EXPECT_EQ(Le(sql), "4/1/2/11,12") << Mostradas();
}

// Billing pre-sales: the whole pre-sale's rows become invoiced and it is closed under the invoice's
// number, both pointing to each other; a pre-sale with a row still open (partial billing keeps it)
// stays open.
TEST_F(NFGrava, BillingAPreSaleMarksItsRowsAndClosesItWhenAllAreInvoiced)
{
  struct TCaso {
    const char* Nome;
    int Parcial;                 // DAV_FATURAPARCIAL
    bool MantemItem;             // MantemItemNoDav
    const char* Esperado;        // FATURADO of the pre-sale's rows | PAF_DAV | IDORIGEM of the pre-sale
  };
  const TCaso casos[] = {
      {"whole", 0, false, "1,1|F/120|novo"},
      {"only the rows carried", 1, true, "1,0|A/|novo"},
  };
  for (const TCaso& c : casos) {
    RunAll("DELETE FROM NF; DELETE FROM PAF_DAV; UPDATE MODELO SET DOC_TESTE = 119 WHERE CODIGO = 1;"
           "INSERT INTO NF (CODIGO, TIPO, MODELO, DOCUMENTO, EMPRESA) VALUES (500, 'OR', '90', 7, 1);"
           "INSERT INTO NF_PRODUTOS (CODIGO, IDNF, CODIGOPRODUTO, QUANTIDADE, FATURADO) VALUES (5001, 500, 300, 2, 0);"
           "INSERT INTO NF_PRODUTOS (CODIGO, IDNF, CODIGOPRODUTO, QUANTIDADE, FATURADO) VALUES (5002, 500, 301, 1, 0);"
           "INSERT INTO PAF_DAV (ID, IDNF) VALUES (1, 500)");
    Config("DAV_FATURAPARCIAL = " + std::to_string(c.Parcial));
    m_de.Chamadas.clear();
    auto l = std::make_unique<TNFGravaLogic>(ContextoGravacao());
    l->TipoDocumento = TTipoDocumento::tdSaida;
    l->Evento = TEvento::tFatura;
    l->IDDocumentoOrigem = 500;
    l->FormShow();
    l->MantemItemNoDav = c.MantemItem;
    // The billed pre-sale would be loaded here; the test types the invoice on a fresh header.
    TdmDataSets& d = DS();
    d.LimpaDataSetsNF(m_dm->FDConnection1, &m_dm->FDTransaction1);
    d.cdsNF.FieldByName("TIPO").AsString("SP");
    l->DefineModelo("55");
    l->Tela.PessoaCodigo = "50";
    d.cdsNF.FieldByName("IDPESSOAS").AsInteger(50);
    d.cdsNF.FieldByName("IDVENDEDOR").AsInteger(10);
    Item(d, 300, "2", "100");
    d.cdsProdutosNF.FieldByName("IDNFPRODUTOORIGEM").AsInteger(5001);
    d.cdsProdutosNF.Post();
    d.cdsIDBaseada.Append();
    d.cdsIDBaseada.FieldByName("IDNF").AsInteger(500);
    d.cdsIDBaseada.FieldByName("DOCUMENTO").AsInteger(7);
    d.cdsIDBaseada.Post();
    Operacoes({{1, 0, "200"}});
    Parcelas({});
    l->TeclaGrava();
    const std::string novo = Le("SELECT CODIGO FROM NF WHERE CODIGO <> 500");
    ASSERT_FALSE(novo.empty()) << c.Nome << "\n" << Mostradas();
    std::string r = Le("SELECT FATURADO FROM NF_PRODUTOS WHERE IDNF = 500 ORDER BY CODIGO") + "|" +
                    Le("SELECT COALESCE(STATUS, '') || '/' || COALESCE(NUMERODOC, '') FROM PAF_DAV") + "|" +
                    (Le("SELECT IDORIGEM FROM NF WHERE CODIGO = 500") == novo ? "novo" : "outro");
    EXPECT_EQ(r, c.Esperado) << c.Nome;
    EXPECT_EQ(Le("SELECT IDORIGEM FROM NF WHERE CODIGO = " + novo), "500") << c.Nome;
  }
}

// With tickets in use a new exit invoice draws the day's next one once recorded; its alteration
// draws none.
TEST_F(NFGrava, ANewExitInvoiceGetsATicketAndItsAlterationNone)
{
  Config("NF_UTILIZASENHA = 1");
  auto l = NovaNF();
  l->TeclaGrava();
  const std::string codigo = Le("SELECT CODIGO FROM NF");
  ASSERT_FALSE(codigo.empty()) << Mostradas();
  EXPECT_EQ(Le("SELECT SENHA FROM NF"), "NF00001") << Mostradas();

  auto a = std::make_unique<TNFGravaLogic>(ContextoGravacao());
  a->TipoDocumento = TTipoDocumento::tdSaida;
  a->Evento = TEvento::tAltera;
  a->FormShow();
  DS().AbreDocumento(m_dm->FDConnection1, &m_dm->FDTransaction1, std::stoi(codigo));
  a->Variavel.IDNF = std::stoi(codigo);
  a->TeclaGrava();
  EXPECT_EQ(Le("SELECT SENHA FROM NF"), "NF00001") << Mostradas();
  EXPECT_EQ(Le("SELECT SENHANF FROM SENHA"), "1");
}

// With card receivables on (FIN_CARTAOGERADUPLICATA 1), a document paid by card has its receivables
// owned by the card operator of the payment operation: person 1 when the operation names none;
// without a card value they stay the customer's.
TEST_F(NFGrava, CardReceivablesBelongToTheCardOperator)
{
  Config("FIN_CARTAOGERADUPLICATA = 1");
  struct TCaso {
    const char* Cartao;     // VALORCCREDITO of the header
    const char* Operadora;  // OPERACOES.IDOPERADORA
    const char* Pessoa;
  };
  for (const TCaso& c : {TCaso{"150", "NULL", "1"}, TCaso{"150", "0", "1"}, TCaso{"150", "77", "77"},
                         TCaso{"0", "77", "50"}}) {
    RunAll(std::string("DELETE FROM NF; DELETE FROM DUPLICATAS; UPDATE MODELO SET DOC_TESTE = 119 WHERE CODIGO = 1;"
                       "UPDATE OPERACOES SET IDOPERADORA = ") + c.Operadora);
    auto l = NovaNF();
    DS().cdsNF.FieldByName("VALORCCREDITO").AsCurrency(StrToCurr(c.Cartao));
    l->TeclaGrava();
    EXPECT_EQ(Le("SELECT LIST(DISTINCT PESSOA) FROM DUPLICATAS"), c.Pessoa)
        << c.Cartao << " " << c.Operadora << "\n" << Mostradas();
    EXPECT_EQ(std::to_string(l->OperadoraCartao), std::string(c.Cartao) == "0" ? "0" : c.Pessoa);
  }
}

// The documents chosen as the basis of the invoice point to it once it is recorded, not before: a
// recording that fails leaves them as they were; a document not chosen is left alone, and the next
// invoice starts with no basis.
TEST_F(NFGrava, TheDocumentsChosenAsTheBasisPointToTheInvoice)
{
  RunAll("INSERT INTO NF (CODIGO, TIPO, MODELO, DOCUMENTO, EMPRESA) VALUES (600, 'SP', '55', 40, 1);"
         "INSERT INTO NF (CODIGO, TIPO, MODELO, DOCUMENTO, EMPRESA) VALUES (601, 'SP', '55', 41, 1);"
         "INSERT INTO NF (CODIGO, TIPO, MODELO, DOCUMENTO, EMPRESA) VALUES (602, 'SP', '55', 42, 1)");
  auto l = NovaNF();
  db::ClientDataSet& b = DS().cdsBaseadaSelecionada;
  for (const auto& [idnf, documento] : {std::pair{600, 40}, std::pair{601, 41}}) {
    b.Append();
    b.FieldByName("MODELO").AsString("55");
    b.FieldByName("IDNF").AsInteger(idnf);
    b.FieldByName("DOCUMENTO").AsInteger(documento);
    b.FieldByName("VALORTOTAL").AsCurrency(Currency(100));
    b.Post();
  }
  const char* bases = "SELECT LIST(CODIGO || ':' || COALESCE(IDNFBASEADA, 0), ',') FROM "
                      "(SELECT CODIGO, IDNFBASEADA FROM NF WHERE CODIGO IN (600, 601, 602) ORDER BY CODIGO)";
  l->FaseGravacao = [](const std::string& f) {
    if (f == "commit")
      throw Exception("falha no commit");
  };
  l->TeclaGrava();
  EXPECT_EQ(Le(bases), "600:0,601:0,602:0") << Mostradas();
  l->FaseGravacao = {};
  l->TeclaGrava();
  const std::string novo = Le("SELECT CODIGO FROM NF WHERE CODIGO NOT IN (600, 601, 602)");
  ASSERT_FALSE(novo.empty()) << Mostradas();
  EXPECT_EQ(Le(bases), "600:" + novo + ",601:" + novo + ",602:0");
  EXPECT_EQ(DS().cdsBaseadaSelecionada.RecordCount(), 0);
}

// A PIX charge is tied to the invoice. A static charge without a row gets a row of its own, status
// "N" and origin "NOTAFISCAL", whose key the charge then holds (not the greatest key of the table,
// another charge's); a charge whose row exists (dynamic, or static and stored as paid by the QR
// screen) has that row tied, no second one made. A recording that fails leaves no row tied and the
// charge as it was, so the next F12 ties it once; the next invoice, without a charge, ties none.
TEST_F(NFGrava, APixChargeIsTiedToTheInvoice)
{
  struct TCaso {
    const char* Nome;
    bool Dinamico;
    int IDPIX;             // the charge's row before the recording (-1 none)
    const char* Esperado;  // the rows of the invoice: STATUS/ORIGEM/VALOR/IDBANCO_PIX_PSP, then PIX's row count
  };
  const TCaso casos[] = {
      {"static, new row", false, -1, "N/NOTAFISCAL/250.00/3 3"},
      {"static, paid on the QR screen", false, 50, "P/NF-E/250.00/3 2"},
      {"dynamic", true, 50, "P/NF-E/250.00/3 2"},
  };
  for (const TCaso& c : casos) {
    RunAll("DELETE FROM NF; DELETE FROM PIX; UPDATE MODELO SET DOC_TESTE = 119 WHERE CODIGO = 1;"
           "INSERT INTO PIX (ID, STATUS, VALOR, ORIGEM) VALUES (50, 'P', 250, 'NF-E');"
           "INSERT INTO PIX (ID, STATUS, VALOR, ORIGEM) VALUES (900, 'P', 10, 'PAFPDV')");
    TDadosPIX pix;
    auto l = NovaNF();
    l->Pagamentos.Dados = &pix;
    pix.QRCODE_DINAMICO = c.Dinamico;
    pix.QRCODE_ESTATICO = !c.Dinamico;
    pix.IDPIX = c.IDPIX;
    pix.IDBANCO_PIX = 3;
    pix.VALOR = "250,00";
    pix.CHAVEPIX = "loja@pix.com";
    pix.TXID = "TX1";
    const char* ligadas = "SELECT COUNT(*) FROM PIX WHERE IDORIGEM IS NOT NULL";
    l->FaseGravacao = [](const std::string& f) {
      if (f == "commit")
        throw Exception("falha no commit");
    };
    l->TeclaGrava();
    EXPECT_EQ(Le(ligadas), "0") << c.Nome;
    EXPECT_EQ(pix.IDPIX, c.IDPIX) << c.Nome;
    int idpix = 0;
    l->FaseGravacao = [&](const std::string& f) {
      if (f == "gravado")
        idpix = pix.IDPIX;
    };
    l->TeclaGrava();
    const std::string novo = Le("SELECT CODIGO FROM NF");
    ASSERT_FALSE(novo.empty()) << c.Nome << "\n" << Mostradas();
    EXPECT_EQ(Le("SELECT STATUS || '/' || ORIGEM || '/' || CAST(VALOR AS NUMERIC(18,2)) || '/' || IDBANCO_PIX_PSP "
                 "FROM PIX WHERE IDORIGEM = " + novo) + " " + Le("SELECT COUNT(*) FROM PIX"),
              c.Esperado)
        << c.Nome;
    EXPECT_EQ(Le("SELECT ID FROM PIX WHERE IDORIGEM = " + novo), std::to_string(idpix)) << c.Nome;
    EXPECT_NE(idpix, 900) << c.Nome;
    EXPECT_EQ(Le("SELECT DESCRICAO FROM PIX WHERE IDORIGEM = " + novo), "Pix referente ao documento : 120") << c.Nome;

    l->FaseGravacao = {};
    TdmDataSets& d = DS();
    d.cdsNF.FieldByName("IDPESSOAS").AsInteger(50);
    Item(d, 300, "1", "100");
    d.cdsProdutosNF.Post();
    Operacoes({{1, 0, "100"}});
    l->TeclaGrava();
    EXPECT_EQ(Le("SELECT COUNT(*) FROM NF"), "2") << c.Nome << "\n" << Mostradas();
    EXPECT_EQ(Le(ligadas), "1") << c.Nome;
  }
}

// Once the invoice is recorded the keyboard and mouse are given back and the card payments
// confirmed, once; a confirmation that fails is logged and the invoice stays recorded. A recording
// that fails confirms nothing and gives the keyboard back, for the document to be typed on.
TEST_F(NFGrava, ARecordedInvoiceConfirmsTheCardPaymentsAndReleasesTheKeyboard)
{
  struct TCaso {
    const char* Nome;
    bool FalhaTEF;
    bool FalhaGravacao;
    const char* Esperado;  // confirmations / invoices / "sucesso" shown / logged
  };
  const TCaso casos[] = {
      {"confirmed", false, false, "1/1/sim/nao"},
      {"the confirmation fails", true, false, "1/1/sim/sim"},
      {"the recording fails", false, true, "0/0/nao/nao"},
  };
  for (const TCaso& c : casos) {
    RunAll("DELETE FROM NF; UPDATE MODELO SET DOC_TESTE = 119 WHERE CODIGO = 1");
    m_finalizacoesTEF = 0;
    m_falhaTEF = c.FalhaTEF;
    m_msg.Shown.clear();
    m_msg.Logged.clear();
    auto l = NovaNF();
    if (c.FalhaGravacao)
      l->FaseGravacao = [](const std::string& f) {
        if (f == "commit")
          throw Exception("falha no commit");
      };
    BloqueiaTecladoMouse();
    l->TeclaGrava();
    const bool logou = std::any_of(m_msg.Logged.begin(), m_msg.Logged.end(),
                                   [](const auto& m) { return m.Titulo == "FinalizaTEF" && m.Mensagem == "TEF fora do ar"; });
    EXPECT_EQ(std::to_string(m_finalizacoesTEF) + "/" + Le("SELECT COUNT(*) FROM NF") + "/" +
                  (Mostrou("Documento inserido com sucesso!") ? "sim" : "nao") + "/" + (logou ? "sim" : "nao"),
              c.Esperado)
        << c.Nome << "\n" << Mostradas();
    EXPECT_FALSE(TecladoMouseBloqueado()) << c.Nome;
  }
  LiberaTecladoMouse();
}

TEST(NFGravaComissao, ThePartsAddUpToTheCommissionOfThePayingOperations)
{
  struct TCaso {
    const char* Nome;
    const char* Comissao;
    const char* Total;
    std::vector<TOperacaoComissao> Operacoes;
    const char* Esperado;  // cash/term
  };
  auto op = [](const char* valor, const char* percentual, bool prazo) {
    return TOperacaoComissao{StrToCurr(valor), StrToCurr(percentual), prazo};
  };
  const TCaso casos[] = {
      {"60/40 of 50,00", "50", "1000", {op("600", "100", false), op("400", "100", true)}, "30,00/20,00"},
      {"thirds", "50", "300", {op("100", "100", false), op("200", "100", true)}, "16,67/33,33"},
      {"three thirds", "10", "300", {op("100", "100", false), op("100", "100", false), op("100", "100", true)},
       "6,67/3,33"},
      {"an operation that pays none", "50", "1000", {op("600", "0", false), op("400", "100", true)}, "0,00/20,00"},
      {"half the rate", "50", "1000", {op("1000", "50", false)}, "25,00/0,00"},
      {"no commission", "0", "1000", {op("1000", "100", false)}, "0,00/0,00"},
      {"no total", "50", "0", {op("1000", "100", false)}, "0,00/0,00"},
  };
  for (const TCaso& c : casos) {
    const TPartesComissao p = PartesComissao(StrToCurr(c.Comissao), StrToCurr(c.Total), c.Operacoes);
    EXPECT_EQ(FormatCurr("0.00", p.Vista) + "/" + FormatCurr("0.00", p.Prazo), c.Esperado) << c.Nome;
  }
}

// The communicator answering "100" at the third poll: one instruction, three waits, one DANFE;
// silent, exactly ten polls and no message after them.
TEST_F(NFGrava, TheCommunicatorIsPolledUntilItAuthorisesOrTenTimes)
{
  struct TCaso {
    int Autoriza;  // the poll after whose wait the communicator writes "100" (0: never)
    int Tentativas;
    int DANFE;
  };
  const TCaso casos[] = {{3, 3, 1}, {0, 10, 0}};
  for (const TCaso& c : casos) {
    RunAll("DELETE FROM NF; DELETE FROM NFE_INSTRUCAO; UPDATE MODELO SET DOC_TESTE = 119 WHERE CODIGO = 1");
    auto l = NovaNF();
    TDocumentoEletronicoGravado& de = m_de;
    l->Comunicador = true;
    l->ImprimeNF = true;
    l->Tela.TransmiteNF = true;
    int esperas = 0;
    l->Espera1s = [&] {
      // The first wait comes before the first poll; the poll after wait n is poll n - 1.
      if (c.Autoriza > 0 && ++esperas == c.Autoriza + 1)
        Run("UPDATE NF SET STATUS = '100'");
    };
    m_msg.Shown.clear();
    l->TeclaGrava();
    EXPECT_EQ(Um("SELECT COUNT(*) || '/' || MIN(INSTRUCAO) || '/' || MIN(DOCUMENTO) FROM NFE_INSTRUCAO"), "1/1/120")
        << c.Autoriza;
    std::vector<std::string> tentativas;
    for (const auto& s : m_msg.Shown)
      if (s.Tipo == eMSG::WAIT_TEXT && s.Mensagem.rfind("Aguardando envio", 0) == 0)
        tentativas.push_back(s.Mensagem);
    ASSERT_EQ(tentativas.size(), static_cast<size_t>(c.Tentativas)) << Mostradas();
    EXPECT_EQ(tentativas.front(), "Aguardando envio de XML. Tentativa: 1");
    EXPECT_EQ(tentativas.back(), "Aguardando envio de XML. Tentativa: " + std::to_string(c.Tentativas));
    EXPECT_EQ(std::count(de.Chamadas.begin(), de.Chamadas.end(), "DANFE"), c.DANFE) << c.Autoriza;
    EXPECT_EQ(std::count(de.Chamadas.begin(), de.Chamadas.end(), "Gera"), 0);
    // Without the authorisation the user is told that the document is still to be sent.
    EXPECT_EQ(Mostradas().find("O documento eletrônico ainda não foi autorizado") != std::string::npos, c.DANFE == 0)
        << Mostradas();
  }
}

// Direct mode builds and sends; a routine's error text is shown; the e-mail is offered only for
// the statuses "100" and "150"; SP consults after sending; an emission form of 8 sends nothing.
TEST_F(NFGrava, DirectModeSendsAndShowsTheRoutinesErrors)
{
  struct TCaso {
    const char* Nome;
    const char* UF;
    int Emissao;
    const char* Falha;   // the routine that gives an error text ("" none)
    const char* Status;  // what the send leaves in NF.STATUS
    const char* Chamadas;
  };
  const TCaso casos[] = {
      {"sent in PR", "PR", 0, "", "100", "Configura 55,Gera,Transmite,DANFE,Email ana@loja.com"},
      {"sent in SP", "SP", 0, "", "150", "Configura 55,Gera,Transmite,Consulta,DANFE,Email ana@loja.com"},
      {"status 10 is no authorisation", "PR", 0, "", "10", "Configura 55,Gera,Transmite,DANFE"},
      {"refused", "PR", 0, "Transmite", "999", "Configura 55,Gera,Transmite,DANFE"},
      {"not built", "PR", 0, "Gera", "", "Configura 55,Gera,DANFE"},
      {"offline", "PR", 8, "", "", "Configura 55,Gera,DANFE"},
  };
  Config("NFE_PERGUNTAEMAILVENDA = 1");
  Run("UPDATE PESSOAS SET EMAIL = 'ANA@LOJA.COM' WHERE CODIGO = 50");
  for (const TCaso& c : casos) {
    RunAll("DELETE FROM NF; UPDATE MODELO SET DOC_TESTE = 119 WHERE CODIGO = 1;"
           "UPDATE CONFIG_EMISSORELETRONICO SET EMISSAO = " + std::to_string(c.Emissao));
    m_dm->MorvParametros.EmpresaUF = c.UF;
    auto l = NovaNF();
    TdmDataSets::AbreConsulta(DS().fdqConfigEmissor, m_dm->FDConnection1, &m_dm->FDTransaction1,
                              "SELECT * FROM CONFIG_EMISSORELETRONICO WHERE EMPRESA = 1");
    TDocumentoEletronicoGravado& de = m_de;
    if (*c.Falha)
      de.Erros[c.Falha] = std::string("Rejeição em ") + c.Falha;
    const std::string status = c.Status;
    de.AoTransmitir = [&] {
      if (!status.empty())
        Run("UPDATE NF SET STATUS = '" + status + "'");
    };
    l->ImprimeNF = true;
    l->Tela.TransmiteNF = true;
    m_msg.Respostas = {MsgSim};
    m_msg.Textos = {"ana@loja.com"};
    m_msg.Shown.clear();
    l->TeclaGrava();
    std::string chamadas;
    for (const std::string& s : de.Chamadas)
      chamadas += (chamadas.empty() ? "" : ",") + s;
    EXPECT_EQ(chamadas, c.Chamadas) << c.Nome;
    EXPECT_EQ(Mostrou(std::string("MSG_ERR Rejeição em ") + c.Falha), *c.Falha != 0) << c.Nome << "\n" << Mostradas();
    EXPECT_EQ(Mostrou("MSG_CONF Deseja enviar o Documento Eletrônico por E-mail?"), status == "100" || status == "150")
        << c.Nome;
  }
}

} // namespace
