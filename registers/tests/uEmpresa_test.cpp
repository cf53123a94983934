// The company register: a company stored with its partners and logo, its passwords encrypted, the
// income-tax assessment read back whole, person 0 moved to its city, the checks of a store, the mail
// inputs of each opened company and the maker's server tick; on screen its tabs fit the window.

#include "registers/uEmpresa.h"

#include "registers/tests/uCadastroTestSupport.h"

#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace empresa_teste {

using namespace cadastro_test;
using quelvar::testing::EnsureApplication;
using quelvar::testing::TFormDriver;

namespace fs = std::filesystem;

namespace {

const std::string kSaida = std::string(QUELVAR_TEST_OUTPUT) + "/registers/Empresa/";

class Empresa : public TCadastroBase {
protected:
  Empresa()
  {
    Run("INSERT INTO EMPRESA (CODIGO, CNPJ, RAZAOSOCIAL, FANTASIA, CIDADE, EMAIL_SERVIDORMORVANEX) VALUES "
        "(1, '11222333000181', 'MATRIZ LTDA', 'MATRIZ', 1, 1)");
    Run("SET GENERATOR GEN_EMPRESA_ID TO 1");
    Run("INSERT INTO PESSOAS (CODIGO, NOME, CIDADE) VALUES (0, 'CONSUMIDOR', 1)");
    m_logos = m_exe.Dir() + "/Relatorios/Logos/";
    Direitos(kUsuarioTotal, 0, "1, 1, 1, 1, 1, 1");
  }
  std::unique_ptr<TfrmEmpresaLogic> Logic()
  {
    auto l = std::make_unique<TfrmEmpresaLogic>(*m_dm, m_msg, m_rel, kUsuarioTotal, 1);
    l->PastaLogos = m_logos;
    l->CNPJLogada = "11.222.333/0001-81";
    l->AbreTela();
    l->Pesquisa("");
    return l;
  }
  // Fills every input a store requires on the company being edited.
  static void Preenche(TfrmEmpresaLogic& l, const std::string& razao)
  {
    const std::pair<const char*, const char*> campos[] = {
        {"RAZAOSOCIAL", razao.c_str()}, {"FANTASIA", "FILIAL"}, {"CNPJ", "12.345.678/0001-95"},
        {"INSCRICAOESTADUAL", "1234567890"}, {"ENDERECO", "RUA XV"}, {"NUMERORUA", "100"},
        {"BAIRRO", "CENTRO"}, {"CEP", "80000-000"}, {"EMAIL", "Filial@Loja.com.br"}, {"FONE", "4133334444"},
        {"INSCRICAOMUNICIPAL", "998877"}, {"CODIGONATUREZAJURIDICA", "2062"}};
    for (const auto& [c, v] : campos) l.cdsCad.FieldByName(c).AsString(v);
    l.EscolheCidade(3, "SAO PAULO");
    l.Plano = Variant("2");
  }
  // A PNG picture of `largura` pixels written to `arquivo`.
  static void Png(const std::string& arquivo, int largura)
  {
    QImage img(largura, 10, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(QString::fromStdString(arquivo), "PNG"));
  }

