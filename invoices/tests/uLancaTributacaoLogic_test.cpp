// The tax data form's rules over an in-memory item: the ICMS list by the company's regime, the
// federal lists by direction, what the item shows, the values worked out while typing, and the
// save into an invoice item or a purchase-XML staging row (a text that is no number counts as 0).

#include "invoices/uLancaTributacaoLogic.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

using namespace lancatrib;
using db::TFieldType;

// One invoice item of 150,00 with the columns the form reads and writes.
void CriaItem(db::ClientDataSet& it)
{
  std::vector<db::TFieldDef> campos;
  for (const char* c : {"VALORTOTAL", "DESCONTOS", "DESCONTO_RATEIO", "BASEICMS", "BASEICMSST", "BASEPIS", "BASECOFINS",
                        "BASEIPI", "ALIQUOTAICMS", "ALIQUOTAICMSST", "ALIQUOTAPIS", "ALIQUOTACOFINS", "ALIQUOTAIPI",
                        "VALORICMS", "VALORICMSST", "VALORPIS", "VALORCOFINS", "VALORIPI", "VALOROUTROSST",
                        "VALOROUTROSVALORES", "CORINGAICMSST", "VALORCUSTO", "SEGURO", "FRETE", "OUTROS"})
    campos.push_back({c, TFieldType::ftBCD, 0, 4});
  for (const char* c : {"CFOP", "CSTICMS", "CSTPIS", "CSTCOFINS", "CSTIPI", "ORIGEM_CST", "DESCRICAO"})
    campos.push_back({c, TFieldType::ftString, 60});
  for (const char* c : {"CODIGOPRODUTO", "TIPOBCICMSST", "TRIBUTACAODIGITADA"})
    campos.push_back({c, TFieldType::ftInteger});
  it.CreateDataSet(campos);
  it.Append();
  it.FieldByName("CODIGOPRODUTO").AsInteger(300);
  it.FieldByName("DESCRICAO").AsString("ALICATE");
  it.FieldByName("VALORTOTAL").AsCurrency(Currency(150));
  it.FieldByName("DESCONTOS").AsCurrency(StrToCurr("0,5"));
  it.FieldByName("FRETE").AsCurrency(Currency(9));
  it.Post();
}

TEST(LancaTributacaoLogic, TheItemsICMSCodeIsShownAsItStandsWhateverTheCompanysRegime)
{
  struct TCaso {
    const char* CRT;
    const char* CST;
    int Regime;
    const char* Entrada;
  };
  const TCaso casos[] = {
      {"1", "000", 1, "00 Tributada integralmente"},  // the origin before the CST, on a Simples company
      {"1", "102", 0, "102 - Tributada pelo Simples Nacional sem permissão de crédito"},
      {"N", "102", 0, "102 - Tributada pelo Simples Nacional sem permissão de crédito"},
      {"N", "060", 1, "60 ICMS cobrado anteriormente por substituição tributária"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::string(c.CRT) + " " + c.CST);
    db::ClientDataSet it;
    CriaItem(it);
    it.Edit();
    it.FieldByName("CSTICMS").AsString(c.CST);
    it.Post();
    TfrmLancaTributacaoLogic l(TRetornoTributacao::rtProdutos, it, TTipoDocumento::tdSaida, c.CRT);
    l.FormShow();
    EXPECT_EQ(l.Regime, c.Regime);
    EXPECT_EQ(l.ListaICMS[l.CSTItens], c.Entrada);
  }
}

