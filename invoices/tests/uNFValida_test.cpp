// The invoice's validation: a valid exit and a valid supplier's entry pass; a table of invalid
// documents names the failing check in the one dialog with the page or field brought forward and
// the document left as it was; a supervisor release lets only its own check pass (the 40-day gap of
// an entry, an instalment due today); the NFC-e limit, the operations one cent short, the
// instalments' sum, card and term together; and on screen, a new user's F12 on an exit without the
// requester shows the dialog with the requester in front.

#include "invoices/uNF.h"
#include "invoices/uNFTelasPrograma.h"

#include "invoices/tests/uNFTributosTestSupport.h"

#include "core/persistence/uDataSets.h"
#include "core/screens/uMensagemLogic.h"
#include "core/screens/uPermissoes.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"
#include "platform/testing/ui/ScriptedMessages.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace nf_test;
using quelvar::testing::TKeyboardWalk;

namespace {

constexpr const char* kDialogo = "Erro na validação dos dados do documento";

// The releases a supervisor grants (by right), and every one asked as "code:refusal/prompt".
struct TLiberacoes {
  std::set<int> Concede;
  std::vector<std::string> Pedidas;
  std::string Codigos() const
  {
    std::string out;
    for (const std::string& p : Pedidas)
      out += (out.empty() ? "" : ",") + p.substr(0, p.find(':'));
    return out;
  }
};

class NFValida : public TNFTributosBase {
protected:
  NFValida()
  {
    const std::string curitiba = "(SELECT MIN(CODIGO) FROM CIDADE WHERE CIDADE = 'CURITIBA')";
    Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, CLIENTE, CIDADE, CPFCNPJ) VALUES (20, 'MARIA COMPRADORA', 1, 1, " +
        curitiba + ", '52998224725')");
    Run("INSERT INTO PESSOAS (CODIGO, NOME, ATIVO, FORNECEDOR, CIDADE, CPFCNPJ) VALUES (30, 'FORNECEDORA LTDA', 1, 1, " +
        curitiba + ", '11222333000181')");
    Run("INSERT INTO PLANOVENDA (ID, DESCRICAO, PARCELAS, INTERVALO, EMPRESA) VALUES (7, '3X', 3, '30', 1)");
  }

  using TAjuste = std::function<void(TNFContexto&)>;
  // The context of the rules: the releases of m_lib, then what `ajuste` changes.
  TNFContexto ContextoValida(const TAjuste& ajuste = {})
  {
    TNFContexto ctx = Contexto();
    ctx.Telas.Liberacao = [this](int codigo, const std::string& recusa, const std::string& pergunta) {
      m_lib.Pedidas.push_back(std::to_string(codigo) + ":" + recusa + "/" + pergunta);
      return m_lib.Concede.count(codigo) > 0;
    };
    if (ajuste)
      ajuste(ctx);
    return ctx;
  }
  // The rules of a new document of `tipo`, opened.
  std::unique_ptr<TfrmNFLogic> Logica(TTipoDocumento tipo, const TAjuste& ajuste = {})
  {
    auto l = std::make_unique<TfrmNFLogic>(ContextoValida(ajuste));
    l->TipoDocumento = tipo;
    l->FormShow();
    return l;
  }

  // A valid exit NF-e for customer 20: one item of `valor`, paid in cash.
  std::unique_ptr<TfrmNFLogic> Saida(const char* valor = "100", const TAjuste& ajuste = {})
  {
    auto l = Logica(TTipoDocumento::tdSaida, ajuste);
    Documento(*l, valor);
    return l;
  }
  // Customer 20 and one item of `valor` paid in cash on the exit being typed by `l`.
  void Documento(TfrmNFLogic& l, const char* valor)
  {
    l.dbedPessoaChange("20");
    l.dbedNomePessoaChange("MARIA COMPRADORA");
    Item(DS(), 300, "1", valor);
    DS().cdsProdutosNF.Post();
    l.RecalculaTributos();
    l.CalculaTotalNF();
    Operacao(1, 0, valor);
  }