  std::string m_logos;
};

TEST_F(Empresa, ACompanyIsStoredWithTwoPartnersALogoAndItsPasswordsEncrypted)
{
  EnsureApplication();
  const std::string png1 = m_exe.Dir() + "/logo1.png", png2 = m_exe.Dir() + "/logo2.png";
  Png(png1, 20);
  Png(png2, 40);
  auto l = Logic();
  l->btnIncluirClick();
  ASSERT_TRUE(l->cdsCad.Active()) << m_msg.Describe();
  EXPECT_EQ(l->cdsCad.FieldByName("TIPOAPURACAOLUCRO").AsString(), "Lucro Presumido");
  EXPECT_EQ(l->cdsCad.FieldByName("CREDITOICMS").AsString(), "N");
  Preenche(*l, "FILIAL SUL LTDA");
  // No person chosen: nothing is added.
  l->AdicionaSocio();
  for (const auto& [codigo, nome, cota] : {std::tuple{"5", "JOAO", "60,5"}, std::tuple{"x", "MARIA", "abc"}}) {
    l->edCodPessoa = codigo;
    l->edPessoa = nome;
    l->edPercentual = cota;
    l->cbResponsavel = std::string(nome) == "JOAO";
    l->AdicionaSocio();
  }
  EXPECT_TRUE(l->edCodPessoa.empty());
  ASSERT_TRUE(l->EscolheLogo(png1));
  // A file that is no PNG picture leaves the logo and the folder as they were.
  std::ofstream(m_exe.Dir() + "/falso.png") << "nao e imagem";
  EXPECT_FALSE(l->EscolheLogo(m_exe.Dir() + "/falso.png"));
  EXPECT_EQ(l->cdsCad.FieldByName("LOGO").AsString().size(), fs::file_size(png1));
  l->edSenhaEmail = "senha-smtp";
  l->edSenhaTransmissao = "senha-anvisa";
  l->edSenhaInventario = "senha-inventario";
  // Another workstation stores a company with a higher code meanwhile: ours is still the one read back.
  Run("INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CIDADE) VALUES (50, 'OUTRO CAIXA', 'OUTRO', 1)");
  m_msg.Shown.clear();
  l->imGravarClick();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro inserido com sucesso!"});
  EXPECT_EQ(l->IDEmpresa, 2);
  EXPECT_EQ(Le("SELECT CNPJ || '|' || CEP || '|' || IM || '|' || ES_NATUREZAJURIDICA || '|' || TIPOAPURACAOLUCRO || '|' || "
               "TABELAPCRFB || '|' || EMAIL || '|' || CIDADE FROM EMPRESA WHERE CODIGO = 2"),
            "12345678000195|80000000|998877|2062|Lucro Presumido|2|filial@loja.com.br|3");
  EXPECT_EQ(Le("SELECT IDEMPRESA || '|' || IDPESSOA || '|' || NOME || '|' || RESPONDERECEITA || '|' || PERCENTUAL "
               "FROM EMPRESASOCIOS ORDER BY ID"),
            "2|5|JOAO|1|60.50,2|0|MARIA|0|0.00");
  // The passwords are not readable in the database, and read back through the secret store.
  const std::string guardadas = Le("SELECT EMAIL_SENHA || DRUG_SENHATRANSMISSAO || DRUG_SENHAINVENTARIO FROM EMPRESA WHERE CODIGO = 2");
  EXPECT_EQ(guardadas.find("senha"), std::string::npos) << guardadas;
  // Person 0 lives in the company's city.
  EXPECT_EQ(Le("SELECT CIDADE FROM PESSOAS WHERE CODIGO = 0"), "3");
  EXPECT_TRUE(fs::exists(m_logos + "11222333000181.png"));
  EXPECT_EQ(fs::file_size(m_logos + "11222333000181.png"), fs::file_size(png1));

  // Opened again: the choice and the passwords read back; a second logo replaces the file.
  l->Pesquisa("FILIAL");
  l->btnAlterarClick();
  EXPECT_EQ(l->cdsCad.FieldByName("TIPOAPURACAOLUCRO").AsString(), "Lucro Presumido");
  EXPECT_EQ(l->edSenhaEmail, "senha-smtp");
  EXPECT_EQ(l->edSenhaInventario, "senha-inventario");
  EXPECT_EQ(l->cdsSocios.RecordCount(), 2);
  std::ofstream(m_logos + "LogoEmpresa.png") << "antigo";
  ASSERT_TRUE(l->EscolheLogo(png2));
  EXPECT_EQ(fs::file_size(m_logos + "11222333000181.png"), fs::file_size(png2));
  EXPECT_FALSE(fs::exists(m_logos + "LogoEmpresa.png"));
  l->RemoveSocio();
  l->imGravarClick();
  EXPECT_EQ(Le("SELECT COUNT(*) FROM EMPRESASOCIOS"), "1");
  EXPECT_EQ(Le("SELECT OCTET_LENGTH(LOGO) FROM EMPRESA WHERE CODIGO = 2"), std::to_string(fs::file_size(png2)));
}

TEST_F(Empresa, APasswordStoredInPlainByAnEarlierVersionIsReadAndEncryptedAtTheNextStore)
{
  Run("UPDATE EMPRESA SET EMAIL_SENHA = 'antiga', INSCRICAOESTADUAL = '1', ENDERECO = 'R', NUMERORUA = '1', BAIRRO = 'B', "
      "CEP = '80000000', EMAIL = 'a@b.com', FONE = '41', TABELAPCRFB = '1' WHERE CODIGO = 1");
  auto l = Logic();
  l->btnAlterarClick();
  EXPECT_EQ(l->edSenhaEmail, "antiga");
  l->imGravarClick();
  const std::string guardada = Le("SELECT EMAIL_SENHA FROM EMPRESA WHERE CODIGO = 1");
  EXPECT_NE(guardada, "antiga");
  EXPECT_EQ(m_dm->Secret().Reveal(guardada), "antiga");
}

TEST_F(Empresa, EachEmptyRequiredInputRefusesTheStoreInOrder)
{
  struct TCaso {
    const char* Campo;
    const char* Mensagem;
  };
  const TCaso casos[] = {{"RAZAOSOCIAL", "O campo NOME é obrigatório!"},   {"EMAIL", "O campo EMAIL é obrigatório!"},
                         {"FONE", "O campo FONE 01 é obrigatório!"},      {"FANTASIA", "O campo APELIDO é obrigatório!"},
                         {"CNPJ", "O campo CPF é obrigatório!"},          {"INSCRICAOESTADUAL", "O campo RG/IE é obrigatório!"},
                         {"ENDERECO", "O campo ENDEREÇO é obrigatório!"}, {"NUMERORUA", "O campo NUMERO é obrigatório!"},
                         {"BAIRRO", "O campo BAIRRO é obrigatório!"},     {"CEP", "O campo CEP é obrigatório!"},
                         {"CIDADE", "O campo CIDADE é obrigatório!"},     {"", "O campo PLANO DE CONTA é obrigatório!"}};
  auto l = Logic();
  l->btnIncluirClick();
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Mensagem);
    Preenche(*l, "FILIAL");
    if (*c.Campo) l->cdsCad.FieldByName(c.Campo).Clear();
    else l->Plano = Variant();
    m_msg.Shown.clear();
    l->Grava();
    EXPECT_EQ(Mensagens(), std::vector<std::string>{std::string("INF_OTHER ") + c.Mensagem});
    EXPECT_EQ(l->ValidaCampos, 0);
  }
  EXPECT_EQ(Le("SELECT COUNT(*) FROM EMPRESA"), "1");
}

