#pragma once
// The instalments of a sale from its sale plan: how many, how much each (the last takes what the
// rounding left) and when each falls due (intervals between due dates, a fixed due day of the
// month, or the same day of every month). No database and no screen: the payment dialog reads the
// plan and writes the rows.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <vector>

// The columns of a PLANOVENDA row the instalments are built from.
struct TPlanoVenda {
  int ID = 0;
  std::string DESCRICAO;
  int PARCELAS = 0;
  std::string INTERVALO;   // days between due dates, separated by ";"; one entry repeats
  int DIAVENCIMENTO = 0;   // fixed due day of the month, 0 none
  int TODODIA = 0;         // 1: every due date on the same day of the month
};

// One instalment as the sale's NF_FATURA row takes it.
struct TParcelaVenda {
  int PARCELA = 0;
  TDateTime VENCIMENTO;  // date only
  Currency VALOR;
};

// The instalments of `valorPrazo` on `plano` for a sale made at `agora` (date and time). Each but the
// last is valorPrazo / PARCELAS rounded to centavos with halves to even; the last takes the rest, so
// they add up to valorPrazo exactly. Due dates start from the plan's due day in the current month
// (the first instalment falls in it when `agora` is not past that day), or from today (the 30th on a
// 31st); each next one counts its interval from the previous due date, landing on the due day of the
// month reached for fixed-day plans, and on the last day of February where January's date would
// reach March. A plan with no PARCELAS gives no rows. Throws Exception naming the plan when an
// interval entry is empty or not a whole number of days, or when the plan has more than one interval
// but fewer than PARCELAS (dates would run out).
std::vector<TParcelaVenda> MontaParcelas(const TPlanoVenda& plano, Currency valorPrazo, TDateTime agora);
