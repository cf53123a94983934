// The invoice's parties without a screen: the person lookup with what it brings into the header
// (name, document, model, operation, consumer flag) and what it leaves when nobody is found, the
// order of the checks on leaving the person's fields, the carrier with its vehicles and the freight
// kind, the import-declaration tab of a foreign supplier, "CPF na Nota" and the CPF/CNPJ fields.

#include "invoices/uNFLogic.h"

#include "invoices/tests/uNFTestSupport.h"

#include "core/persistence/uDataSets.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nf_test;

namespace {

class NFPessoas : public TNFBase {
protected:
  NFPessoas()
  {
    Run("INSERT INTO ESTADO (CODIGO, SIGLA, DESCRICAO, IBGE, CODIGOUF) VALUES (99, 'EX', 'EXTERIOR', '99', '99')");
    Run("INSERT INTO CIDADE (CODIGO, CIDADE, ESTADO, IBGE, ATIVO) VALUES (900, 'EXTERIOR', 'EX', '9999999', 1)");
    const std::string curitiba = "(SELECT MIN(CODIGO) FROM CIDADE WHERE CIDADE = 'CURITIBA')";
    // CODIGO, NOME, ATIVO, CLIENTE, FORNECEDOR, TRANSPORTADOR, CIDADE, CPFCNPJ, CONTRIBUINTEICMS,
    // CONSUMIDORFINAL, OPERACAOPADRAO, IDMODELO, IDVENDEDOR, REFERENCIACOMERCIAL, FONE01, RGIE.
    for (const std::string& p : std::vector<std::string>{
             "20, 'MARIA CONSUMIDORA', 1, 1, 0, 0, " + curitiba + ", NULL, 0, 1, NULL, NULL, 10, NULL, '4133330000', NULL",
             "21, 'JOSE INATIVO', 0, 1, 0, 0, " + curitiba + ", '52998224725', 0, 1, NULL, NULL, NULL, NULL, NULL, NULL",
             "22, 'SEM CIDADE', 1, 1, 0, 0, NULL, '52998224725', 0, 1, NULL, NULL, NULL, NULL, NULL, NULL",
             "23, 'SO FORNECEDOR', 1, 0, 1, 0, " + curitiba + ", '11222333000181', 1, 0, NULL, NULL, NULL, NULL, NULL, NULL",
             "24, 'MERCADO CONTRIBUINTE', 1, 1, 0, 0, " + curitiba +
                 ", '11222333000181', 1, 0, NULL, NULL, NULL, NULL, NULL, '9012345678'",
             "25, 'CLIENTE DO MODELO 02', 1, 1, 0, 0, " + curitiba + ", '52998224725', 1, 0, NULL, 3, NULL, NULL, NULL, NULL",
             "26, 'CLIENTE DO CARTAO', 1, 1, 0, 0, " + curitiba + ", '52998224725', 0, 1, 2, NULL, NULL, 'PAGA SO NO CARTAO', NULL, NULL",
             "27, 'EXPORTER INC', 1, 0, 1, 0, 900, NULL, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL",
             "30, 'TRANSPORTES SUL', 1, 0, 0, 1, " + curitiba + ", '11222333000181', 1, 0, NULL, NULL, NULL, NULL, NULL, NULL",
             "31, 'TRANSPORTES SEM FROTA', 1, 0, 0, 1, " + curitiba + ", '11222333000181', 1, 0, NULL, NULL, NULL, NULL, NULL, NULL"})
      Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, CLIENTE, FORNECEDOR, TRANSPORTADOR, CIDADE, CPFCNPJ, "
          "CONTRIBUINTEICMS, CONSUMIDORFINAL, OPERACAOPADRAO, IDMODELO, IDVENDEDOR, REFERENCIACOMERCIAL, FONE01, RGIE) "
          "VALUES (" + p + ")");
    Run("INSERT INTO CTE_VEICULOS (CODIGO, PLACA, DESCRICAO, IDPROPRIETARIO) VALUES (1, 'ABC1D23', 'TRUCK', 30)");
  }

  // Types `codigo` into the person's code and leaves the field, as the user does.
  static void Digita(TfrmNFLogic& l, const std::string& codigo)
  {
    l.dbedPessoaChange(codigo);
    l.dbedPessoaExit();
  }
};

struct TCasoPessoa {
  const char* Nome;
  TTipoDocumento Tipo;
  const char* Config;     // SET clause of CONFIG ("" leaves it)
  const char* Modelo;     // the model chosen before ("" the default)
  const char* Anterior;   // the person looked up first ("" none)
  const char* Codigo;     // the code typed
  const char* Esperado;   // see Descreve
};