TEST_F(Empresa, TheMailInputsFollowTheOpenedCompanyAndTheMakersServerTick)
{
  Run("INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CIDADE, EMAIL_SERVIDORMORVANEX, EMAIL_SENHA) VALUES "
      "(2, 'OUTRA LTDA', 'OUTRA', 1, 0, 'x')");
  auto l = Logic();
  l->btnAlterarClick();  // the first listed: MATRIZ, on the maker's server
  EXPECT_FALSE(l->EmailHabilitado);
  l->imCancelaClick();
  l->Pesquisa("OUTRA");
  l->btnAlterarClick();
  EXPECT_TRUE(l->EmailHabilitado);
  EXPECT_EQ(l->edSenhaEmail, "x");
  l->ServidorFabricante(true);
  EXPECT_FALSE(l->EmailHabilitado);
  EXPECT_TRUE(l->edSenhaEmail.empty());
  EXPECT_EQ(l->cdsCad.FieldByName("EMAIL_HOST").AsString(), "smtp.morvanex.com.br");
  EXPECT_EQ(l->cdsCad.FieldByName("EMAIL_PORTA").AsString(), "587");
  EXPECT_EQ(l->cdsCad.FieldByName("EMAIL_USATSL").AsInteger(), 1);
  l->ServidorFabricante(false);
  EXPECT_TRUE(l->EmailHabilitado);
  EXPECT_EQ(l->cdsCad.FieldByName("EMAIL_HOST").AsString(), "smtp.morvanex.com.br");
}

