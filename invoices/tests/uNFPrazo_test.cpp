// The invoice's totals by kind of payment and its instalments: values to the centavo with the
// remainder on the last, due dates by interval, on a fixed day or on the same day of every month
// (February and the short months cut to their last day), the term part alone shared, the plans
// offered, a billed pre-sale's instalments kept, and the grid's value edit and date picker.

#include "invoices/tests/uNFPagamentoTestSupport.h"

#include <gtest/gtest.h>

using namespace nf_test;

namespace {

class NFPrazo : public TNFPagamentoBase {
protected:
  // Plan 10 as `parcelas` instalments of `intervalo` days, due day `dia` (0 none), `todoDia`.
  void Plano(int parcelas, const char* intervalo, int dia, int todoDia) const
  {
    Run("UPDATE PLANOVENDA SET PARCELAS = " + std::to_string(parcelas) + ", INTERVALO = '" + intervalo +
        "', DIAVENCIMENTO = " + std::to_string(dia) + ", TODODIA = " + std::to_string(todoDia) + " WHERE ID = 10");
  }
};

TEST_F(NFPrazo, InstalmentsComeToTheCentavoAndFallOnThePlansDates)
{
  struct TCaso {
    const char* Nome;
    int Parcelas;
    const char* Intervalo;
    int Dia, TodoDia;
    TDateTime Hoje;
    const char* Total;
    const char* Esperado;
  };
  const TCaso casos[] = {
      {"every 30 days from today", 3, "30", 0, 0, EncodeDate(2024, 1, 10), "100",
       "33,33@2024-02-09;33,33@2024-03-10;33,34@2024-04-09"},
      {"day 15 not yet reached: the first this month", 3, "30", 15, 0, EncodeDate(2024, 1, 10), "100",
       "33,33@2024-01-15;33,33@2024-02-15;33,34@2024-03-15"},
      {"day 15 on the day itself: still this month", 2, "30", 15, 0, EncodeDate(2024, 1, 15), "100",
       "50,00@2024-01-15;50,00@2024-02-15"},
      {"day 15 passed: from next month", 3, "30", 15, 0, EncodeDate(2024, 1, 20), "100",
       "33,33@2024-02-15;33,33@2024-03-15;33,34@2024-04-15"},
      {"same day every month from the 31st (taken as 30), leap February", 3, "30", 0, 1, EncodeDate(2024, 1, 31), "90",
       "30,00@2024-02-29;30,00@2024-03-30;30,00@2024-04-30"},
      {"same day every month, January reaching March: February's last day", 2, "30", 0, 1, EncodeDate(2023, 1, 30),
       "10", "5,00@2023-02-28;5,00@2023-03-30"},
      {"day 31 in months of 30 days: their last day", 3, "30", 31, 0, EncodeDate(2024, 3, 5), "100",
       "33,33@2024-03-31;33,33@2024-04-30;33,34@2024-05-31"},
      {"intervals of their own per instalment", 3, "10;20;30", 0, 0, EncodeDate(2024, 1, 10), "0,05",
       "0,02@2024-01-20;0,02@2024-02-09;0,01@2024-03-10"},
      {"one instalment", 1, "30", 0, 0, EncodeDate(2024, 1, 10), "99,99", "99,99@2024-02-09"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    Plano(c.Parcelas, c.Intervalo, c.Dia, c.TodoDia);
    auto l = NotaDe(c.Total, 0, c.Hoje);
    Pagamento(kPrazo, c.Total);
    l->AbrePrazo();
    EXPECT_EQ(Parcelas(), c.Esperado);
    EXPECT_TRUE(l->TelaPagamentos.gbParcelasVisivel);
    EXPECT_EQ(l->TelaPagamentos.cbParcelas, 10);
    EXPECT_EQ(Coluna(DS().cdsFaturaNF, "IDPLANOVENDA"), std::string(c.Parcelas == 1 ? "10" : c.Parcelas == 2 ? "10,10" : "10,10,10"));
  }
}

TEST_F(NFPrazo, PaymentsAreTotalledByKindAndOnlyTheTermPartIsShared)
{
  struct TCaso {
    const char* Nome;
    int CartaoGeraDuplicata;
    std::vector<std::pair<int, const char*>> Linhas;
    const char* Totais;  // cash|term|debit|credit|other and current account
    const char* Parcelas;
  };
  const TCaso casos[] = {
      {"a cash and a term row: the instalments share the term part", 0, {{kDinheiro, "40"}, {kPrazo, "60"}},
       "40,00|60,00|0,00|0,00|0,00", "20,00@2024-02-09;20,00@2024-03-10;20,00@2024-04-09"},
      {"the term row first, the cash row after it", 0, {{kPrazo, "60"}, {kDinheiro, "40"}},
       "40,00|60,00|0,00|0,00|0,00", "20,00@2024-02-09;20,00@2024-03-10;20,00@2024-04-09"},
      {"cards, PIX, a bank deposit and current account", 0,
       {{kCredito, "10"}, {kDebito, "20"}, {kPix, "30"}, {kDeposito, "15"}, {kCreditoCliente, "25"}},
       "45,00|0,00|20,00|10,00|25,00", ""},
      {"a kind of no total counts nowhere", 0, {{kDinheiro, "90"}, {kBonificacao, "10"}}, "90,00|0,00|0,00|0,00|0,00",
       ""},
      {"cards make instalments when the company says so", 1, {{kDinheiro, "40"}, {kCredito, "60"}},
       "40,00|60,00|0,00|60,00|0,00", "20,00@2024-02-09;20,00@2024-03-10;20,00@2024-04-09"},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.Nome);
    Config("FIN_CARTAOGERADUPLICATA = " + std::to_string(c.CartaoGeraDuplicata));
    auto l = NotaDe("100");
    for (const auto& [operacao, valor] : c.Linhas)
      Pagamento(operacao, valor);
    l->AbrePrazo();
    const auto& t = l->TelaPagamentos;
    EXPECT_EQ(t.dbedDinheiro + "|" + t.dbedPrazo + "|" + t.dbedDebito + "|" + t.dbedCredito + "|" + t.dbedCorrente,
              c.Totais);
    EXPECT_EQ(NF("VALORPRAZO").empty() ? "" : FormatCurr("#,##0.00", ValorCampo(DS().cdsNF, "VALORPRAZO")),
              l->TelaPagamentos.dbedPrazo);
    EXPECT_EQ(Parcelas(), c.Parcelas);
    EXPECT_EQ(l->TelaPagamentos.gbParcelasVisivel, std::string(c.Parcelas) != "");
  }
}

TEST_F(NFPrazo, TheTermOperationOffersItsPlansElseEveryPlanOfTheCompanyButTheCashOne)
{
  auto l = NotaDe("100");
  Pagamento(kPrazo, "100");
  l->AbrePrazo();
  EXPECT_EQ(Coluna(l->fdqPlanoVenda(), "ID"), "10");
  Run("DELETE FROM OPERACOES_PLANOVENDA");
  l->AbrePrazo();
  EXPECT_EQ(Coluna(l->fdqPlanoVenda(), "ID"), "10,11");
  // Another plan picked in the combo: its instalments, and the term row carries it, not the cash row.
  Pagamento(kDinheiro, "0");
  l->cbParcelasClick(11);
  EXPECT_EQ(Parcelas(), "50,00@2024-01-25;50,00@2024-02-09");
  EXPECT_EQ(Coluna(DS().cdsOperacaoNF, "IDPLANOVENDA"), "11,1");
}

TEST_F(NFPrazo, WithoutATermPartOrATotalThereIsNoInstalment)
{
  auto l = NotaDe("100");
  Pagamento(kPrazo, "100");
  l->AbrePrazo();
  ASSERT_EQ(DS().cdsFaturaNF.RecordCount(), 3);
  // The term row removed: the instalments and the group go.
  DS().cdsOperacaoNF.First();
  DS().cdsOperacaoNF.Delete();
  Pagamento(kDinheiro, "100");
  l->AbrePrazo();
  EXPECT_EQ(Parcelas(), "");
  EXPECT_FALSE(l->TelaPagamentos.gbParcelasVisivel);
  EXPECT_EQ(l->TelaPagamentos.dbedPrazo, "0,00");
  DS().cdsOperacaoNF.First();
  DS().cdsOperacaoNF.Delete();
  l->AbrePrazo();
  EXPECT_EQ(l->TelaPagamentos.dbedDinheiro, "0,00");
  EXPECT_FALSE(l->Variavel.PRAZO);

  // A plan whose intervals do not fit its instalments is shown and makes none.
  Run("UPDATE PLANOVENDA SET INTERVALO = '30;60' WHERE ID = 10");
  m_msg.Shown.clear();
  Pagamento(kPrazo, "100");
  l->AbrePrazo();
  EXPECT_EQ(Parcelas(), "");
  EXPECT_NE(m_msg.Describe().find("MSG_WAR"), std::string::npos) << m_msg.Describe();
}

TEST_F(NFPrazo, ABilledPreSaleKeepsTheInstalmentsItCameWith)
{
  auto l = NotaDe("100");
  l->Evento = TEvento::tFatura;
  db::ClientDataSet& f = DS().cdsFaturaNF;
  for (const auto& [parcela, valor] : {std::pair{1, "70"}, std::pair{2, "30"}}) {
    f.Append();
    f.FieldByName("PARCELA").AsInteger(parcela);
    f.FieldByName("VALOR").AsCurrency(StrToCurr(valor));
    f.FieldByName("VENCIMENTO").AsDateTime(EncodeDate(2024, 5, parcela));
    f.Post();
  }
  Pagamento(kPrazo, "100");
  l->AbrePrazo();
  EXPECT_EQ(Parcelas(), "70,00@2024-05-01;30,00@2024-05-02");
  EXPECT_EQ(l->TelaPagamentos.dbedPrazo, "100,00");
}

TEST_F(NFPrazo, AnEditedValueIsSharedByTheLaterInstalmentsAndThePickerChangesADueDate)
{
  auto l = NotaDe("100");
  Pagamento(kPrazo, "100");
  l->AbrePrazo();
  db::ClientDataSet& f = DS().cdsFaturaNF;
  f.SetRecNo(1);
  f.Edit();
  f.FieldByName("VALOR").AsCurrency(Currency(50));
  l->dbgFaturasKeyPress("VALOR");
  EXPECT_EQ(Parcelas(), "50,00@2024-02-09;25,00@2024-03-10;25,00@2024-04-09");
  EXPECT_FALSE(l->TelaPagamentos.PickerVisivel);
  EXPECT_EQ(l->Tela.Foco, "dbgFaturas");

  // A double click on a due date shows the picker over that row with its date; the date picked
  // goes into that row only.
  l->dbgFaturasDblClick(2, 1, "VENCIMENTO");
  EXPECT_TRUE(l->TelaPagamentos.PickerVisivel);
  EXPECT_EQ(l->TelaPagamentos.PickerLinha, 2);
  EXPECT_EQ(l->TelaPagamentos.PickerData, EncodeDate(2024, 3, 10));
  EXPECT_EQ(l->varIndex, 2);
  l->DateTimePicker1Change(EncodeDate(2024, 3, 15));
  EXPECT_EQ(Parcelas(), "50,00@2024-02-09;25,00@2024-03-15;25,00@2024-04-09");
  EXPECT_FALSE(l->TelaPagamentos.PickerVisivel);
  // Back on the page (F4, Alt+P) with no balance to book: the changes stay.
  l->AbreOperacao();
  EXPECT_EQ(Parcelas(), "50,00@2024-02-09;25,00@2024-03-15;25,00@2024-04-09");
  // Another column hides it.
  l->dbgFaturasDblClick(1, 1, "VENCIMENTO");
  l->dbgFaturasDblClick(1, 2, "VALOR");
  EXPECT_FALSE(l->TelaPagamentos.PickerVisivel);

  // An instalment cannot be appended by hand.
  f.Append();
  l->dbgFaturasKeyDown();
  EXPECT_EQ(f.RecordCount(), 3);
  EXPECT_EQ(l->Tela.Foco, "cbParcelas");
}

} // namespace
