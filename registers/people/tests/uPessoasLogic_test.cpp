// The people register's rules without a screen: the searches of its panel, the defaults of a new
// person, the ordered checks of a store, the store of the person with its lists in one transaction
// and its photo after the commit, the replication after a store, the refused rows and what each
// picker mode hands to its screen.

#include "registers/people/tests/uPessoasTestSupport.h"

#include "core/lookups/REVuCEP.h"
#include "registers/people/uPessoasDados.h"

#include "platform/testing/net/TestHttpsServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace pessoas_test;
namespace fs = std::filesystem;

namespace {

std::string Codigos(const TfrmPessoasLogic& l)
{
  std::string out;
  const db::ClientDataSet& c = l.cdsPesquisa;
  if (!c.Active()) return "(fechada)";
  for (int r = 1; r <= c.RecordCount(); ++r) out += (out.empty() ? "" : ",") + c.ValueAt(r, "CODIGO").AsString();
  return out;
}

class Pessoas : public TPessoasBase {
protected:
  Pessoas()
  {
    Pessoa(25, "MARIA", "FONE01='4412345678'");
    Pessoa(31, "PEDRO 1234");
    Pessoa(1234, "CARLOS");
    Pessoa(40, "ANA", "CPFCNPJ='00012340000'");
    Pessoa(41, "JOSE", "FONE01='4412345000'");
    Pessoa(42, "BEATRIZ", "CPFNOTA=1");
    Pessoa(43, "LUCAS", "IDVENDEDOR=50");
    Pessoa(50, "VENDEDOR UM", "VENDEDOR=1;CLIENTE=0");
    Pessoa(44, "RUA DAS FLORES PESSOA", "ENDERECO='RUA DAS FLORES';BAIRRO='CENTRO';ULTIMACOMPRA='2026-03-01 10:00'");
    Pessoa(45, "INATIVO", "ATIVO=0");
  }
};

TEST_F(Pessoas, SearchesListExactlyTheirRows)
{
  struct Caso {
    const char* nome;
    int tipo;       // rgTipo
    int pessoas;    // rgPessoas
    const char* texto;
    int cpfNota;    // PESSOA_CPFNOTA
    const char* esperado;
  };
  const Caso casos[] = {
      {"Tudo* com 4: código, nome, apelido e CPF, sem telefone", 0, 0, "1234", 0, "31,40,1234"},
      {"Tudo* com 5: também o telefone", 0, 0, "12345", 0, "25,41"},
      {"Tudo* com 16: só nome e apelido", 0, 0, "RUA DAS FLORES P", 0, "44"},
      {"Código abc: de 0 em diante", 2, 0, "abc", 0, "25,31,40,41,43,44,50,1234"},
      {"Código 25", 2, 0, "25", 0, "25"},
      {"Nome", 1, 0, "MAR", 0, "25"},
      {"CPF/CNPJ", 3, 0, "0001234", 0, "40"},
      {"Cidade", 5, 0, "CURIT", 1, "25,31,40,41,42,43,44,50,1234"},
      {"Vendedor: os clientes do vendedor", 6, 0, "VENDEDOR", 0, "43"},
      {"CPF na Nota lista os consumidores", 0, 6, "", 0, "42"},
      {"Todos esconde o CPF na Nota", 0, 0, "BEATRIZ", 0, ""},
      {"Clientes esconde o CPF na Nota", 0, 1, "BEATRIZ", 0, ""},
      {"com PESSOA_CPFNOTA 1 Todos mostra", 0, 0, "BEATRIZ", 1, "42"},
      {"com PESSOA_CPFNOTA 1 Clientes mostra", 0, 1, "BEATRIZ", 1, "42"},
      {"Vendedores", 0, 5, "", 0, "50"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Configura("PESSOA_CPFNOTA", c.cpfNota);
    auto l = Logic();
    l->AbreTela();
    l->rgTipo = c.tipo;
    l->rgPessoas = c.pessoas;
    l->Pesquisa(c.texto);
    l->cdsPesquisa.SetIndexFieldNames("CODIGO");
    EXPECT_EQ(Codigos(*l), c.esperado);
  }
  EXPECT_EQ(Mensagens(), std::vector<std::string>{});
}

TEST_F(Pessoas, SellerSeesOnlyHisCustomersWhileInvoiceOrPreSaleIsOpen)
{
  Run("UPDATE USUARIOS SET MOSTRAAPENASMEUSCLIENTES = 1 WHERE CODIGO = 1");
  for (bool aberto : {true, false}) {
    auto l = Logic();
    l->NFOuDAVAberto = aberto;
    l->AbreTela();
    l->Pesquisa("");
    l->cdsPesquisa.SetIndexFieldNames("CODIGO");
    EXPECT_EQ(Codigos(*l), aberto ? "43" : "25,31,40,41,43,44,50,1234") << aberto;
  }
}

TEST_F(Pessoas, DetailedSearchIgnoresEmptyFieldsAndFiltersByTheTypedOnes)
{
  struct Caso {
    const char* endereco;
    const char* bairro;
    const char* fone;
    std::optional<TDateTime> data;
    const char* esperado;
  };
  const Caso casos[] = {
      {"", "", "", std::nullopt, "25,31,40,41,43,44,50,1234"},
      {"FLORES", "", "", std::nullopt, "44"},
      {"", "CENT", "", std::nullopt, "44"},
      {"", "", "(44) 1234-5000", std::nullopt, "41"},
      {"", "", "", EncodeDate(2026, 3, 1), "44"},
      {"", "", "", EncodeDate(2026, 3, 2), ""},
      // A quote in a field is a value, never statement text.
      {"' OR 1=1 --", "", "", std::nullopt, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.endereco) + "|" + c.bairro + "|" + c.fone);
    auto l = Logic();
    l->AbreTela();
    l->rgTipoBusca = 1;
    l->edEndereco1 = c.endereco;
    l->edBairro1 = c.bairro;
    l->edTel1 = c.fone;
    l->DataUltimaCompra = c.data;
    l->Pesquisa("");
    l->cdsPesquisa.SetIndexFieldNames("CODIGO");
    EXPECT_EQ(Codigos(*l), c.esperado);
  }
  EXPECT_EQ(Mensagens(), std::vector<std::string>{});
}

TEST_F(Pessoas, ReservedRowsAreRefused)
{
  Pessoa(0, "DIVERSOS");
  Pessoa(1, "EMPRESA");
  Pessoa(2, "RESERVADO");
  Pessoa(3, "ADMINISTRADOR", "APELIDO='admin '");
  struct Caso {
    int codigo;
    const char* mensagem;
  };
  const Caso casos[] = {
      {0, "MSG_WAR Não é permitido alterar essa pessoa.\r\nDiversos é utilizado pelo sistema."},
      {2, "ERR_OTHER Você não pode alterar esse cadastro!!!"},
      {3, "MSG_WAR Não é permitido alterar o Usuário ADMIN!"},
  };
  for (const Caso& c : casos) {
    auto l = Logic();
    l->AbreTela();
    l->rgTipo = 2;
    l->Pesquisa(std::to_string(c.codigo));
    ASSERT_TRUE(l->cdsPesquisa.Locate("CODIGO", {Variant(c.codigo)}));
    m_msg.Shown.clear();
    l->btnAlterarClick();
    EXPECT_EQ(Mensagens(), std::vector<std::string>{c.mensagem}) << c.codigo;
    EXPECT_EQ(l->Tela(), TTelaCadastro::tcConsulta) << c.codigo;
    EXPECT_FALSE(l->cdsCad.Active()) << c.codigo;
  }
  // Rows 0 and 1 stay active even for a user who holds the right; another row is deactivated.
  for (int codigo : {0, 1, 25}) {
    auto l = Logic();
    int pedidos = 0;
    l->VerificaPermissaoEspecial = [&](int direito) {
      EXPECT_EQ(direito, 73);
      ++pedidos;
      return true;
    };
    l->AbreTela();
    l->rgTipo = 2;
    l->Pesquisa(std::to_string(codigo));
    l->AtivaDesativa(0);
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(Le("SELECT ATIVO FROM PESSOAS WHERE CODIGO = " + std::to_string(codigo)), codigo == 25 ? "0" : "1");
  }
  // Without the right nothing changes.
  auto l = Logic();
  l->AbreTela();
  l->rgTipo = 2;
  l->Pesquisa("31");
  l->AtivaDesativa(0);
  EXPECT_EQ(Le("SELECT ATIVO FROM PESSOAS WHERE CODIGO = 31"), "1");
}

// --- New persons ----------------------------------------------------------------------------------

class NovaPessoa : public TPessoasBase {
protected:
  int Cidade() const { return std::stoi(m_cidade); }
};

TEST_F(NovaPessoa, CompanyDefaultsAreStored)
{
  struct Caso {
    const char* nome;
    std::vector<std::pair<const char*, int>> config;
    const char* sql;  // the stored columns
    const char* esperado;
  };
  const Caso casos[] = {
      {"ICMS Isento guarda 2 e 1", {{"PESSOA_CONTRIBUINTEICMS", 2}}, "CONTRIBUINTEICMS || '|' || ISENTO", "2|1"},
      {"ICMS Sim guarda 1 e 0", {{"PESSOA_CONTRIBUINTEICMS", 0}}, "CONTRIBUINTEICMS || '|' || ISENTO", "1|0"},
      {"ICMS Não guarda 0 e 0", {{"PESSOA_CONTRIBUINTEICMS", 1}}, "CONTRIBUINTEICMS || '|' || ISENTO", "0|0"},
      {"Jurídica, feminino e IPI", {{"PESSOA_FISICAJURIDICA", 1}, {"PESSOA_SEXO", 1}, {"PESSOA_CONTRIBUINTEIPI", 1}},
       "PESSOAFISICAJURIDICA || '|' || SEXO || '|' || CONTRIBUINTEIPI", "J|F|0"},
      {"Outro", {{"PESSOA_SEXO", 2}}, "SEXO", "O"},
      // No sex chosen by the company, nor a birth date typed: the person has neither.
      {"Sexo a escolher, sem nascimento", {{"PESSOA_SEXO", 3}},
       "COALESCE(SEXO, '-') || '|' || COALESCE(CAST(DATANASCIMENTO AS VARCHAR(10)), '-')", "-|-"},
      {"Consumidor final sempre Sim", {{"PESSOA_CONSUMIDORFINAL", 0}}, "CONSUMIDORFINAL || '|' || MOSTRAIMPOSTOIBPT", "1|1"},
      {"Limites e carência", {{"FIN_PADRABLOQUEIALIMITE", 1}, {"FIN_PADRAOMSGLIMITE", 1}, {"FIN_DIASBLOQUEIO", 5}},
       "BLOQUEIALIMITE || '|' || MSGLIMITE || '|' || DIASAPOSVENCIDO || '|' || BLOQUEARVENDA", "1|1|5|0"},
      {"Fixos", {}, "PAGACOMISSAO || '|' || ESTADOCIVIL || '|' || USAFIDELIDADE || '|' || ATIVO || '|' || CLIENTE", "1|S|1|1|1"},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    for (const char* col : kColunasConfig) Configura(col, 0);
    Configura("G_PERMITEMESMONOME", 1);
    Configura("PESSOA_CONTRIBUINTEICMS", 1);
    for (auto [col, v] : c.config) Configura(col, v);
    auto l = Logic();
    l->AbreTela();
    l->btnIncluirClick();
    ASSERT_EQ(l->cdsCad.State(), db::TDataSetState::dsInsert);
    Preenche(*l, c.nome, Cidade(), kCPFs[n++]);
    if (l->Juridica()) l->cdsCad.FieldByName("CPFCNPJ").AsString("11222333000181");
    // A taxpayer's registration: "ISENTO" passes in every state.
    if (l->ICMS == TContribuinteICMS::Sim) l->cdsCad.FieldByName("RGIE").AsString("ISENTO");
    m_msg.Shown.clear();
    l->imGravarClick();
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro inserido com sucesso!"});
    EXPECT_EQ(Le(std::string("SELECT ") + c.sql + " FROM PESSOAS WHERE NOME = '" + c.nome + "'"), c.esperado);
  }
}

TEST_F(NovaPessoa, WithoutFinancialRightANewPersonIsStoredBlockedAsShown)
{
  Run("UPDATE USUARIOS SET MOSTRADADOSFINANCEIRO = 0 WHERE CODIGO = 1");
  auto l = Logic();
  l->AbreTela();
  l->btnIncluirClick();
  Preenche(*l, "BLOQUEADO", Cidade());
  l->imGravarClick();
  EXPECT_EQ(Le("SELECT BLOQUEARVENDA FROM PESSOAS WHERE NOME = 'BLOQUEADO'"), "1");
}

TEST_F(NovaPessoa, ChecksRunInOrderAndStopAtTheirField)
{
  struct Caso {
    const char* nome;
    std::function<void(TfrmPessoasLogic&)> muda;
    const char* mensagem;
    const char* controle;
  };
  auto campo = [](const char* c, Variant v) {
    return [c, v](TfrmPessoasLogic& l) { l.cdsCad.FieldByName(c).SetValue(v); };
  };
  const Caso casos[] = {
      {"sem cidade", campo("CIDADE", Variant()), "INF_OTHER O campo CIDADE é obrigatório!", "edCidade"},
      {"sem nome", campo("NOME", ""), "INF_OTHER O campo NOME é obrigatório!", "dbedNome"},
      {"CEP de 7 antes do CPF", [](TfrmPessoasLogic& l) {
         l.cdsCad.FieldByName("CEP").AsString("8001000");
         l.cdsCad.FieldByName("CPFCNPJ").AsString("123");
       }, "INF_OTHER CEP Inválido!!!", "dbedCEP"},
      {"CPF errado", campo("CPFCNPJ", "52998224724"), "ERR_OTHER CPF inválido!", "dbedCPF"},
      {"física com 14", campo("CPFCNPJ", "11222333000181"), "ERR_OTHER CPF inválido!", "dbedCPF"},
      {"jurídica com 11", campo("PESSOAFISICAJURIDICA", "J"), "ERR_OTHER CNPJ inválido!", "dbedCPF"},
      {"sem endereço", campo("ENDERECO", ""), "INF_OTHER O campo ENDEREÇO é obrigatório!", "dbedEndereco"},
      {"sem número", campo("NUMERORUA", ""), "INF_OTHER O campo NUMERO é obrigatório!", "dbedNumero"},
      {"sem bairro", campo("BAIRRO", ""), "INF_OTHER O campo BAIRRO é obrigatório!", "dbedBairro"},
      {"IE inválida com ICMS Sim", [](TfrmPessoasLogic& l) {
         l.dbrgContribuinteClick(TContribuinteICMS::Sim);
         l.cdsCad.FieldByName("RGIE").AsString("123");
       }, "INF_OTHER Ocorreu o seguinte erro: Inscrição estadual inválida!", "dbedRG"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto l = Logic();
    l->AbreTela();
    l->btnIncluirClick();
    Preenche(*l, std::string("CHECA ") + c.nome, Cidade());
    c.muda(*l);
    m_msg.Shown.clear();
    l->imGravarClick();
    EXPECT_EQ(Mensagens(), std::vector<std::string>{c.mensagem});
    EXPECT_EQ(l->UltimaFalha().Controle, c.controle);
    EXPECT_EQ(l->UltimaFalha().Aba, "tsBasicos");
    EXPECT_EQ(l->ValidaCampos, 0);
    EXPECT_EQ(l->cdsCad.State(), db::TDataSetState::dsInsert);
    EXPECT_EQ(l->Tela(), TTelaCadastro::tcCadastro);
  }
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PESSOAS"), "0");
}

TEST_F(NovaPessoa, DocumentsOfZerosFollowTheCompanySetting)
{
  struct Caso {
    const char* tipo;
    const char* doc;
    const char* setting;
    int valor;
    const char* mensagem;  // "" stored
  };
  const Caso casos[] = {
      {"F", "00000000000", "PESSOA_OBRIGACPF", 0, ""},
      {"F", "00000000000", "PESSOA_OBRIGACPF", 1, "ERR_OTHER CPF inválido!"},
      {"J", "00000000000000", "PESSOA_OBRIGACNPJ", 0, ""},
      {"J", "00000000000000", "PESSOA_OBRIGACNPJ", 1, "ERR_OTHER CNPJ inválido!"},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + c.setting + std::to_string(c.valor));
    Configura(c.setting, c.valor);
    auto l = Logic();
    l->AbreTela();
    l->btnIncluirClick();
    Preenche(*l, "ZEROS " + std::to_string(++n), Cidade());
    l->cdsCad.FieldByName("PESSOAFISICAJURIDICA").AsString(c.tipo);
    l->cdsCad.FieldByName("CPFCNPJ").AsString(c.doc);
    m_msg.Shown.clear();
    l->imGravarClick();
    const std::vector<std::string> esperado{*c.mensagem ? c.mensagem : "INF_OTHER Registro inserido com sucesso!"};
    EXPECT_EQ(Mensagens(), esperado);
    Configura(c.setting, 0);
  }
}

TEST_F(NovaPessoa, RemovedClassificationIsStoredEmpty)
{
  Run("INSERT INTO CLASSIFICACAO (ID, DESCRICAO) VALUES (7, 'VIP')");
  Pessoa(60, "CLASSIFICADO", "CLASSIFICACAO=7;CEP='80010000';ENDERECO='RUA';NUMERORUA='1';BAIRRO='B';CPFCNPJ='52998224725'");
  auto l = Logic();
  l->AbreTela();
  l->rgTipo = 2;
  l->Pesquisa("60");
  l->btnAlterarClick();
  ASSERT_EQ(l->cdsCad.State(), db::TDataSetState::dsEdit);
  EXPECT_EQ(l->dblcClassificacao.AsInteger(), 7);
  l->dblcClassificacao = Variant();
  l->imGravarClick();
  EXPECT_EQ(Le("SELECT COALESCE(CLASSIFICACAO, -1) FROM PESSOAS WHERE CODIGO = 60"), "-1");
}

// The phone of zeros that the consumer identification stores for a consumer without one is no phone:
// the altered person shows it empty and is stored without it; a real phone is kept.
TEST_F(NovaPessoa, APhoneOfZerosIsNoPhone)
{
  const std::pair<const char*, const char*> casos[] = {
      {"'0000000000'", "-"}, {"'00'", "-"}, {"'4133334444'", "4133334444"}, {"'4100000000'", "4100000000"},
      {"NULL", "-"},
  };
  int codigo = 60;
  for (const auto& [fone, esperado] : casos) {
    SCOPED_TRACE(fone);
    ++codigo;
    Pessoa(codigo, "FONE " + std::to_string(codigo),
           std::string("FONE01=") + fone + ";CEP='80010000';ENDERECO='RUA';NUMERORUA='1';BAIRRO='B';CPFCNPJ='" +
               kCPFs[codigo - 61] + "'");
    auto l = Logic();
    l->AbreTela();
    l->rgTipo = 2;
    l->Pesquisa(std::to_string(codigo));
    l->btnAlterarClick();
    ASSERT_EQ(l->cdsCad.State(), db::TDataSetState::dsEdit);
    EXPECT_EQ(l->cdsCad.FieldByName("FONE01").IsNull() ? "-" : l->cdsCad.FieldByName("FONE01").AsString(), esperado);
    l->imGravarClick();
    EXPECT_EQ(Le("SELECT COALESCE(FONE01, '-') FROM PESSOAS WHERE CODIGO = " + std::to_string(codigo)), esperado);
  }
}

TEST_F(NovaPessoa, FailedStoreAtTheBonusRowsLeavesNoPersonPlanOrPhoto)
{
  Run("CREATE EXCEPTION E_BONUS 'bonus recusado'");
  Run("CREATE TRIGGER PESSOAMETA_FALHA FOR PESSOAMETA BEFORE INSERT AS BEGIN EXCEPTION E_BONUS; END");
  const std::string foto = m_exe.Dir() + "/foto.png";
  std::ofstream(foto) << "png";
  auto l = Logic();
  l->AbreTela();
  l->btnIncluirClick();
  Preenche(*l, "COM BONUS", Cidade());
  l->cbFuncionario = true;
  ASSERT_TRUE(l->AdicionaPlano(Variant(5), "30/60"));
  ASSERT_FALSE(l->AdicionaPlano(Variant(5), "30/60"));
  ASSERT_TRUE(l->AdicionaBonus(Currency(100), Currency(200), Currency(5)));
  ASSERT_FALSE(l->AdicionaBonus(Currency(100), Currency(0), Currency(5)));
  l->EscolheFoto(foto);
  EXPECT_EQ(l->varPathFOTOSTR, l->PastaFotos);
  m_msg.Shown.clear();
  l->imGravarClick();
  ASSERT_EQ(m_msg.Shown.size(), 1u);
  EXPECT_EQ(m_msg.Shown[0].Mensagem, "Não foi possível enviar a solicitação!");
  EXPECT_NE(m_msg.Shown[0].Detalhes.find("bonus recusado"), std::string::npos);
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PESSOAS"), "0");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PESSOAPLANOVENDA"), "0");
  EXPECT_TRUE(!fs::exists(l->PastaFotos) || fs::is_empty(l->PastaFotos));
  // What was typed stays for another try, which stores it all once the ranges are accepted.
  EXPECT_EQ(l->cdsCad.FieldByName("NOME").AsString(), "COM BONUS");
  EXPECT_EQ(l->cdsPlano.RecordCount(), 1);
  Run("DROP TRIGGER PESSOAMETA_FALHA");
  int sorteios = 0;
  fs::create_directories(l->PastaFotos);
  std::ofstream(l->PastaFotos + "7.png") << "outra";
  l->SorteiaNumeroFoto = [&] { return ++sorteios == 1 ? 7 : 8; };
  m_msg.Shown.clear();
  l->imGravarClick();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro inserido com sucesso!"});
  const std::string codigo = Le("SELECT CODIGO FROM PESSOAS WHERE NOME = 'COM BONUS'");
  EXPECT_EQ(Le("SELECT IDPESSOA || ':' || IDPLANO FROM PESSOAPLANOVENDA"), codigo + ":5");
  EXPECT_EQ(Le("SELECT IDPESSOA || ':' || VALORINICIAL FROM PESSOAMETA"), codigo + ":100.00");
  EXPECT_EQ(Le("SELECT FOTO FROM PESSOAS WHERE NOME = 'COM BONUS'"), l->PastaFotos + "8.png");
  std::ifstream antiga(l->PastaFotos + "7.png");
  std::string conteudo;
  antiga >> conteudo;
  EXPECT_EQ(conteudo, "outra");
  EXPECT_TRUE(fs::exists(l->PastaFotos + "8.png"));
}

