#include "sales/counter/uFechaPDVParcelas.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Lista(const std::vector<TParcelaVenda>& parcelas) {
  std::string r;
  for (const TParcelaVenda& p : parcelas)
    r += (r.empty() ? "" : " ") + std::to_string(p.PARCELA) + ":" + FormatDateTime("dd/mm/yyyy", p.VENCIMENTO) + ":" +
         FormatCurr("0.00", p.VALOR);
  return r;
}

}  // namespace

// Each instalment to the centavo and each due date: the last instalment takes what the rounding
// left, intervals count from the previous due date, a fixed due day falls in this month only before
// it, a fixed-day plan from the end of January stops at the end of February, and a sale on the 31st
// counts from the 30th.
TEST(MontaParcelas, ValuesToTheCentavoAndDueDates) {
  struct Caso {
    const char* nome;
    TPlanoVenda plano;
    const char* valor;
    TDateTime agora;
    const char* esperado;
  };
  const TDateTime cinco = EncodeDateTime(2025, 3, 5, 10, 0, 0, 0);
  const Caso casos[] = {
      {"3 x 100,00", {1, "3X", 3, "30", 0, 0}, "100", cinco,
       "1:04/04/2025:33,33 2:04/05/2025:33,33 3:03/06/2025:33,34"},
      {"3 x 0,05", {1, "3X", 3, "30", 0, 0}, "0.05", cinco, "1:04/04/2025:0,02 2:04/05/2025:0,02 3:03/06/2025:0,01"},
      {"halves to the even centavo", {1, "2X", 2, "30", 0, 0}, "0.25", cinco, "1:04/04/2025:0,12 2:04/05/2025:0,13"},
      {"30;30;30 as 30", {1, "3X", 3, "30;30;30", 0, 0}, "90", cinco,
       "1:04/04/2025:30,00 2:04/05/2025:30,00 3:03/06/2025:30,00"},
      {"30;60;90 counts from the previous due date", {1, "3X", 3, "30;60;90", 0, 0}, "90", cinco,
       "1:04/04/2025:30,00 2:03/06/2025:30,00 3:01/09/2025:30,00"},
      {"due day 10 before the 10th", {1, "DIA 10", 2, "30", 10, 0}, "50", cinco,
       "1:10/03/2025:25,00 2:10/04/2025:25,00"},
      {"due day 10 on the 10th", {1, "DIA 10", 2, "30", 10, 0}, "50", EncodeDateTime(2025, 3, 10, 9, 0, 0, 0),
       "1:10/04/2025:25,00 2:10/05/2025:25,00"},
      {"a fixed day from 30 January", {1, "TODO DIA", 2, "30", 0, 1}, "20", EncodeDateTime(2025, 1, 30, 9, 0, 0, 0),
       "1:28/02/2025:10,00 2:30/03/2025:10,00"},
      {"a fixed day from 30 January of a leap year", {1, "TODO DIA", 1, "30", 0, 1}, "20",
       EncodeDateTime(2024, 1, 30, 9, 0, 0, 0), "1:29/02/2024:20,00"},
      {"a sale on the 31st from the 30th", {1, "30 DIAS", 1, "30", 0, 0}, "10", EncodeDateTime(2025, 3, 31, 9, 0, 0, 0),
       "1:29/04/2025:10,00"},
      {"no instalments", {1, "NENHUMA", 0, "", 0, 0}, "10", cinco, ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Lista(MontaParcelas(c.plano, Currency::Parse(c.valor), c.agora)), c.esperado) << c.nome;
}

// A plan whose intervals cannot give every due date is refused with its name, before any row.
TEST(MontaParcelas, RefusesPlansWhoseIntervalsDoNotFit) {
  struct Caso {
    const char* nome;
    TPlanoVenda plano;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"fewer intervals than instalments", {7, "CARNE 4X", 4, "30;60", 0, 0},
       "O plano de venda \"CARNE 4X\" tem 2 intervalos para 4 parcelas."},
      {"an empty interval", {7, "CARNE", 2, "", 0, 0},
       "O plano de venda \"CARNE\" tem um intervalo vazio ou que não é um número de dias: \"\"."},
      {"an empty entry", {7, "CARNE", 2, "30;;60", 0, 0},
       "O plano de venda \"CARNE\" tem um intervalo vazio ou que não é um número de dias: \"30;;60\"."},
      {"a word", {7, "CARNE", 2, "30;trinta", 0, 0},
       "O plano de venda \"CARNE\" tem um intervalo vazio ou que não é um número de dias: \"30;trinta\"."},
  };
  for (const Caso& c : casos) {
    try {
      MontaParcelas(c.plano, Currency(100), EncodeDateTime(2025, 3, 5, 10, 0, 0, 0));
      ADD_FAILURE() << c.nome << ": no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.mensagem) << c.nome;
    }
  }
}
