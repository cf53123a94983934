#pragma once
// The tax data form on screen (TfrmLancaTributacao, "Tributação"): the regime, the ICMS code and
// origin, the ICMS and ICMS-ST rates, bases and values with the margin and the ST modality, the
// manual CFOP, the PIS/COFINS and IPI codes, rates, bases and values, and the other costs that add to
// the product's cost but not to the invoice. F1 goes to the manual CFOP, F2 to the other costs, F3
// to the PIS/COFINS code, F4 to the IPI code; F12 or "F12 - Gravar Item" saves and closes (there is
// no cancel). Rules in TfrmLancaTributacaoLogic.

#include "invoices/uLancaTributacaoLogic.h"

#include "platform/ui/Form.h"

#include <map>
#include <string>

class IMensagem;
class QComboBox;
namespace ui {
class TBitBtn;
class TEdit;
class TRadioGroup;
} // namespace ui

class TfrmLancaTributacao : public ui::TForm {
public:
  // The form over `logica`, which must outlive it and has been opened (logica.FormShow());
  // failures of its handlers go to `mensagem` (null: the program's error handler).
  TfrmLancaTributacao(QWidget* owner, TfrmLancaTributacaoLogic& logica, IMensagem* mensagem = nullptr);

  TfrmLancaTributacaoLogic& Logic() const noexcept { return m_logic; }
  // Copies the logic's state onto the widgets (the edit being typed in keeps its text).
  void Mostra();
  void ReportaErro(const std::exception& e) noexcept override;

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Grava();
  void Lista(QComboBox* lista, const std::vector<std::string>& itens, int indice);

  TfrmLancaTributacaoLogic& m_logic;
  IMensagem* m_mensagem;
  bool m_mostrando = false;
  ui::TRadioGroup* rg1 = nullptr;
  QComboBox* cbCSTItens = nullptr;
  QComboBox* cbOrigem = nullptr;
  QComboBox* cbModBCST = nullptr;
  QComboBox* cbCSTFederaisEntrada = nullptr;
  QComboBox* cbCSTIPIEntrada = nullptr;
  std::map<std::string, ui::TEdit*> m_edits;
  ui::TBitBtn* btnInsereTributacao = nullptr;
};

// The form as the invoice opens it for its current item or a staging row: created, shown modally
// and released. `titulo` and the bases, when the title is not empty, are what the entry of a new
// item starts the form with.
void MostraLancaTributacao(QWidget* owner, TfrmLancaTributacaoLogic& logica, IMensagem* mensagem,
                           const std::string& titulo = {}, Currency baseICMS = {}, Currency basePISCOFINS = {});