TEST_F(Empresa, EveryUserMayAddAndNoneDeletes)
{
  auto l = std::make_unique<TfrmEmpresaLogic>(*m_dm, m_msg, m_rel, kUsuarioSemDireitos, 1);
  l->AbreTela();
  EXPECT_TRUE(l->Direitos().Incluir);
  EXPECT_FALSE(l->Direitos().Alterar);
  EXPECT_FALSE(l->Direitos().Deletar);
}

TEST_F(Empresa, TheScreenFitsAndAKeyboardWalkStoresACompany)
{
  EnsureApplication();
  fs::create_directories(kSaida);
  TCadastroTela t;
  t.dm = m_dm.get();
  t.Mensagem = &m_msg;
  t.Relatorio = &m_rel;
  t.Contexto.User = kUsuarioTotal;
  t.Contexto.Empresa = 1;
  TfrmEmpresa form(nullptr, t);
  form.EscolheCidade = [](int& codigo, std::string& nome) {
    codigo = 4;
    nome = "SANTOS";
    return true;
  };
  quelvar::testing::TKeyboardWalk walk(form, Sondas("SELECT RAZAOSOCIAL || '|' || CNPJ || '|' || CIDADE FROM EMPRESA WHERE CODIGO > 1"),
                                       "registers/Empresa/walk");
  walk.Run({
      {.Do = "<F4>", .Focus = "dbedRazao", .Page = "pnCadastro", .Png = "01-dados.png"},
      {.Do = "loja sul<Alt+G>", .Focus = "dbedEmail", .Message = "INF_OTHER O campo EMAIL é obrigatório!", .Row = ""},
      {.Do = "loja@sul.com.br<Alt+G>", .Focus = "dbedFone", .Message = "INF_OTHER O campo FONE 01 é obrigatório!"},
      {.Do = "4133334444<Alt+G>", .Focus = "dbedFantasia", .Message = "INF_OTHER O campo APELIDO é obrigatório!"},
      // A CNPJ pasted with its punctuation; the city through F2 on its name.
      {.Do = "loja<Enter>12.345.678/0001-95<Enter>1234567890<Enter>rua xv<Enter>100<Enter>centro<Enter>80000000<Enter>",
       .Focus = "edCidade"},
      {.Do = "<F2>", .Focus = "edCidade"},
      {.Do = "<Alt+G>", .Focus = "dblcPlano", .Message = "INF_OTHER O campo PLANO DE CONTA é obrigatório!", .Row = "",
       .Png = "02-plano.png"},
      {.Do = "<Down><Down><Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta",
       .Message = "INF_OTHER Registro inserido com sucesso!", .Row = "LOJA SUL|12345678000195|4"},
  });
  EXPECT_EQ(Le("SELECT TABELAPCRFB || '|' || CEP || '|' || EMAIL FROM EMPRESA WHERE CODIGO > 1"), "2|80000000|loja@sul.com.br");
  walk.Run({{.Do = "<F4>", .Focus = "dbedRazao", .Page = "pnCadastro"}});
  for (const char* aba : {"tsContato", "tsFiscal", "tsContador", "tsEmail", "tsFarmacia"}) {
    auto* pc = form.findChild<ui::TPageControl*>("pcCadastro");
    pc->SetActivePage(pc->Page(aba));
    TFormDriver::Process();
    for (const std::string& p : quelvar::testing::ScreenFit(form)) ADD_FAILURE() << aba << ": " << p;
    walk.Picture(std::string(aba) + ".png");
  }
}

} // namespace

}  // namespace empresa_teste