TEST_F(NovaPessoa, TwoConnectionsInsertingGetTheirOwnCodes)
{
  TdmConnectionSetup s;
  s.Mensagem = &m_msg;
  TdmConnection outra(std::move(s));
  outra.ConectaBanco(0);
  outra.AbreConexao();
  TdmCadastros cadastrosOutra(outra);
  auto a = Logic();
  TfrmPessoasLogic b(outra, cadastrosOutra, m_msg, m_rel, kUsuarioTotal, 1, &Config, nullptr);
  for (TfrmPessoasLogic* l : {a.get(), &b}) {
    l->AbreTela();
    l->btnIncluirClick();
  }
  Preenche(*a, "PRIMEIRO", Cidade(), kCPFs[0]);
  Preenche(b, "SEGUNDO", Cidade(), kCPFs[1]);
  b.imGravarClick();
  a->imGravarClick();
  EXPECT_EQ(Le("SELECT CODIGO FROM PESSOAS WHERE NOME = 'PRIMEIRO'"), std::to_string(a->cdsCad.FieldByName("CODIGO").AsInteger()));
  EXPECT_EQ(Le("SELECT CODIGO FROM PESSOAS WHERE NOME = 'SEGUNDO'"), std::to_string(b.cdsCad.FieldByName("CODIGO").AsInteger()));
  EXPECT_EQ(Le("SELECT COUNT(DISTINCT CODIGO) FROM PESSOAS"), "2");
}