  // A valid entry of supplier 30 on model "01", issued `dias` days before it is entered.
  std::unique_ptr<TfrmNFLogic> Entrada(int dias)
  {
    auto l = Logica(TTipoDocumento::tdEntradaTerceiros);
    l->DefineModelo("01");
    l->dbedPessoaChange("30");
    l->dbedNomePessoaChange("FORNECEDORA LTDA");
    l->Tela.SerieTexto = "1";
    l->Tela.DocumentoTexto = "4321";
    const TDateTime hoje = Date();
    DS().cdsNF.FieldByName("DATAENTRADA").AsDateTime(hoje);
    DS().cdsNF.FieldByName("DATAEMISSAO").AsDateTime(IncDay(hoje, -dias));
    Item(DS(), 300, "2", "50");
    DS().cdsProdutosNF.FieldByName("CFOP").AsString("1102");
    DS().cdsProdutosNF.Post();
    l->CalculaTotalNF();
    Operacao(1, 0, "100");
    return l;
  }

  void Operacao(int operacao, int tipo, const char* valor, const char* autorizacao = "")
  {
    db::ClientDataSet& op = DS().cdsOperacaoNF;
    op.Append();
    op.FieldByName("ID").AsInteger(-op.RecordCount() - 1);
    op.FieldByName("IDOPERACAO").AsInteger(operacao);
    op.FieldByName("TIPOOP").AsInteger(tipo);
    op.FieldByName("VALORTOTAL").AsCurrency(StrToCurr(valor));
    op.FieldByName("AUTORIZACAO").AsString(autorizacao);
    op.Post();
  }

  // The term part `prazo` of the header and instalments of "valor@days from today" each.
  void Prazo(const char* prazo, const std::vector<std::pair<const char*, int>>& parcelas)
  {
    DS().cdsNF.FieldByName("VALORPRAZO").AsCurrency(StrToCurr(prazo));
    db::ClientDataSet& f = DS().cdsFaturaNF;
    int n = 0;
    for (const auto& [valor, dias] : parcelas) {
      f.Append();
      f.FieldByName("CODIGO").AsInteger(-(++n));
      f.FieldByName("PARCELA").AsInteger(n);
      f.FieldByName("IDPLANOVENDA").AsInteger(7);
      f.FieldByName("VALOR").AsCurrency(StrToCurr(valor));
      f.FieldByName("VENCIMENTO").AsDateTime(IncDay(Date(), dias));
      f.Post();
    }
  }

  // The validation's answer and what it showed: "ok", "recusado" or the failing check's message,
  // after the warnings and questions it showed on the way ("MSG_WAR text; ").
  std::string Valida(TfrmNFLogic& l, bool* resultado = nullptr)
  {
    m_msg.Shown.clear();
    const bool r = l.ValidaNF();
    if (resultado)
      *resultado = r;
    std::string out, falha;
    for (const auto& s : m_msg.Shown) {
      if (s.Tipo == eMSG::ERR_OTHER && s.Mensagem == kDialogo && s.Titulo == "DOCUMENTOS")
        falha = s.Detalhes;
      else if (s.Tipo == eMSG::MSG_WAR || s.Tipo == eMSG::MSG_CONF || s.Tipo == eMSG::CONF_OTHER)
        out += std::string(eMSGName(s.Tipo)) + " " + s.Mensagem + "; ";
    }
    if (!falha.empty()) {
      EXPECT_FALSE(r);
    }
    return out + (falha.empty() ? (r ? "ok" : "recusado") : falha);
  }

  TLiberacoes m_lib;
};

