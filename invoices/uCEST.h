#pragma once
// The CEST chooser on screen (TfrmCEST, "Selecione um CEST"): a grid of the candidate rows of one
// NCM, read-only, whole rows selected; Enter or a double click takes the selected row and closes.
// It has no close icon and answers no other key: the user leaves it by choosing. Rules in
// TfrmCESTLogic.

#include "invoices/uCESTLogic.h"

#include "core/screens/uFormSetup.h"

#include "platform/ui/Form.h"

#include <functional>
#include <memory>

namespace db {
class ClientDataSet;
} // namespace db
namespace ui {
class TDBGrid;
class TDataSource;
} // namespace ui

class TfrmCEST : public ui::TForm {
public:
  // The chooser over `candidatos` (see TfrmCESTLogic) for the user of `ctx`, whose grid layout it
  // loads on showing and saves on closing.
  TfrmCEST(QWidget* owner, db::ClientDataSet& candidatos, const TContextoTela& ctx);
  ~TfrmCEST() override;

  TfrmCESTLogic& Logic() noexcept { return m_logic; }

protected:
  void FormShow() override;
  void FormClose() override;

private:
  void Escolhe();

  TfrmCESTLogic m_logic;
  TContextoTela m_ctx;
  std::unique_ptr<ui::TDataSource> dsCEST;
  ui::TDBGrid* JvDBGrid1 = nullptr;
};

// The chooser as RetornaCEST and the invoice take it: shows TfrmCEST modally over the rows and
// leaves them on the row chosen.
std::function<void(db::ClientDataSet&)> EscolheCESTTela(QWidget* owner, const TContextoTela& ctx);
