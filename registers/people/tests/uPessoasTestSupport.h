#pragma once
// What the people register's tests share: the register base with rights in register 3, the
// company's settings row in memory, a few persons in a city, and the logic built on them.

#include "registers/people/uPessoasLogic.h"

#include "registers/tests/uCadastroTestSupport.h"

#include <memory>
#include <string>

namespace pessoas_test {

using namespace cadastro_test;

inline constexpr int kPessoas = 3;

class TPessoasBase : public TCadastroBase {
protected:
  TPessoasBase()
  {
    Direitos(kUsuarioTotal, kPessoas, "1, 1, 1, 1, 1, 1");
    Run("UPDATE USUARIOS SET IDPESSOA = 50 WHERE CODIGO = 1");
    m_cidade = Le("SELECT CODIGO FROM CIDADE WHERE CIDADE = 'CURITIBA'");
    Run("INSERT INTO PLANOVENDA (ID, DESCRICAO) VALUES (5, '30/60')");
    std::vector<db::TFieldDef> defs;
    for (const char* c : kColunasConfig) defs.push_back({c, db::TFieldType::ftInteger});
    Config.CreateDataSet(defs);
    Config.Append();
    for (int i = 0; i < Config.FieldCount(); ++i) Config.Fields(i).AsInteger(0);
    Config.FieldByName("G_PERMITEMESMONOME").AsInteger(1);
    // New persons start as non-taxpayers of ICMS unless a test says otherwise.
    Config.FieldByName("PESSOA_CONTRIBUINTEICMS").AsInteger(1);
    Config.Post();
    m_cadastros = std::make_unique<TdmCadastros>(*m_dm);
  }

  // Sets company setting `coluna`.
  void Configura(const std::string& coluna, int valor)
  {
    Config.Edit();
    Config.FieldByName(coluna).AsInteger(valor);
    Config.Post();
  }

  // A stored person of code `codigo` in Curitiba, without a document, with further "COLUMN=value"
  // pairs (SQL values) separated by ";" that replace or add to those.
  void Pessoa(int codigo, const std::string& nome, const std::string& extras = {})
  {
    std::vector<std::pair<std::string, std::string>> cols{{"CODIGO", std::to_string(codigo)}, {"NOME", "'" + nome + "'"},
                                                          {"APELIDO", "'" + nome + "'"}, {"CIDADE", m_cidade},
                                                          {"CPFCNPJ", "'00000000000'"}, {"CLIENTE", "1"}};
    for (size_t i = 0; i < extras.size();) {
      size_t j = extras.find(';', i);
      if (j == std::string::npos) j = extras.size();
      const std::string par = extras.substr(i, j - i);
      const size_t eq = par.find('=');
      bool trocou = false;
      for (auto& [c, v] : cols)
        if (c == par.substr(0, eq)) v = par.substr(eq + 1), trocou = true;
      if (!trocou) cols.emplace_back(par.substr(0, eq), par.substr(eq + 1));
      i = j + 1;
    }
    std::string nomes, valores;
    for (const auto& [c, v] : cols) {
      nomes += (nomes.empty() ? "" : ", ") + c;
      valores += (valores.empty() ? "" : ", ") + v;
    }
    Run("INSERT INTO PESSOAS (" + nomes + ") VALUES (" + valores + ")");
  }

  std::unique_ptr<TfrmPessoasLogic> Logic(TdmConnection* dm = nullptr)
  {
    auto l = std::make_unique<TfrmPessoasLogic>(dm ? *dm : *m_dm, *m_cadastros, m_msg, m_rel, kUsuarioTotal, 1, &Config,
                                                &m_dm->REVuCEP1);
    l->PastaFotos = m_exe.Dir() + "/Relatorios/Pessoas/";
    return l;
  }

  // Fills what a new person needs to pass the checks: name, a valid CPF, CEP, address, city.
  static void Preenche(TfrmPessoasLogic& l, const std::string& nome, int cidade, const std::string& cpf = "52998224725")
  {
    auto& c = l.cdsCad;
    c.FieldByName("NOME").AsString(nome);
    c.FieldByName("CPFCNPJ").AsString(cpf);
    c.FieldByName("CEP").AsString("80010000");
    c.FieldByName("ENDERECO").AsString("RUA XV");
    c.FieldByName("NUMERORUA").AsString("10");
    c.FieldByName("BAIRRO").AsString("CENTRO");
    c.FieldByName("CIDADE").AsInteger(cidade);
  }

  // Valid CPFs, one per person a test stores.
  static constexpr const char* kCPFs[] = {"11144477735", "12345678909", "39053344705", "98765432100",
                                          "24681357928", "13579246828", "86420975310", "12312312387",
                                          "32132132178", "45645645600", "65465465409"};

  static constexpr const char* kColunasConfig[] = {
      "PESSOA_FISICAJURIDICA", "PESSOA_CONTRIBUINTEICMS", "PESSOA_CONTRIBUINTEIPI", "PESSOA_SEXO",
      "PESSOA_CONSUMIDORFINAL", "FIN_PADRABLOQUEIALIMITE", "FIN_PADRAOLIMITESENHA", "FIN_PADRAOMSGLIMITE",
      "FIN_PADRAOBLOQUEIODEBITO", "FIN_PADRADEBITOSENHA", "FIN_PADRAMSGDEBITO", "FIN_DIASBLOQUEIO",
      "CLI_PADRAOIMPORTABARRAS", "CLI_PADRAOIMPORTADESCRICAO", "PESSOA_MOSTRAULTIMAVENDA", "FID_FIDELIDADEPADRAO",
      "CLI_PRECADASTRO", "PESSOA_OBRIGACPF", "PESSOA_OBRIGACNPJ", "G_PERMITEMESMONOME", "CLI_UTILIZA_FOTO",
      "CLI_UTILIZA_FOTO_OBRIGA", "PESSOA_ORDERDESC", "PESSOA_QUANTIDADE_PESQUISA", "PESSOA_CPFNOTA",
      "CLI_BUSCAAVANCADA", "CLI_DELAYBUSCA"};

  db::ClientDataSet Config;
  std::unique_ptr<TdmCadastros> m_cadastros;
  std::string m_cidade;
};

} // namespace pessoas_test
