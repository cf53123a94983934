#pragma once
// The counter's four touch sub-menus: small windows with a title and a column of large buttons that
// reach work outside the sale without the main menu. Billing ("FATURAMENTO"), registers
// ("CADASTROS") and finance ("FINANCEIRO") open from the counter's pop-up menu; the fiscal-coupon
// menu ("MENU CUPOM FISCAL") belongs to the fiscal-printer counter. Each button opens its window
// through the counter's logic (a window not built yet shows "Em construção") or runs one cash
// operation. Esc closes each of them.

#include "sales/counter/uPDVLogic.h"

#include "platform/ui/Form.h"

#include <functional>
#include <string>
#include <vector>

// One button of a sub-menu.
struct TBotaoMenuPDV {
  std::string Nome;      // component name
  std::string Caption;
  std::function<void()> Acao;
  bool Visivel = true;
};

class TfrmMenuPDV : public ui::TForm {
public:
  // A centred dialog named `nome` with caption and title `titulo` and the buttons in order.
  TfrmMenuPDV(QWidget* owner, const QString& nome, const QString& titulo, std::vector<TBotaoMenuPDV> botoes);
};

// The buttons of each sub-menu over the counter's logic (which must outlive them).
std::vector<TBotaoMenuPDV> BotoesFaturamento(TfrmPDVLogic& logic);
std::vector<TBotaoMenuPDV> BotoesCadastros(TfrmPDVLogic& logic);
// "Lançamento Avulso" and "Movimento de Caixa" are shown only with PDV_ABRELANCAMENTOCAIXA and
// PDV_ABREMOVIMENTOCAIXA 1 in the logic's settings.
std::vector<TBotaoMenuPDV> BotoesFinanceiro(TfrmPDVLogic& logic);
// The fiscal-coupon menu: the X reading and the Z reduction are the fiscal-printer counter's
// routines (unset: "Em construção").
struct TRotinasCupom {
  std::function<void()> LeituraXPAF;
  std::function<void()> ReducaoZPAF;
};
std::vector<TBotaoMenuPDV> BotoesCupom(TfrmPDVLogic& logic, TRotinasCupom rotinas);

// The windows of the four sub-menus, shown modally and released by their openers.
class TfrmMenuFaturamento : public TfrmMenuPDV {
public:
  TfrmMenuFaturamento(QWidget* owner, TfrmPDVLogic& logic);
};
class TfrmMenuCadastros : public TfrmMenuPDV {
public:
  TfrmMenuCadastros(QWidget* owner, TfrmPDVLogic& logic);
};
class TfrmMenuFinanceiro : public TfrmMenuPDV {
public:
  TfrmMenuFinanceiro(QWidget* owner, TfrmPDVLogic& logic);
};
class TfrmMenuCupom : public TfrmMenuPDV {
public:
  TfrmMenuCupom(QWidget* owner, TfrmPDVLogic& logic, TRotinasCupom rotinas = {});
};