// The screen's person, the header's codes and the defaults the person brought.
std::string Descreve(TfrmNFLogic& l, TdmDataSets& d)
{
  auto n = [&](const char* campo) {
    db::TClientField& f = d.cdsNF.FieldByName(campo);
    return f.IsNull() ? std::string("null") : f.AsString();
  };
  return l.Tela.PessoaCodigo + " '" + l.Tela.PessoaNome + "' nf=" + n("IDPESSOAS") + "/" + n("CNPJDIGITADO") + "/" +
         n("NOMEPESSOA") + " modelo=" + l.Tela.ModeloChave + "/" + n("DOCUMENTO") + " op=" +
         std::to_string(l.Tela.OperacaoChave) + (l.Tela.OperacoesHabilitadas ? "" : "(fixa)") +
         " consumidor=" + (l.Variavel.CONSUMIDOR ? "1" : "0") + " vendedor=" + n("IDVENDEDOR");
}

TEST_F(NFPessoas, ALookedUpPersonBringsHisDataAndNobodyFoundKeepsTheHeadersCodes)
{
  const TCasoPessoa casos[] = {
      {"Cliente sem documento", TTipoDocumento::tdSaida, "", "", "", "20",
       "20 'MARIA CONSUMIDORA' nf=20/00000000000/MARIA CONSUMIDORA modelo=55/42 op=1 consumidor=1 vendedor=10"},
      // Nobody found: the name is emptied, the header keeps the previous person's codes.
      {"Inativo", TTipoDocumento::tdSaida, "", "", "20", "21",
       "21 '' nf=20/00000000000/ modelo=55/42 op=1 consumidor=1 vendedor=10"},
      {"Sem cidade", TTipoDocumento::tdSaida, "", "", "20", "22",
       "22 '' nf=20/00000000000/ modelo=55/42 op=1 consumidor=1 vendedor=10"},
      {"Fornecedor numa saida", TTipoDocumento::tdSaida, "", "", "20", "23",
       "23 '' nf=20/00000000000/ modelo=55/42 op=1 consumidor=1 vendedor=10"},
      {"Letras", TTipoDocumento::tdSaida, "", "", "20", "2O",
       "2O '' nf=20/00000000000/ modelo=55/42 op=1 consumidor=1 vendedor=10"},
      {"Vazio vira zero", TTipoDocumento::tdSaida, "", "", "", "", "0 '' nf=null/null/ modelo=55/42 op=1 consumidor=0 vendedor=0"},
      // A taxpayer cannot take an NFC-e: the document becomes an NF-e with its number.
      {"Contribuinte na NFC-e", TTipoDocumento::tdSaida, "", "65", "", "24",
       "24 'MERCADO CONTRIBUINTE' nf=24/11222333000181/MERCADO CONTRIBUINTE modelo=55/42 op=1 consumidor=0 "
       "vendedor=0"},
      {"Contribuinte na NF-e", TTipoDocumento::tdSaida, "", "", "", "24",
       "24 'MERCADO CONTRIBUINTE' nf=24/11222333000181/MERCADO CONTRIBUINTE modelo=55/42 op=1 consumidor=0 "
       "vendedor=0"},
      {"Consumidor na NFC-e", TTipoDocumento::tdSaida, "", "65", "", "20",
       "20 'MARIA CONSUMIDORA' nf=20/00000000000/MARIA CONSUMIDORA modelo=65/8 op=1 consumidor=1 vendedor=10"},
      {"Modelo da pessoa", TTipoDocumento::tdSaida, "", "65", "", "25",
       "25 'CLIENTE DO MODELO 02' nf=25/52998224725/CLIENTE DO MODELO 02 modelo=02/42 op=1 consumidor=0 "
       "vendedor=0"},
      {"Operacao obrigatoria", TTipoDocumento::tdSaida, "NFE_OBRIGAOPERACAO = 1", "", "", "26",
       "26 'CLIENTE DO CARTAO' nf=26/52998224725/CLIENTE DO CARTAO modelo=55/42 op=2(fixa) consumidor=1 vendedor=0"},
      {"Sem operacao destrava e toma a principal", TTipoDocumento::tdSaida,
       "NFE_OBRIGAOPERACAO = 1, G_OPERACAOPRINCIPALVENDA = 3", "", "26", "20",
       "20 'MARIA CONSUMIDORA' nf=20/00000000000/MARIA CONSUMIDORA modelo=55/42 op=3 consumidor=1 vendedor=10"},
      {"Principal fora da CFOP", TTipoDocumento::tdSaida, "G_OPERACAOPRINCIPALVENDA = 4", "", "", "20",
       "20 'MARIA CONSUMIDORA' nf=20/00000000000/MARIA CONSUMIDORA modelo=55/42 op=1 consumidor=1 vendedor=10"},
      {"Fornecedor numa entrada", TTipoDocumento::tdEntradaPropria, "", "", "", "23",
       "23 'SO FORNECEDOR' nf=23/11222333000181/SO FORNECEDOR modelo=55/42 op=1 consumidor=0 vendedor=0"},
      {"Cliente numa entrada", TTipoDocumento::tdEntradaPropria, "", "", "23", "20",
       "20 '' nf=23/11222333000181/ modelo=55/42 op=1 consumidor=0 vendedor=0"},
  };
  for (const TCasoPessoa& c : casos) {
    SCOPED_TRACE(c.Nome);
    Config(c.Config);
    auto l = Abre(c.Tipo);
    if (*c.Modelo)
      l->cbModeloClick(c.Modelo);
    if (*c.Anterior)
      Digita(*l, c.Anterior);
    Digita(*l, c.Codigo);
    EXPECT_EQ(Descreve(*l, DS()), c.Esperado) << m_msg.Describe();
    Config("NFE_OBRIGAOPERACAO = 0, G_OPERACAOPRINCIPALVENDA = 0");
  }
}

