// The city register's own rules: the state list, the state stored by its abbreviation, the country
// label and the picker hand-over.

#include "registers/uCidadesLogic.h"

#include "registers/tests/uCadastroTestSupport.h"

#include <gtest/gtest.h>

using namespace cadastro_test;

namespace {

class CidadesLogic : public TCadastroBase {
protected:
  std::unique_ptr<TfrmCidadesLogic> Cidades(const std::string& texto = "", TfrmCidadesLogic::TNomePais nomePais = {})
  {
    auto l = std::make_unique<TfrmCidadesLogic>(*m_dm, m_msg, m_rel, kUsuarioTotal, 1, std::move(nomePais));
    l->AbreTela();
    l->Pesquisa(texto);
    return l;
  }
  static std::string Itens(const TfrmCidadesLogic& l)
  {
    std::string out;
    for (const std::string& s : l.cbEstado) out += (out.empty() ? "" : ",") + s;
    return out;
  }
};

TEST_F(CidadesLogic, IncluirCancelaIncluirListsEachStateOnce)
{
  auto l = Cidades();
  l->btnIncluirClick();
  l->imCancelaClick();
  l->btnIncluirClick();
  EXPECT_EQ(Itens(*l), "PARANA,SAO PAULO,SANTA CATARINA");
  EXPECT_EQ(l->cbEstadoIndex, -1); // no state is chosen for a new city
  EXPECT_EQ(l->TextoEstado(), "");
}

TEST_F(CidadesLogic, AlteringACityShowsItsStateFirstAndStoresWhatIsChosen)
{
  struct Case {
    int escolha;          // index chosen in the list before storing; -1 leaves it untouched
    const char* guardado; // ESTADO stored
  };
  const Case cases[] = {{-1, "PR"}, {3, "SC"}, {2, "SP"}};
  for (const Case& c : cases) {
    Run("UPDATE CIDADE SET ESTADO = 'PR' WHERE CIDADE = 'LONDRINA'");
    auto l = Cidades("LONDRINA");
    l->btnAlterarClick();
    // The city's own state first and chosen, then every state.
    EXPECT_EQ(Itens(*l), "PARANA,PARANA,SAO PAULO,SANTA CATARINA");
    EXPECT_EQ(l->TextoEstado(), "PARANA");
    if (c.escolha >= 0) l->cbEstadoIndex = c.escolha;
    l->imGravarClick();
    EXPECT_EQ(Le("SELECT ESTADO FROM CIDADE WHERE CIDADE = 'LONDRINA'"), c.guardado) << c.escolha;
  }
}

TEST_F(CidadesLogic, TheCountryIsStoredAndNamedOnlyForAForeignCode)
{
  auto nome = [](const std::string& codigo) { return codigo == "1058" ? std::string("BRASIL") : std::string(); };
  struct Case {
    int pais;
    const char* codigo;
    const char* rotulo; // the label after the change, starting from "?"
  };
  const Case cases[] = {{1, "1058", "BRASIL"}, {1, "9999", ""}, {0, "1058", "?"}};
  for (const Case& c : cases) {
    auto l = Cidades("SANTOS", nome);
    l->btnAlterarClick();
    l->cbPais = c.pais;
    l->lbPais = "?";
    l->dbeIBGEChange(c.codigo);
    EXPECT_EQ(l->lbPais, c.rotulo) << c.pais << " " << c.codigo;
    l->cdsCad.FieldByName("IBGE").AsString(c.codigo);
    l->imGravarClick();
    EXPECT_EQ(Le("SELECT PAISID || ' ' || IBGE FROM CIDADE WHERE CIDADE = 'SANTOS'"),
              std::to_string(c.pais) + " " + c.codigo);
  }
  // Altering a foreign city shows its country again.
  auto l = Cidades("SANTOS");
  l->btnAlterarClick();
  EXPECT_EQ(l->cbPais, 0);
}

TEST_F(CidadesLogic, APickerHandsTheCityToTheIssuerAndCloses)
{
  struct Case {
    int retorno;
    bool fecha;
    const char* entregue; // "mode:code:name" handed over; "" none
  };
  const std::string santos = Le("SELECT CODIGO FROM CIDADE WHERE CIDADE = 'SANTOS'");
  const Case cases[] = {{1, true, "1:SANTOS"}, {2, true, "2:SANTOS"}, {0, false, ""}};
  for (const Case& c : cases) {
    auto l = Cidades("SANTOS");
    l->RetornoCidade = c.retorno;
    std::string entregue;
    l->OnSeleciona = [&](int r, int codigo, const std::string& cidade) {
      EXPECT_EQ(std::to_string(codigo), santos);
      entregue = std::to_string(r) + ":" + cidade;
    };
    EXPECT_EQ(l->dbgConsultaDblClick(), c.fecha) << c.retorno;
    EXPECT_EQ(entregue, c.entregue) << c.retorno;
    // Outside picker mode the double-click alters the row.
    EXPECT_EQ(l->Tela() == TTelaCadastro::tcCadastro, c.retorno == 0) << c.retorno;
  }
}

} // namespace
