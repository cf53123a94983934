// The bank and PIX key searches without a screen: which keys each screen is offered (active ones
// for the sale screens, every key of the company for the stand-alone charge, never another
// company's), what a choice writes into the charge record and the sale's bank, and that a search
// closed without a choice writes nothing.

#include "registers/search/uBuscasFinanceiro.h"

#include "registers/search/tests/uBuscasTestSupport.h"

#include <sstream>

using namespace buscas_test;
using R = TTipoRetorno;
using T = TTipoBusca;

namespace {

class BuscasFinanceiro : public TBuscasBase {
protected:
  BuscasFinanceiro() { ContasPix(); }

  // A search of `busca` for `retorno` by company `empresa`, opened and searched for `texto`.
  std::unique_ptr<TfrmBuscasLogic> Abre(TTipoBusca busca, TTipoRetorno retorno, const std::string& texto, int empresa = 1)
  {
    auto l = std::make_unique<TfrmBuscasLogic>(*m_dm, m_msg, &Config, empresa, 1);
    l->TipoBusca = busca;
    l->TipoRetorno = retorno;
    l->OnSeleciona = [this](const TSelecaoBusca& s) { Recebidos.push_back(s); };
    l->AbreTela(Now());
    l->SetTexto(texto);
    l->Pesquisa();
    return l;
  }
  // Chooses the row whose `coluna` is `valor`; false when it is not listed.
  static bool Escolhe(TfrmBuscasLogic& l, const std::string& coluna, const std::string& valor)
  {
    for (int r = 1; r <= l.cdsConsulta.RecordCount(); ++r)
      if (l.cdsConsulta.ValueAt(r, coluna).AsString() == valor) {
        l.cdsConsulta.SetRecNo(r);
        l.Seleciona();
        return true;
      }
    return false;
  }
};

TEST_F(BuscasFinanceiro, SaleScreensAreOfferedActiveKeysTheChargeFormEveryKeyAndOnlyTheCompanysOwn)
{
  struct {
    R Retorno;
    const char* Texto;
    int Empresa;
    const char* Listados;  // ID of the keys listed
    const char* Ativos;    // their "Ativo" column
  } casos[] = {
      {R::trPixNF, "", 1, "10,11", "Sim,Sim"},
      {R::trPix, "", 1, "10,11,12", "Sim,Sim,Não"},
      // By the bank's name or part of the key.
      {R::trPix, "mercado", 1, "12", "Não"},
      {R::trPixNF, "mercado", 1, "", ""},
      {R::trPixNF, "@MERCADINHO", 1, "10", "Sim"},
      {R::trPixNF, "SICREDI", 1, "11", "Sim"},
      // The other company sees its own key only, the first company's key text notwithstanding.
      {R::trPixNF, "", 2, "13", "Sim"},
      {R::trPix, "LOJA@", 2, "", ""},
      // Another return kind lists as the sale screens do not: every key of the company.
      {R::trNOTAFISCAL, "", 1, "10,11,12", "Sim,Sim,Não"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(NomeTipoRetorno(c.Retorno)) + " '" + c.Texto + "' empresa " + std::to_string(c.Empresa));
    auto l = Abre(T::tbChavePix, c.Retorno, c.Texto, c.Empresa);
    l->cdsConsulta.SetIndexFieldNames("ID");
    EXPECT_EQ(Lista(*l, "ID"), c.Listados);
    EXPECT_EQ(Lista(*l, "ATIVO"), c.Ativos);
    EXPECT_EQ(l->Caption, "Selecione a Chave PIX");
  }
  EXPECT_EQ(Mensagens(), std::vector<std::string>{});
}

TEST_F(BuscasFinanceiro, ListsShowTheKeyBankAndCompanyAndKeepTheChargesColumnsOutOfSight)
{
  auto l = Abre(T::tbChavePix, R::trPixNF, "");
  std::vector<std::string> ocultas, listadas;
  for (const TColunaBusca& c : l->Colunas())
    if (!c.Visivel) ocultas.push_back(c.Campo);
  for (const auto& d : l->cdsConsulta.FieldDefs()) listadas.push_back(d.Name);
  EXPECT_EQ(ocultas, (std::vector<std::string>{"ID", "IDBANCO", "ATIVOPIX", "NOMERECEBEDOR", "CIDADERECEBEDOR",
                                               "CEPRECEBEDOR", "UFRECEBEDOR", "DURACAOPIX"}));
  EXPECT_EQ(listadas, (std::vector<std::string>{"CHAVEPIX", "BANCONOME", "TIPOPSP", "TIPOCHAVE", "IDBANCO", "ATIVOPIX",
                                                "UFRECEBEDOR", "NOMERECEBEDOR", "CIDADERECEBEDOR", "CEPRECEBEDOR",
                                                "DURACAOPIX", "ID", "RAZAOSOCIAL", "CNPJ", "CIDADE", "ATIVO"}));
  // The bank search lists every bank whose description holds the text.
  auto b = Abre(T::tBancos, R::trPDVNovo, "banco");
  EXPECT_EQ(b->Caption, "Consulta de Bancos");
  EXPECT_EQ(Lista(*b, "CODIGO"), "1,3");
}

TEST_F(BuscasFinanceiro, AChosenKeyFillsTheChargeRecordCutToItsLengthsWithTheDefaults)
{
  struct {
    R Retorno;
    const char* Id;
    const char* Recebe;
  } casos[] = {
      // Receiver and company names cut to 12 characters, cities to 8 (accents count as one).
      {R::trPixNF, "10",
       "DadosPIX: DadosPIX.IDBANCO_PIX:=10; DadosPIX.PSP:=0; DadosPIX.TIPOCHAVEPIX:=1; "
       "DadosPIX.CHAVEPIX:=LOJA@MERCADINHO.COM.BR; DadosPIX.IDBANCO:=1; DadosPIX.RECEBEDOR_NOME:=MERCADINHO B; "
       "DadosPIX.RECEBEDOR_CEP:=83005-000; DadosPIX.RECEBEDOR_CIDADE:=JOÃO PES; DadosPIX.RECEBEDOR_UF:=PB; "
       "DadosPIX.CNPJ:=11222333000181; DadosPIX.RAZAO:=MERCADINHO B; DadosPIX.CIDADE:=SÃO JOSÉ; "
       "DadosPIX.BANCO:=BANCO DO BRASIL; DadosPIX.DURACAO_PIX:=7"},
      // No provider is 0; a duration that is no number is 5; short texts stay whole.
      {R::trPixNF, "11",
       "DadosPIX: DadosPIX.IDBANCO_PIX:=11; DadosPIX.PSP:=0; DadosPIX.TIPOCHAVEPIX:=3; DadosPIX.CHAVEPIX:=11222333000181; "
       "DadosPIX.IDBANCO:=2; DadosPIX.RECEBEDOR_NOME:=LOJA; DadosPIX.RECEBEDOR_CEP:=83005-001; "
       "DadosPIX.RECEBEDOR_CIDADE:=CURITIBA; DadosPIX.RECEBEDOR_UF:=PR; DadosPIX.CNPJ:=11222333000181; "
       "DadosPIX.RAZAO:=MERCADINHO B; DadosPIX.CIDADE:=SÃO JOSÉ; DadosPIX.BANCO:=SICREDI; DadosPIX.DURACAO_PIX:=5"},
      // The charge form shows the key, its bank and company first.
      {R::trPix, "12",
       "frmPix: edChavePix=+5541999998888; lbBanco=BANCO : MERCADO PAGO; lbNomeRazao=RAZAO SOCIAL : MERCADINHO BOM "
       "PREÇO LTDA; lbCPFCNPJ=CNPJ : 11222333000181; DadosPIX.IDBANCO_PIX:=12; DadosPIX.PSP:=13; "
       "DadosPIX.TIPOCHAVEPIX:=4; DadosPIX.CHAVEPIX:=+5541999998888; DadosPIX.IDBANCO:=2; "
       "DadosPIX.RECEBEDOR_NOME:=LOJA ANTIGA; DadosPIX.RECEBEDOR_CEP:=83005-002; DadosPIX.RECEBEDOR_CIDADE:=CURITIBA; "
       "DadosPIX.RECEBEDOR_UF:=PR; DadosPIX.CNPJ:=11222333000181; DadosPIX.RAZAO:=MERCADINHO B; "
       "DadosPIX.CIDADE:=SÃO JOSÉ; DadosPIX.BANCO:=MERCADO PAGO; DadosPIX.DURACAO_PIX:=15"},
      // Other return kinds write nothing.
      {R::trNOTAFISCAL, "10", ": "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(NomeTipoRetorno(c.Retorno)) + " " + c.Id);
    Recebidos.clear();
    auto l = Abre(T::tbChavePix, c.Retorno, "");
    ASSERT_TRUE(Escolhe(*l, "ID", c.Id));
    EXPECT_TRUE(l->Fechar);
    ASSERT_EQ(Recebidos.size(), 1u);
    EXPECT_EQ(Escritas(Recebidos[0]), c.Recebe);
  }
}

TEST_F(BuscasFinanceiro, TheChargeRecordTakesTheChoiceAndKeepsTheSalesOwnFields)
{
  auto l = Abre(T::tbChavePix, R::trPixNF, "");
  ASSERT_TRUE(Escolhe(*l, "ID", "11"));
  ASSERT_EQ(Recebidos.size(), 1u);
  TDadosPIX d;
  d.Clear();
  d.VALOR = "25,9";
  d.IDPESSOA = "7";
  d.NOMEPESSOA = "ANA D'ARC";
  d.TXID = "antes";
  ASSERT_TRUE(RecebeDadosPIX(Recebidos[0], d));
  EXPECT_EQ(d.IDBANCO_PIX, 11);
  EXPECT_EQ(d.PSP, 0) << "a key without a provider is the static code";
  EXPECT_EQ(d.TIPOCHAVEPIX, 3);
  EXPECT_EQ(d.CHAVEPIX, "11222333000181");
  EXPECT_EQ(d.IDBANCO, 2);
  EXPECT_EQ(d.RECEBEDOR_NOME, "LOJA");
  EXPECT_EQ(d.RECEBEDOR_CIDADE, "CURITIBA");
  EXPECT_EQ(d.RAZAO, "MERCADINHO B");
  EXPECT_EQ(d.CIDADE, "SÃO JOSÉ");
  EXPECT_EQ(d.BANCO, "SICREDI");
  EXPECT_EQ(d.DURACAO_PIX, 5);
  EXPECT_EQ(d.VALOR + "|" + d.IDPESSOA + "|" + d.NOMEPESSOA + "|" + d.TXID, "25,9|7|ANA D'ARC|antes");
  EXPECT_EQ(d.IDPIX, -1);

  // A choice that wrote nothing for the record (another return kind, another kind) leaves it alone.
  Recebidos.clear();
  auto outra = Abre(T::tbChavePix, R::trNOTAFISCAL, "");
  ASSERT_TRUE(Escolhe(*outra, "ID", "10"));
  auto banco = Abre(T::tBancos, R::trPDVNovo, "SICREDI");
  ASSERT_TRUE(Escolhe(*banco, "CODIGO", "2"));
  ASSERT_EQ(Recebidos.size(), 2u);
  for (const TSelecaoBusca& s : Recebidos) EXPECT_FALSE(RecebeDadosPIX(s, d));
  EXPECT_EQ(d.IDBANCO_PIX, 11);
  EXPECT_EQ(d.CHAVEPIX, "11222333000181");
}

TEST_F(BuscasFinanceiro, AChosenBankGoesToTheSaleScreensBankAndOtherScreensGetNothing)
{
  struct {
    R Retorno;
    const char* Codigo;
    const char* Recebe;
    std::optional<int> Banco;
  } casos[] = {
      {R::trPDVNovo, "2", "frmPDV: Variavel.IDBANCO:=2", 2},
      {R::trNOTAFISCAL, "1", "frmNF: Variavel.IDBANCO:=1", 1},
      // The settlement and remittance screens are not in the program: nothing is written.
      {R::trBaixaDuplicata, "1", ": ", std::nullopt},
      {R::trLerArqRemessa, "1", ": ", std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(NomeTipoRetorno(c.Retorno));
    Recebidos.clear();
    auto l = Abre(T::tBancos, c.Retorno, "");
    ASSERT_TRUE(Escolhe(*l, "CODIGO", c.Codigo));
    ASSERT_EQ(Recebidos.size(), 1u);
    EXPECT_EQ(Escritas(Recebidos[0]), c.Recebe);
    EXPECT_EQ(IDBancoEscolhido(Recebidos[0]), c.Banco);
  }
}

TEST_F(BuscasFinanceiro, EscOrAnEmptyListHandsNothing)
{
  for (T busca : {T::tbChavePix, T::tBancos}) {
    SCOPED_TRACE(NomeTipoBusca(busca));
    auto l = Abre(busca, busca == T::tBancos ? R::trPDVNovo : R::trPixNF, "");
    ASSERT_FALSE(l->cdsConsulta.IsEmpty());
    l->Cancela();
    EXPECT_TRUE(l->Fechar);
    auto vazia = Abre(busca, busca == T::tBancos ? R::trPDVNovo : R::trPixNF, "NENHUM");
    EXPECT_TRUE(vazia->cdsConsulta.IsEmpty());
    vazia->Seleciona();
    EXPECT_TRUE(vazia->Fechar);
  }
  EXPECT_TRUE(Recebidos.empty());
}

} // namespace