TEST_F(NFPessoas, ThePersonsNoteIsShownOnceWhileHeStaysAndTheSummaryFollowsTheLookup)
{
  auto l = Abre(TTipoDocumento::tdSaida);
  auto notas = [&] {
    int n = 0;
    for (const auto& m : m_msg.Shown)
      n += m.Mensagem == "PAGA SO NO CARTAO";
    return n;
  };
  Digita(*l, "26");
  Digita(*l, "26");
  EXPECT_EQ(notas(), 1);
  EXPECT_EQ(l->Tela.lb1 + "|" + l->Tela.lb3 + "|" + l->Tela.lb5,
            "Nome....: CLIENTE DO CARTAO|CPF/CPNJ: 52998224725|Mensagem: PAGA SO NO CARTAO");
  Digita(*l, "20");
  Digita(*l, "26");
  EXPECT_EQ(notas(), 2) << "another person in between shows it again";
  Digita(*l, "999");
  EXPECT_EQ(l->Tela.lb1 + "|" + l->Tela.lb2, "Nome....: |Fone....: ");
}

// Records what the leaving of the person's fields calls, in order.
class TPessoasContadas : public TfrmNFLogic {
public:
  using TfrmNFLogic::TfrmNFLogic;
  void ValidaCreditos() override { Chamadas.push_back("credito " + Pessoa()); }
  std::string Pessoa()
  {
    db::TClientField& f = dmDataSets().cdsNF.FieldByName("IDPESSOAS");
    return f.IsNull() ? "null" : f.AsString();
  }
  std::vector<std::string> Chamadas;
};

TEST_F(NFPessoas, LeavingTheCodeOffersThePreviousPersonsCreditFirstAndThenChecksTheNewOne)
{
  TNFContexto ctx = Contexto();
  TPessoasContadas* l = nullptr;
  ctx.Telas.LimiteCliente = [&](int cliente, Currency prazo) {
    l->Chamadas.push_back("limite " + std::to_string(cliente) + " " + prazo.ToString());
    return true;
  };
  ctx.Telas.DebitosCliente = [&](int cliente, const std::string& modelo, Currency total) {
    l->Chamadas.push_back("debitos " + std::to_string(cliente) + " " + modelo + " " + total.ToString());
    if (cliente == 26)
      throw Exception("Cliente bloqueado para venda a prazo!");
  };
  TPessoasContadas logica(std::move(ctx));
  l = &logica;
  logica.TipoDocumento = TTipoDocumento::tdSaida;
  logica.FormShow();
  Digita(logica, "20");
  // A document of 80,00: an item whose taxes were typed, so that the totals keep it.
  db::ClientDataSet& it = DS().cdsProdutosNF;
  it.Append();
  it.FieldByName("CODIGO").AsInteger(-1);
  it.FieldByName("QUANTIDADE").AsCurrency(Currency(1));
  it.FieldByName("VALORUNITARIO").AsCurrency(Currency(80));
  it.FieldByName("VALORTOTAL").AsCurrency(Currency(80));
  it.FieldByName("TRIBUTACAODIGITADA").AsInteger(1);
  it.Post();
  DS().cdsNF.FieldByName("VALORTOTAL").AsCurrency(Currency(80));
  DS().cdsNF.FieldByName("VALORPRAZO").AsCurrency(Currency(30));
  m_msg.Shown.clear();
  Digita(logica, "26");
  logica.dbedPessoaExit();  // then the name field is left
  const std::vector<std::string> esperado = {"limite 20 0",   "debitos 20 55 0",    "credito 20",
                                             "limite 26 30",  "debitos 26 55 80",   "credito 26",
                                             "limite 26 30",  "debitos 26 55 80"};
  EXPECT_EQ(logica.Chamadas, esperado);
  ASSERT_FALSE(m_msg.Shown.empty());
  EXPECT_EQ(m_msg.Shown.back().Tipo, eMSG::ERR_OTHER);
  EXPECT_EQ(m_msg.Shown.back().Detalhes, "Cliente bloqueado para venda a prazo!");
  EXPECT_EQ(NF("IDPESSOAS"), "26") << "the choice stands after a failed debt check";
}