TEST(LancaTributacaoLogic, TheListsFollowTheRegimeAndTheDirectionAndTheItemIsShown)
{
  db::ClientDataSet it;
  CriaItem(it);
  it.Edit();
  it.FieldByName("CSTICMS").AsString("61");
  it.FieldByName("ORIGEM_CST").AsString("1");
  it.FieldByName("ALIQUOTAPIS").AsCurrency(StrToCurr("1,65"));
  it.FieldByName("TIPOBCICMSST").AsInteger(4);
  it.Post();
  TfrmLancaTributacaoLogic normal(TRetornoTributacao::rtProdutos, it, TTipoDocumento::tdSaida, "N");
  normal.FormShow();
  EXPECT_EQ(normal.Regime, 1);
  EXPECT_EQ(normal.ListaICMS.size(), 11u);
  EXPECT_EQ(normal.ListaICMS[normal.CSTItens], "00 Tributada integralmente") << "61 is no CST of the list";
  EXPECT_EQ(normal.ListaPISCOFINS[normal.CSTFederais], "49 - Outras Operações de Saída");
  EXPECT_EQ(normal.ListaIPI[normal.CSTIPI], "99 - Outras Saídas");
  EXPECT_EQ(normal.Caption, "Tributação - Produto: 300 - ALICATE");
  EXPECT_EQ(kOrigens[normal.Origem].substr(0, 1), "1");
  EXPECT_EQ(normal.Campos[kAliquotaPIS], "1,65");
  EXPECT_EQ(normal.ModBCST, 4);

  TfrmLancaTributacaoLogic simples(TRetornoTributacao::rtProdutos, it, TTipoDocumento::tdEntradaTerceiros, "S");
  simples.FormShow();
  EXPECT_EQ(simples.ListaICMS.size(), 10u);
  EXPECT_EQ(simples.ListaICMS[simples.CSTItens].substr(0, 3), "101") << "an unknown code takes the first entry";
  EXPECT_EQ(simples.ListaPISCOFINS.size(), 23u);
  EXPECT_EQ(simples.ListaIPI[simples.CSTIPI], "49 - Outras Entradas");
  simples.rg1Click(1);
  EXPECT_EQ(simples.ListaICMS.size(), 11u) << "\"Tipo\" reloads the lists";

  // A code picked puts the net total in the base (149,5: 150 less the discount).
  normal.CSTItens = 2;  // 20
  normal.TrocaCSTICMS();
  EXPECT_EQ(normal.Campos[kBaseICMS], "149,5");
  normal.CSTItens = 4;  // 40 leaves it
  normal.Campos[kBaseICMS] = "1,00";
  normal.TrocaCSTICMS();
  EXPECT_EQ(normal.Campos[kBaseICMS], "1,00");
}

TEST(LancaTributacaoLogic, TypingWorksOutTheDependentValues)
{
  db::ClientDataSet it;
  CriaItem(it);
  TfrmLancaTributacaoLogic l(TRetornoTributacao::rtProdutos, it, TTipoDocumento::tdSaida, "N");
  l.FormShow();
  struct TPasso {
    const char* Campo;
    const char* Texto;
    bool Foco;
    const char* Resultado;  // the edit that follows
    const char* Esperado;
  } const passos[] = {
      {kAliquotaICMS, "12", true, kICMS, "0,00"},
      {kBaseICMS, "1.000,00", true, kICMS, "120,00"},
      {kBaseICMSST, "1.000,00", true, kICMSST, "-120,00"},
      {kAliquotaICMSST, "18", true, kICMSST, "60,00"},
      {kAliquotaICMSST, "20", false, kICMSST, "60,00"},  // only while it has the focus
      {kBasePISCOFINS, "200,00", true, kValorPIS, "0,00"},
      {kAliquotaPIS, "1,65", true, kValorPIS, "3,30"},
      {kAliquotaCOFINS, "7,6", true, kValorCOFINS, "15,20"},
      {kBaseIPI, "100", true, kIPI, "0,00"},
      {kAliquotaIPI, "5", true, kIPI, "5,00"},
      {kAliquotaOutros, "2", true, kValorOutros, "3,00"},
      {kValorOutros, "4,50", true, kAliquotaOutros, "3,00"},
      {kValorOutrosST, "15", true, kAliquotaOutrosST, "10,00"},
  };
  for (const TPasso& p : passos) {
    l.Campos[p.Campo] = p.Texto;
    l.Altera(p.Campo, p.Foco);
    EXPECT_EQ(l.Campos[p.Resultado], p.Esperado) << p.Campo << " = " << p.Texto;
  }
  l.Campos[kBaseICMS] = "mil";
  EXPECT_THROW(l.Altera(kBaseICMS), EConvertError);
  EXPECT_EQ(l.Campos[kICMS], "120,00") << "the value keeps its text";
}