TEST_F(NovaPessoa, FailingReplicationIsShownAndThePersonKept)
{
  auto l = Logic();
  std::vector<std::pair<int, int>> replicados;
  l->ReplicaCadastroBancos = [&](int pessoa, int produto) {
    replicados.emplace_back(pessoa, produto);
    throw Exception("base 2 fora do ar");
  };
  l->AbreTela();
  l->btnIncluirClick();
  Preenche(*l, "REPLICADA", Cidade());
  m_msg.Shown.clear();
  l->imGravarClick();
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{"INF_OTHER Registro inserido com sucesso!",
                                                   "MSG_WAR Erro ao sincronizar banco de dados!"}));
  EXPECT_EQ(m_msg.Shown.back().Detalhes, "base 2 fora do ar");
  const std::string codigo = Le("SELECT CODIGO FROM PESSOAS WHERE NOME = 'REPLICADA'");
  ASSERT_EQ(replicados.size(), 1u);
  EXPECT_EQ(std::to_string(replicados[0].first) + ":" + std::to_string(replicados[0].second), codigo + ":0");
  // The list is not searched by the new name after a failed replication.
  EXPECT_EQ(l->FiltroAposGravar, "");

  l->ReplicaCadastroBancos = [](int, int) {};
  l->btnIncluirClick();
  Preenche(*l, "OUTRA", Cidade(), kCPFs[2]);
  l->imGravarClick();
  EXPECT_EQ(l->FiltroAposGravar, "OUTRA");
}