TEST_F(NFPessoas, ACarrierBringsHisVehiclesOrTheFreePlateAndTheFreightFollowsTheSettings)
{
  struct TCaso {
    const char* Config;
    TEvento Evento;
    const char* Codigo;
    const char* Esperado;  // IDTRANSPORTADOR, name, free plate, freight kind
  };
  const TCaso casos[] = {
      {"NFE_PEGAMODEFRETE = 0, NFE_TIPOFRETECOM = 1, NFE_TIPOFRETESEM = 3", TEvento::tNovo, "30",
       "30 'TRANSPORTES SUL' veiculos=1 frete=0"},
      {"NFE_PEGAMODEFRETE = 1, NFE_TIPOFRETECOM = 1, NFE_TIPOFRETESEM = 3", TEvento::tNovo, "30",
       "30 'TRANSPORTES SUL' veiculos=1 frete=1"},
      {"NFE_PEGAMODEFRETE = 1, NFE_TIPOFRETECOM = 1, NFE_TIPOFRETESEM = 3", TEvento::tNovo, "31",
       "31 'TRANSPORTES SEM FROTA' placa livre frete=1"},
      {"NFE_PEGAMODEFRETE = 1, NFE_TIPOFRETECOM = 1, NFE_TIPOFRETESEM = 3", TEvento::tNovo, "20",
       "null '' veiculos=0 frete=3"},
      // An emptied code always takes the kind without a carrier.
      {"NFE_PEGAMODEFRETE = 0, NFE_TIPOFRETECOM = 1, NFE_TIPOFRETESEM = 2", TEvento::tNovo, "0",
       "null '' veiculos=0 frete=2"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Codigo);
    Config(c.Config);
    auto l = Abre(TTipoDocumento::tdSaida, c.Evento);
    l->Tela.Frete = 0;
    l->dbedTransportadorChange(c.Codigo);
    db::TClientField& id = DS().cdsNF.FieldByName("IDTRANSPORTADOR");
    EXPECT_EQ((id.IsNull() ? std::string("null") : id.AsString()) + " '" + l->Tela.TransportadorNome + "' " +
                  (l->Tela.PlacaLivre ? std::string("placa livre")
                                      : "veiculos=" + std::to_string(DS().fdqNFVeiculo.RecordCount())) +
                  " frete=" + std::to_string(l->Tela.Frete),
              c.Esperado)
        << m_msg.Describe();
  }
}

TEST_F(NFPessoas, AForeignSupplierOffersTheImportTabAndADomesticOneAsksBeforeDroppingIt)
{
  auto l = Abre(TTipoDocumento::tdEntradaPropria);
  db::ClientDataSet& itens = DS().cdsProdutosNF;
  itens.Append();
  itens.FieldByName("CODIGO").AsInteger(1);
  itens.Post();
  m_msg.Shown.clear();
  Digita(*l, "27");
  EXPECT_TRUE(l->Tela.AbaDIVisivel);
  EXPECT_EQ(l->VAR_UFPESSOA, "EX");
  EXPECT_TRUE(itens.IsEmpty()) << "the items typed before go";
  ASSERT_FALSE(m_msg.Shown.empty());
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "Os itens lançados serão removidos.");

  db::ClientDataSet& adicoes = DS().cdsAdicaoNF;
  adicoes.Append();
  adicoes.FieldByName("ID").AsInteger(1);
  adicoes.Post();
  m_msg.Shown.clear();
  m_msg.Respostas = {MsgNao};
  Digita(*l, "23");
  EXPECT_FALSE(l->Tela.AbaDIVisivel);
  EXPECT_EQ(l->Tela.AbaReferenciados, "tsNFE");
  EXPECT_FALSE(adicoes.IsEmpty()) << "No keeps the additions";
  ASSERT_FALSE(m_msg.Shown.empty());
  EXPECT_EQ(m_msg.Shown[0].Mensagem,
            "Atenção!!! Os itens de Exportação - DI precisam ser removidos.\r\nDeseja remover os itens da DI ?");
  m_msg.Respostas = {MsgSim};
  Digita(*l, "23");
  EXPECT_TRUE(adicoes.IsEmpty());

  // Picked up at the shop, the foreign supplier's goods need no declaration.
  l->Tela.Retira = 0;
  Digita(*l, "27");
  EXPECT_FALSE(l->Tela.AbaDIVisivel);
}