TEST(LancaTributacaoLogic, SavingWritesTheItemWithZeroForWhatIsNoNumber)
{
  db::ClientDataSet it;
  CriaItem(it);
  TfrmLancaTributacaoLogic l(TRetornoTributacao::rtProdutos, it, TTipoDocumento::tdSaida, "N");
  l.FormShow();
  l.CSTItens = 1;  // 10
  l.Campos[kAliquotaICMS] = "0";
  l.Campos[kICMS] = "30,00";  // no rate: no ICMS
  l.Campos[kAliquotaICMSST] = "18";
  l.Campos[kBaseICMSST] = "1.000,00";
  l.Campos[kICMSST] = "60,00";
  l.Campos[kAliquotaIPI] = "cinco";
  l.Campos[kCFOPManual] = "5403";
  l.ModBCST = 4;
  l.Tributacao();
  auto v = [&it](const char* c) { return CurrToStr(it.FieldByName(c).AsCurrency()); };
  EXPECT_EQ(it.State(), db::TDataSetState::dsEdit) << "the caller posts";
  EXPECT_EQ(it.FieldByName("CSTICMS").AsString() + "|" + it.FieldByName("CFOP").AsString() + "|" +
                it.FieldByName("ORIGEM_CST").AsString() + "|" + std::to_string(it.FieldByName("TIPOBCICMSST").AsInteger()),
            "10|5403|0|4");
  EXPECT_EQ(v("VALORICMS") + "|" + v("BASEICMSST") + "|" + v("VALORICMSST") + "|" + v("ALIQUOTAIPI"), "0|1000|60|0");
  EXPECT_EQ(v("FRETE") + "|" + std::to_string(it.FieldByName("TRIBUTACAODIGITADA").AsInteger()), "0|1")
      << "the charges are shared again; the typed values stay";
  it.Cancel();

  // A staging row of a purchase XML: the values whatever the rates, marked and posted.
  db::ClientDataSet xml;
  xml.CreateDataSet({{"CODIGOXML", TFieldType::ftString, 60},    {"DESCRICAO", TFieldType::ftString, 60},
                     {"CFOP", TFieldType::ftString, 5},          {"CSTICMS", TFieldType::ftString, 3},
                     {"CSTPIS", TFieldType::ftString, 2},        {"CSTCOFINS", TFieldType::ftString, 2},
                     {"CSTIPI", TFieldType::ftString, 2},        {"VALORTOTAL", TFieldType::ftFloat},
                     {"DESCONTO", TFieldType::ftFloat},          {"BASEICMS", TFieldType::ftFloat},
                     {"BASEICMSST", TFieldType::ftFloat},        {"BASEPIS", TFieldType::ftFloat},
                     {"BASECOFINS", TFieldType::ftFloat},        {"BASEIPI", TFieldType::ftFloat},
                     {"ALIQUOTAICMS", TFieldType::ftFloat},      {"ALIQUOTAICMSST", TFieldType::ftFloat},
                     {"ALIQUOTAPIS", TFieldType::ftFloat},       {"ALIQUOTACOFINS", TFieldType::ftFloat},
                     {"ALIQUOTAIPI", TFieldType::ftFloat},       {"VALORICMS", TFieldType::ftFloat},
                     {"VALORICMSST", TFieldType::ftFloat},       {"VALORPIS", TFieldType::ftFloat},
                     {"VALORCOFINS", TFieldType::ftFloat},       {"VALORIPI", TFieldType::ftFloat},
                     {"VALOROUTROSST", TFieldType::ftBCD, 0, 4}, {"VALOROUTROSVALORES", TFieldType::ftBCD, 0, 4},
                     {"CORINGAICMSST", TFieldType::ftBCD, 0, 4}, {"VALORMVA", TFieldType::ftBCD, 0, 4},
                     {"MODBASEST", TFieldType::ftInteger},       {"TRIBLANCADA", TFieldType::ftBoolean}});
  xml.Append();
  xml.FieldByName("CODIGOXML").AsString("A-9");
  xml.FieldByName("VALORTOTAL").AsFloat(80);
  xml.Post();
  TfrmLancaTributacaoLogic x(TRetornoTributacao::rtImportacao, xml, TTipoDocumento::tdEntradaTerceiros, "N");
  x.FormShow();
  EXPECT_EQ(x.Caption, "Tributação - Produto: A-9 - ");
  x.Campos[kICMS] = "9,60";
  x.Tributacao();
  EXPECT_EQ(xml.State(), db::TDataSetState::dsBrowse);
  EXPECT_DOUBLE_EQ(xml.FieldByName("VALORICMS").AsFloat(), 9.6);
  EXPECT_TRUE(xml.FieldByName("TRIBLANCADA").AsBoolean());
  EXPECT_EQ(xml.FieldByName("CSTPIS").AsString(), "99");
}

} // namespace
