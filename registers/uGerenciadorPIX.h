#pragma once
// The PIX charge manager on screen (TfrmGerenciadorPIX, "Gerenciador PIX"): the company's charges
// of a period with their status, filtered by status, with "Devolver [F6]" for a paid charge and
// "Reimprimir [F7]". Rules in TfrmGerenciadorPIXLogic.

#include "registers/uGerenciadorPIXLogic.h"

#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

class QComboBox;
class QDateEdit;

namespace ui {
class TDBGrid;
}

class TfrmGerenciadorPIX : public ui::TForm {
public:
  // `rel` prints the charges again; all must outlive the form.
  TfrmGerenciadorPIX(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados, TRelatorio& rel, QWidget* owner = nullptr);

  TfrmGerenciadorPIXLogic& Logic() noexcept { return m_logic; }

protected:
  void FormShow() override;
  void ReportaErro(const std::exception& e) noexcept override;

private:
  void Pesquisa();

  TdmConnection& m_dm;
  TRelatorio& m_rel;
  TfrmGerenciadorPIXLogic m_logic;
  ui::TDataSource dsPix;
  QDateEdit* dtInicial = nullptr;
  QDateEdit* dtFinal = nullptr;
  QComboBox* cbStatus = nullptr;
  ui::TDBGrid* dbgPix = nullptr;
};