TEST_F(NFPessoas, TheNameLocksForARegisteredCodeUnlessTheCompanyLetsItChange)
{
  struct TCaso {
    int Permite;
    const char* Codigo;
    bool Habilitado;
  };
  const TCaso casos[] = {{0, "20", false}, {0, "0", true}, {0, "", true}, {0, "x", true}, {1, "20", true}};
  for (const TCaso& c : casos) {
    Config("NF_PERMITEMUDARNOME = " + std::to_string(c.Permite));
    auto l = Abre(TTipoDocumento::tdSaida);
    l->dbedPessoaChange(c.Codigo);
    EXPECT_EQ(l->Tela.NomePessoaHabilitado, c.Habilitado) << c.Permite << " '" << c.Codigo << "'";
    l->dbedNomePessoaChange("NOME DIGITADO");
    EXPECT_EQ(NF("NOMEPESSOA"), "NOME DIGITADO");
  }
}

TEST_F(NFPessoas, CPFNaNotaPutsTheIdentifiedConsumerOnTheDocumentAndAsThePixPayer)
{
  TIDENTIFICAPESSOA achado;
  std::string pagador;
  TNFContexto ctx = Contexto();
  ctx.Telas.IdentificaConsumidor = [&] { return achado; };
  ctx.Telas.PagadorPix = [&](const std::string& codigo, const std::string& nome) { pagador = codigo + " " + nome; };
  TfrmNFLogic l(std::move(ctx));
  l.TipoDocumento = TTipoDocumento::tdSaida;
  l.FormShow();
  l.btnCPFNotaClick();
  EXPECT_EQ(l.Tela.PessoaCodigo + " " + l.Tela.PessoaNome, "0 CLIENTE DIVERSOS") << "nobody identified";
  EXPECT_EQ(pagador, "");
  achado.IDPESSOA = 20;
  achado.NOME = "MARIA CONSUMIDORA";
  l.btnCPFNotaClick();
  EXPECT_EQ(l.Tela.PessoaCodigo + " " + l.Tela.PessoaNome, "20 MARIA CONSUMIDORA");
  EXPECT_EQ(pagador, "20 MARIA CONSUMIDORA");
}

TEST_F(NFPessoas, TheIssuerAndExporterFieldsTakeOnlyValidDocuments)
{
  struct TCaso {
    bool Exportador;  // edCNPJ, else dbedCNPJNF
    const char* Texto;
    const char* Erro;  // "" accepted
  };
  const TCaso casos[] = {
      {false, "", ""},
      {false, "11.222.333/0001-81", ""},
      {false, "11.222.333/0001-80", "CNPJ inválido!"},
      {false, "529.982.247-25", "CNPJ inválido!"},  // punctuated, more than 11 characters
      {false, "52998224725", ""},
      {false, "52998224724", "CPF inválido!"},
      {true, "11.222.333/0001-81", ""},
      {true, "11222333000180", "CNPJ inválido"},
      {true, "", "CNPJ inválido"},
  };
  auto l = Abre(TTipoDocumento::tdEntradaPropria);
  for (const TCaso& c : casos) {
    m_msg.Shown.clear();
    l->Tela.Foco.clear();
    const bool aceito = c.Exportador ? l->edCNPJExit(c.Texto) : l->dbedCNPJNFExit(c.Texto);
    EXPECT_EQ(aceito, !*c.Erro) << c.Texto;
    EXPECT_EQ(m_msg.Shown.empty() ? "" : m_msg.Shown[0].Mensagem, c.Erro) << c.Texto;
    EXPECT_EQ(l->Tela.Foco, c.Exportador && *c.Erro ? "edCNPJ" : "") << c.Texto;
  }
}

} // namespace