TEST_F(NFValida, AValidExitAndAValidEntryPassWithoutAsking)
{
  auto saida = Saida();
  bool r = false;
  EXPECT_EQ(Valida(*saida, &r), "ok");
  EXPECT_TRUE(r);
  EXPECT_EQ(m_lib.Codigos(), "");
  m_dataSets = std::make_unique<TdmDataSets>();
  auto entrada = Entrada(40);
  EXPECT_EQ(Valida(*entrada, &r), "ok") << "40 days between issue and entry need no release";
  EXPECT_TRUE(r);
  EXPECT_EQ(m_lib.Codigos(), "");
}

// Each case spoils a valid exit in one way: the check that fails, its message and what it brings
// forward; the document stays as it was (still being typed, its item and operation kept).
TEST_F(NFValida, AnInvalidExitNamesItsCheckAndBringsItsFieldForward)
{
  struct TCaso {
    const char* Nome;
    std::function<void(TfrmNFLogic&)> Estraga;
    const char* Mensagem;
    const char* Pagina;  // "" not checked
    const char* Foco;    // "" not checked
  };
  auto local = [](const char* cpf, const char* rua, const char* numero, const char* bairro, const char* cidade,
                  bool entrega) {
    return [=](TfrmNFLogic& l) {
      TTelaNF::TLocalNF& lugar = entrega ? l.Tela.LocalEntrega : l.Tela.LocalRetirada;
      lugar = {cpf, rua, numero, bairro};
      (entrega ? l.Tela.CidadeEntrega : l.Tela.CidadeRetirada) = cidade;
    };
  };
  const TCaso casos[] = {
      {"no person name", [](TfrmNFLogic& l) { l.Tela.PessoaNome.clear(); }, "Precisa ter nome na PESSOA",
       "", ""},
      {"a model no longer in the list", [](TfrmNFLogic& l) { l.Tela.ModeloChave = "99"; },
       "Precisa selecionar um modelo válido", "", ""},
      {"delivery CPF with a wrong digit", local("52998224724", "RUA A", "10", "CENTRO", "CURITIBA", true),
       "CPF digitado não é válido.", "pnEntrega", "edCPFCNPJEntrega"},
      {"delivery CNPJ with a wrong digit", local("11222333000182", "RUA A", "10", "CENTRO", "CURITIBA", true),
       "CNPJ digitado não é válido.", "pnEntrega", "edCPFCNPJEntrega"},
      {"delivery without street", local("52998224725", "", "10", "CENTRO", "CURITIBA", true),
       "Logradouro da entrega é obrigatório.", "pnEntrega", "edRuaEntrega"},
      {"pick-up without number", local("52998224725", "RUA B", "", "CENTRO", "CURITIBA", false),
       "Número do endereço da entrega é obrigatório.", "pnEntrega", "edNumeroRetirada"},
      {"pick-up street of two letters", local("52998224725", "RB", "5", "CENTRO", "CURITIBA", false),
       "Digite um Logradouro Válido", "pnEntrega", "edRuaRetirada"},
      {"delivery district of two letters", local("11222333000181", "RUA A", "10", "CE", "CURITIBA", true),
       "Digite um bairro válido", "pnEntrega", "edBairroEntrega"},
      {"delivery without city names the pick-up city", local("52998224725", "RUA A", "10", "CENTRO", "", true),
       "selecione uma cidade para retirada", "pnEntrega", ""},
      {"term sale without requester",
       [this](TfrmNFLogic& l) {
         Config("NF_OBRIGASOLICITANTEAPRAZO = 1");
         l.Variavel.PRAZO = true;
       },
       "Campo Requisitante da Mercadoria é obrigatório em venda à Prazo.", "pnObservacoes", "dbedRequisitante"},
      {"an NF-e for the generic customer", [](TfrmNFLogic& l) { l.dbedPessoaChange("0"); },
       "Você não pode emitir esse documento para CLIENTE DIVERSOS ou CLIENTE DE PARAMETRIZAÇÃO", "", "dbedPessoa"},
      {"a person who is not in the register", [](TfrmNFLogic& l) { l.dbedPessoaChange("77"); },
       "Pessoa não existe!", "", ""},
      {"an NFC-e for an ICMS taxpayer",
       [](TfrmNFLogic& l) {
         l.DefineModelo("65");
         l.dbedPessoaChange("50");
       },
       "Contribuintes de ICMS devem ser emitidas em modelo 55!", "", "dbedPessoa"},
      {"a plate without its state", [](TfrmNFLogic& l) { l.Tela.Placa = "ABC1234"; },
       "Você informou placa, mas não informou estado!", "pnCarga", ""},
      {"a state without its plate", [](TfrmNFLogic& l) { l.Tela.UFPlaca = "PR"; },
       "Você informou estado, mas não informou placa!", "pnCarga", ""},
      {"no seller where one is required",
       [this](TfrmNFLogic&) {
         Config("NFE_OBRIGAVENDEDOR = 1");
         DS().cdsNF.FieldByName("IDVENDEDOR").AsInteger(0);
       },
       "É obrigatório informar um vendedor!", "", "dblcVendedor"},
      {"operations one cent short",
       [this](TfrmNFLogic&) {
         DS().cdsOperacaoNF.Edit();
         DS().cdsOperacaoNF.FieldByName("VALORTOTAL").AsCurrency(StrToCurr("99,99"));
         DS().cdsOperacaoNF.Post();
       },
       "Valor das operações não confere com o total do documento!", "pnOperacoes", ""},
      {"an item whose tax rule gives no CFOP",
       [this](TfrmNFLogic&) {
         Run("UPDATE OR INSERT INTO PRODUTOS (CODIGO, DESCRICAO, PRECO, ATIVO, UNSAIDA) VALUES (302, 'SEM REGRA', 10, 1, "
             "'UN') MATCHING (CODIGO)");
         DS().cdsProdutosNF.Edit();
         DS().cdsProdutosNF.FieldByName("CODIGOPRODUTO").AsInteger(302);
         DS().cdsProdutosNF.FieldByName("CFOP").AsString("");
         DS().cdsProdutosNF.Post();
       },
       "Erro na tributação da pessoa!", "", "dbedPessoa"},
      {"instalments one cent short of the term value",
       [this](TfrmNFLogic&) { Prazo("100", {{"50", 30}, {"49,99", 60}}); },
       "Valor das parcelas não conferem com o total do documento", "", ""},
      {"an instalment of zero", [this](TfrmNFLogic&) { Prazo("100", {{"100", 30}, {"0", 60}}); },
       "Você possui 1 ou mais parcelas com valores inválidos!", "", ""},
      {"an instalment due in 30 years", [this](TfrmNFLogic&) { Prazo("100", {{"100", 360 * 31}}); },
       "A Data da parcela é inválida! O Vencimento é superior a 30 anos.", "", ""},
      {"term value for the generic customer",
       [this](TfrmNFLogic& l) {
         DS().cdsNF.FieldByName("VALORPRAZO").AsCurrency(Currency(100));
         l.DefineModelo("65");
         l.dbedPessoaChange("0");
       },
       "Este cliente está bloqueado para operações à prazo!", "", "dbedPessoa"},
      {"a term part beside a card where cards make receivables",
       [this](TfrmNFLogic&) {
         Config("FIN_CARTAOGERADUPLICATA = 1");
         DS().cdsNF.FieldByName("VALORCCREDITO").AsCurrency(Currency(50));
         Prazo("100", {{"100", 30}});
       },
       "Esse tipo de empresa você não pode utilizar a prazo e cartão na mesma venda", "", ""},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    m_dataSets = std::make_unique<TdmDataSets>();
    Config("NF_OBRIGASOLICITANTEAPRAZO = 0, NFE_OBRIGAVENDEDOR = 0, FIN_CARTAOGERADUPLICATA = 0");
    auto l = Saida();
    c.Estraga(*l);
    l->Tela.Pagina = l->Tela.Foco = "";
    bool r = true;
    const std::string visto = Valida(*l, &r);
    EXPECT_FALSE(r);
    EXPECT_EQ(visto, c.Mensagem);
    if (*c.Pagina) {
      EXPECT_EQ(l->Tela.Pagina, c.Pagina);
    }
    if (*c.Foco) {
      EXPECT_EQ(l->Tela.Foco, c.Foco);
    }
    EXPECT_EQ(DS().cdsNF.State(), db::TDataSetState::dsInsert) << "the document is still being typed";
    EXPECT_EQ(DS().cdsProdutosNF.RecordCount(), 1);
    EXPECT_EQ(m_lib.Codigos(), "");
  }
}