TEST_F(NovaPessoa, CepLookupFillsTheAddressAndSaysWhatItCannot)
{
  quelvar::testing::TTestHttpsServer servidor(quelvar::testing::TTestHttpsServer::TOptions{.Tls = false});
  for (const TREVuCEPServico& s : ServicosCEP()) m_dm->REVuCEP1.SetHost(s.Nome, servidor.Url(""));
  m_dm->REVuCEP1.SetWebService(TREVuCEPWebService::wsViaCep);
  m_dm->REVuCEP1.TimeOut = 5000;
  struct Caso {
    const char* nome;
    quelvar::testing::TScriptedReply resposta;
    const char* mensagem;  // the message shown, "" none
    const char* endereco;  // ENDERECO|BAIRRO|CIDADE afterwards
  };
  const std::string cidade = m_cidade;
  const Caso casos[] = {
      {"endereço com IBGE", {200, R"({"cep":"80010-000","logradouro":"Rua XV","bairro":"Centro","localidade":"Curitiba","uf":"PR","ibge":"4106902"})",
                             "application/json"}, "", "RUA XV|CENTRO|C"},
      {"sem IBGE: nada muda", {200, R"({"cep":"80010-000","logradouro":"Rua XV","bairro":"Centro","localidade":"Curitiba","uf":"PR","ibge":""})",
                               "application/json"}, "INF_OTHER Não encontrado endereço para este CEP", "||"},
      {"serviço fora do ar: dito", {500, "erro", "text/plain"}, "ERR_OTHER *", "||"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    servidor.Script(c.resposta);
    auto l = Logic();
    l->AbreTela();
    l->btnIncluirClick();
    l->cdsCad.FieldByName("CEP").AsString("80010000");
    m_msg.Shown.clear();
    l->BuscarCEP();
    const std::vector<std::string> m = Mensagens();
    if (std::string(c.mensagem) == "ERR_OTHER *") {
      ASSERT_EQ(m.size(), 1u);
      EXPECT_EQ(m[0].rfind("ERR_OTHER ", 0), 0u) << m[0];
    } else {
      EXPECT_EQ(m, *c.mensagem ? std::vector<std::string>{c.mensagem} : std::vector<std::string>{});
    }
    auto txt = [&](const char* f) { return l->cdsCad.FieldByName(f).IsNull() ? std::string() : l->cdsCad.FieldByName(f).AsString(); };
    std::string esperado = c.endereco;
    if (esperado.back() == 'C') esperado = esperado.substr(0, esperado.size() - 1) + cidade;
    EXPECT_EQ(txt("ENDERECO") + "|" + txt("BAIRRO") + "|" + txt("CIDADE"), esperado);
  }
}

TEST_F(NovaPessoa, ReceitaFederalRecordFillsACompanyAndAsksBeforeChangingAStoredOne)
{
  TCadPessoasReceitaFederal r;
  r.CPFCNPJ = "11.222.333/0001-81";
  r.RazaoSocial = "EMPRESA EXEMPLO LTDA";
  r.Fantasia = "EXEMPLO";
  r.Endereco = "RUA DAS INDUSTRIAS";
  r.Numero = "100";
  r.Bairro = "CIC";
  r.Cep = "81.000-000";
  r.Telefone = "(41) 3333-4444";
  r.Abertura = "01/02/2003";
  // The CEP of the record gives the city.
  quelvar::testing::TTestHttpsServer servidor(quelvar::testing::TTestHttpsServer::TOptions{.Tls = false});
  for (const TREVuCEPServico& s : ServicosCEP()) m_dm->REVuCEP1.SetHost(s.Nome, servidor.Url(""));
  m_dm->REVuCEP1.SetWebService(TREVuCEPWebService::wsViaCep);
  servidor.SetDefaultReply({200, R"({"cep":"81000-000","localidade":"Curitiba","uf":"PR","ibge":"4106902"})", "application/json"});
  int consultas = 0;
  auto consulta = [&] {
    ++consultas;
    ListaCadPessoasReceitaFederal().push_back(r);
  };
  // A new company: no question, the record copied with digits only.
  auto l = Logic();
  l->AbreTela();
  l->btnIncluirClick();
  l->cdsCad.FieldByName("PESSOAFISICAJURIDICA").AsString("J");
  m_msg.Shown.clear();
  l->BaixarReceita(consulta);
  EXPECT_EQ(Mensagens(), std::vector<std::string>{});
  EXPECT_EQ(l->cdsCad.FieldByName("CPFCNPJ").AsString() + "|" + l->cdsCad.FieldByName("NOME").AsString() + "|" +
                l->cdsCad.FieldByName("CEP").AsString() + "|" + l->cdsCad.FieldByName("FONE01").AsString() + "|" +
                (l->dtNascimento ? DateToStr(*l->dtNascimento) : "-"),
            "11222333000181|EMPRESA EXEMPLO LTDA|81000000|4133334444|01/02/2003");
  EXPECT_EQ(l->cdsCad.FieldByName("CIDADE").AsString(), m_cidade);
  EXPECT_EQ(servidor.Received().size(), 1u);
  // A physical person asks nothing of the service.
  l->cdsCad.FieldByName("PESSOAFISICAJURIDICA").AsString("F");
  l->BaixarReceita(consulta);
  EXPECT_EQ(consultas, 1);
  // A stored company asks first; No changes nothing.
  Pessoa(80, "ANTIGA", "PESSOAFISICAJURIDICA='J';CPFCNPJ='11222333000181'");
  auto a = Logic();
  a->AbreTela();
  a->rgTipo = 2;
  a->Pesquisa("80");
  a->btnAlterarClick();
  ASSERT_EQ(a->cdsCad.State(), db::TDataSetState::dsEdit);
  m_msg.Respostas = {MsgNao};
  m_msg.Shown.clear();
  a->BaixarReceita(consulta);
  EXPECT_EQ(Mensagens(), std::vector<std::string>{
                             "CONF_OTHER Deseja atualizar o cadastro através das informações da Receita Federal?"});
  EXPECT_EQ(a->cdsCad.FieldByName("NOME").AsString(), "ANTIGA");
  EXPECT_EQ(consultas, 1);
}

// --- Picker modes -----------------------------------------------------------------------------------

std::string Escritas(const TSelecaoPessoa& s)
{
  std::string out = s.Formulario + (s.ResultadoOk ? " OK" : "");
  for (const TEscrita& e : s.Escritas) {
    static const char* tipos[] = {"T", "C", "F", "F?", "I", "II", "SI", "V", "M", "MET"};
    out += " " + std::string(tipos[static_cast<int>(e.Tipo)]) + ":" + e.Destino + "=" + (e.Valor.IsNull() ? "null" : e.Valor.AsString());
  }
  return out;
}

TEST_F(Pessoas, PickerModesHandThePersonToTheirReceiver)
{
  Pessoa(70, "RECEBIDO", "CPFCNPJ='52998224725';CEP='80010000';FONE01='41999990000';ENDERECO='RUA A';NUMERORUA='5';"
                         "BAIRRO='CENTRO';EMAIL='a@b.com';IDREPRESENTANTE=9");
  using R = TRetornoPessoa;
  using T = TTipoBuscaPessoa;
  struct Caso {
    R modo;
    T tipo;
    std::string esperado;
  };
  const std::string c = m_cidade;
  const Caso casos[] = {
      {R::trcUsuarios, T::tbpNenhum, "frmUsuarios T:dbedPessoa=70 T:edPessoa=RECEBIDO"},
      {R::trcCadDuplicata, T::tbpNenhum, "frmDuplicatas T:edCodPessoa=70 T:edPessoa=RECEBIDO F:edValorDocumento=null"},
      {R::trcCliForn, T::tbpCliente, "frmNF OK T:dbedPessoa=70 F?:dbedNomePessoa=null"},
      {R::trcConsultaDAV, T::tbpVendedor, "frmConsultaDAV T:edVendedor=70 F:edVendedorNome=null"},
      {R::trcConsultaDAV, T::tbpNenhum, "frmConsultaDAV T:edCodPessoa=70 F:edPessoa=null"},
      {R::trcPDVNovo, T::tbpNenhum,
       "frmPDV C:cdsNF.IDPESSOAS=70 C:cdsNF.NOMEPESSOA=RECEBIDO C:cdsNF.CNPJDIGITADO=52998224725 "
       "T:lbCliente=Cliente: RECEBIDO T:lbCpf=CPF/CNPJ: 52998224725 C:cdsNF.IDVENDEDOR=0 C:cdsNF.IDREPRESENTANTE=9"},
      {R::trcPAFPDV, T::tbpNenhum,
       "frmPAFPDV C:dmPAF.cdsNF.IDPESSOAS=70 C:dmPAF.cdsNF.NOMEPESSOA=RECEBIDO C:dmPAF.cdsNF.CNPJDIGITADO=52998224725 "
       "T:lbCliente=Cliente: RECEBIDO T:lbCpf=CPF/CNPJ: 52998224725 C:dmPAF.cdsNF.IDREPRESENTANTE=9"},
      {R::trcNFRetirada, T::tbpCliente,
       "frmNF T:edCPFCNPJRetirada=52998224725 T:edRuaRetirada=RUA A T:edNumeroRetirada=5 T:edCEPRetirada=80010000 "
       "T:edTelefoneRetirada=41999990000 T:edBairroRetirada=CENTRO T:dbedCidadeRetirada=" + c +
           " T:edCidadeRetirada=CURITIBA"},
      {R::trcPix, T::tbpNenhum, "frmPix T:edPessoa=RECEBIDO C:PixPagadorCodigo=70 C:PixPagadorNome=RECEBIDO"},
      {R::trcCTETomador, T::tbpNenhum, "frmEmissorCTE C:cdsCTE.IDTOMADOR=70 T:edTomador=RECEBIDO F:btnDestinatario=null"},
      {R::trcEmail, T::tbpNenhum, "frmEmail T:edEmail=a@b.com F:addEmail=null"},
      {R::trcComanda, T::tbpNenhum, "frmComandaItens T:edPesquisaProduto=70 MET:Seleciona=null T:edPesquisaProduto="},
      {R::trcFechaFidelidade, T::tbpNenhum,
       "frmFaturaFidelidade T:edVendedor=70 T:edNomeVendedor=RECEBIDO F:BitBtn1=null MET:CalculaFidelidade=null"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(static_cast<int>(k.modo));
    auto l = Logic();
    l->TipoRetorno = k.modo;
    l->TipoBuscaPessoa = k.tipo;
    std::vector<TSelecaoPessoa> recebidas;
    l->OnSeleciona = [&](const TSelecaoPessoa& s) { recebidas.push_back(s); };
    l->AbreTela();
    EXPECT_TRUE(l->ModoSelecao());
    l->rgTipo = 2;
    l->rgPessoas = 0;
    l->Pesquisa("70");
    EXPECT_TRUE(l->dbgConsultaDblClick());
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(Escritas(recebidas[0]), k.esperado);
  }
  // An empty list picks nothing; the plain register has no pick.
  auto l = Logic();
  l->TipoRetorno = R::trcUsuarios;
  int n = 0;
  l->OnSeleciona = [&](const TSelecaoPessoa&) { ++n; };
  l->AbreTela();
  l->Pesquisa("NINGUEM");
  EXPECT_FALSE(l->Seleciona());
  EXPECT_EQ(n, 0);
  // A preset person type chooses the list's filter.
  l->TipoBuscaPessoa = T::tbpRepresentante;
  l->AbreTela();
  EXPECT_EQ(l->rgPessoas, 7);
}

} // namespace