// A release lets its own check pass and no other; a refused one ends the check with its own error.
TEST_F(NFValida, AReleasePassesOnlyItsOwnCheck)
{
  struct TCaso {
    const char* Nome;
    bool Entrada;       // a supplier's entry (else an exit)
    int Dias;           // entry: days between issue and entry; exit: the instalment's due day from today
    std::set<int> Concede;
    const char* Pedidas;
    const char* Visto;
  };
  const char* k40 = "Diferença entre data de entrada e de emissão não pode ser superior a 40 dias";
  const TCaso casos[] = {
      {"41 days: right 92 refused", true, 41, {}, "92", k40},
      {"41 days: right 92 granted", true, 41, {92}, "92",
       "MSG_WAR Isto pode acarretar em problemas fiscais para sua empresa!; ok"},
      {"41 days: another right granted", true, 41, {49}, "92", k40},
      {"instalment due today: right 49 refused", false, 0, {}, "49", "Data de parcela inválida!"},
      {"instalment due today: right 49 granted", false, 0, {49}, "49", "ok"},
      {"instalment due today: right 92 granted", false, 0, {92}, "49", "Data de parcela inválida!"},
      {"instalment due yesterday: right 49 granted", false, -1, {49}, "49", "ok"},
      {"instalment due tomorrow asks nothing", false, 1, {}, "", "ok"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    m_dataSets = std::make_unique<TdmDataSets>();
    m_lib = {c.Concede, {}};
    auto l = c.Entrada ? Entrada(c.Dias) : Saida();
    if (!c.Entrada)
      Prazo("100", {{"100", c.Dias}});
    EXPECT_EQ(Valida(*l), c.Visto);
    EXPECT_EQ(m_lib.Codigos(), c.Pedidas);
  }
  // The releases carry their texts: both the refusal and the prompt of right 92.
  m_dataSets = std::make_unique<TdmDataSets>();
  m_lib = {};
  auto l = Entrada(41);
  Valida(*l);
  ASSERT_EQ(m_lib.Pedidas.size(), 1u);
  EXPECT_EQ(m_lib.Pedidas[0], std::string("92:") + k40 + "/" + k40);
  // One granted release does not carry a later failure: 41 days granted, an instalment due today not.
  m_dataSets = std::make_unique<TdmDataSets>();
  m_lib = {{92}, {}};
  l = Entrada(41);
  l->TipoDocumento = TTipoDocumento::tdEntradaTerceiros;
  Prazo("100", {{"100", 0}});
  EXPECT_EQ(Valida(*l), "MSG_WAR Isto pode acarretar em problemas fiscais para sua empresa!; ok")
      << "a supplier's entry does not date-check its instalments";
}

TEST_F(NFValida, TheNFCeLimitAndTheOperationsAgainstTheTotalFallOnTheCent)
{
  struct TCaso {
    const char* Nome;
    const char* Modelo;
    const char* Pessoa;
    const char* Valor;
    const char* Operacoes;  // the cash operation's value
    const char* Visto;
  };
  const TCaso casos[] = {
      {"NFC-e of 200.000,00 for person 0", "65", "0", "200000", "200000", "ok"},
      {"NFC-e of 200.000,01 for person 0", "65", "0", "200000,01", "200000,01", "Valor maior que o permitido para modelo 65!"},
      {"NFC-e of 200.000,01 for a named customer", "65", "20", "200000,01", "200000,01", "ok"},
      {"operations one cent short", "55", "20", "100", "99,99", "Valor das operações não confere com o total do documento!"},
      {"operations less than a cent short", "55", "20", "100", "99,991", "ok"},
      {"operations above the total", "55", "20", "100", "150", "ok"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    m_dataSets = std::make_unique<TdmDataSets>();
    auto l = Logica(TTipoDocumento::tdSaida);
    l->DefineModelo(c.Modelo);
    l->dbedPessoaChange(c.Pessoa);
    l->dbedNomePessoaChange("CLIENTE");
    Item(DS(), 300, "1", c.Valor);
    DS().cdsProdutosNF.Post();
    l->RecalculaTributos();
    l->CalculaTotalNF();
    Operacao(1, 0, c.Operacoes);
    EXPECT_EQ(Valida(*l), c.Visto);
  }
}

TEST_F(NFValida, RefusalsGoOnAndTheAnswerStaysFalse)
{
  // The debts check refuses; later checks still run (a granted release of right 18 among them)
  // and the answer stays false, with no error dialog.
  int debitos = 0;
  auto l = Saida("100", [&debitos](TNFContexto& ctx) {
    ctx.Telas.Debitos = [&debitos](int cliente, bool prazo, const std::string& modelo, Currency total) {
      ++debitos;
      EXPECT_EQ(std::to_string(cliente) + " " + (prazo ? "prazo " : "") + modelo + " " + CurrToStr(total), "20 55 100");
      return false;
    };
  });
  m_lib.Concede = {18};
  DS().cdsNF.FieldByName("VALORDESCONTO").AsCurrency(Currency(200));
  bool r = true;
  EXPECT_EQ(Valida(*l, &r), "recusado");
  EXPECT_FALSE(r);
  EXPECT_EQ(debitos, 1);
  EXPECT_EQ(m_lib.Codigos(), "18");
  // Equal instalments in a row are checked once: 100, 100, 50 ask twice.
  m_dataSets = std::make_unique<TdmDataSets>();
  std::vector<std::string> parcelas;
  auto p = Saida("250", [&parcelas](TNFContexto& ctx) {
    ctx.Telas.ValorParcela = [&parcelas](int cliente, int plano, Currency valor) {
      parcelas.push_back(std::to_string(cliente) + "/" + std::to_string(plano) + "/" + CurrToStr(valor));
      return true;
    };
  });
  Prazo("250", {{"100", 30}, {"100", 60}, {"50", 90}});
  EXPECT_EQ(Valida(*p), "ok");
  EXPECT_EQ(parcelas, (std::vector<std::string>{"20/7/100", "20/7/50"}));
  // A refused instalment stops the run at once: the sum that would fail after it is not reached.
  m_dataSets = std::make_unique<TdmDataSets>();
  auto q = Saida("100", [](TNFContexto& ctx) {
    ctx.Telas.ValorParcela = [](int, int, Currency) { return false; };
  });
  Prazo("100", {{"60", 30}, {"30", 60}});
  EXPECT_EQ(Valida(*q), "recusado");
  // Where cards make receivables, the card part of the term value is no term sale beside the card.
  m_dataSets = std::make_unique<TdmDataSets>();
  Config("FIN_CARTAOGERADUPLICATA = 1");
  auto c = Saida();
  DS().cdsNF.FieldByName("VALORCCREDITO").AsCurrency(Currency(100));
  Prazo("100", {{"100", 30}});
  EXPECT_EQ(Valida(*c), "ok");
}

// The program's releases go through the logged user's special rights with the check's texts.
TEST_F(NFValida, TheProgramReleasesThroughTheUsersSpecialRights)
{
  Run("UPDATE USUARIOS SET PERMITESEMSENHA = 1 WHERE CODIGO = 1");
  Run("INSERT INTO USUARIOS_ESPECIAIS (IDUSUARIOS, IDCONFIGESPECIAL, PERMITE) VALUES (1, 92, 1)");
  quelvar::testing::TScriptedMessages seam;
  seam.AnswerClose();
  TRespondeMensagemSeam respondente{seam};
  TMensagem mensagem(respondente);
  TPermissoesEspeciais permissoes(*m_dm, mensagem, {1, kFuncionario, 1, true});
  TNFContexto ctx = Contexto();
  TNFProgramaTelas programa;
  programa.Permissoes = &permissoes;
  LigaTelasPrograma(ctx, programa);
  ASSERT_TRUE(ctx.Telas.Liberacao);
  EXPECT_TRUE(ctx.Telas.Liberacao(92, "recusa", "pergunta"));
  EXPECT_FALSE(ctx.Telas.Liberacao(49, "Data de parcela inválida!", "Data de parcela inválida!"));
}

// On screen: a new user types an exit sold on term without the requester and presses F12; the
// validation's dialog names the requester, whose field is in front; typing it, F12 passes.
TEST_F(NFValida, F12OnAnExitWithoutTheRequesterShowsTheDialogWithTheFieldInFront)
{
  quelvar::testing::EnsureApplication();
  Config("NF_OBRIGASOLICITANTEAPRAZO = 1");
  auto form = std::make_unique<TfrmNF>(nullptr, Contexto(), TelaContexto());
  form->Logic().TipoDocumento = TTipoDocumento::tdSaida;
  TfrmNFLogic& l = form->Logic();
  TKeyboardWalk walk(*form, Sondas("SELECT COUNT(*) FROM NF"), "invoices/NFValida/requisitante");
  walk.Run({
      {.Do = "", .Focus = "dbedPessoa"},
      {.Do = "<Backspace>20<Tab>", .Png = "01-cliente.png"},
      {.Do = "<F2>", .Focus = "dbedCodigoProduto"},
      {.Do = "300<Enter>", .Focus = "dbedQntProduto"},
      {.Do = "2<Enter>", .Focus = "dbedUndProduto"},
      {.Do = "<Enter>", .Focus = "dbedCodigoProduto", .Png = "02-item.png"},
  });
  ASSERT_EQ(Coluna(DS().cdsProdutosNF, "CODIGOPRODUTO"), "300");
  // The payment is a term operation of the document's value (its page comes with the payments).
  Operacao(4, 1, "200");
  l.Variavel.PRAZO = true;
  walk.Run({
      {.Do = "<F12>", .Focus = "dbedRequisitante", .Page = "pnObservacoes",
       .Message = std::string("WAIT_TEXT Calculando totais e tributos. Aguarde! | ERR_OTHER ") + kDialogo,
       .Row = "0", .Png = "03-sem-requisitante.png"},
  });
  EXPECT_EQ(DS().cdsProdutosNF.RecordCount(), 1) << "the document stays as it was";
  // Validated, the document is recorded and the form starts the next one.
  Run("INSERT INTO PRODUTO_ESTOQUE (ID, IDPRODUTO, IDLOCALESTOQUE, ESTOQUE) VALUES (1, 300, 0, 10)");
  walk.Run({
      {.Do = "JOAO DO ALMOXARIFADO<F12>",
       .Message = "WAIT_TEXT Calculando totais e tributos. Aguarde! | WAIT_TEXT Calculando totais e tributos. "
                  "Aguarde! | INF_OK Documento inserido com sucesso!",
       .Row = "1", .Png = "04-gravado.png"},
  });
  EXPECT_EQ(Le("SELECT REQUISITANTE || '/' || IDPESSOAS FROM NF"), "JOAO DO ALMOXARIFADO/20");
  walk.Run({{.Do = "<Esc>"}});
}

} // namespace
