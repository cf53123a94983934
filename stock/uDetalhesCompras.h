#pragma once
// The product's documents view on screen (TfrmDetalhesCompras, "Detalhes das Notas Fiscais de
// Entrada/Saída"): the tabs "Entradas", "Saídas" and "DAV(s)", read only. The product register
// creates it, fills it with Entradas, Saidas and Davs for the product in its list, shows it modally
// and releases it. Rules in TfrmDetalhesComprasLogic.

#include "stock/uDetalhesComprasLogic.h"

#include "core/screens/uFormSetup.h"

#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

namespace ui {
class TDBGrid;
class TPageControl;
class TTabSheet;
} // namespace ui

class TfrmDetalhesCompras : public ui::TForm {
public:
  // Reads from `conexao` in `transacao` (the main transaction); `ctx` is the logged user's, for the
  // form's set-up and grid layouts. All must outlive the form.
  TfrmDetalhesCompras(QWidget* owner, db::Connection& conexao, db::Transaction* transacao, const TContextoTela& ctx);

  // Fill the tabs for `produto` (see TfrmDetalhesComprasLogic). Throw what the queries throw.
  void Entradas(int produto) { m_logic.Entradas(produto); }
  void Saidas(int produto) { m_logic.Saidas(produto); }
  void Davs(int produto) { m_logic.Davs(produto); }

  TfrmDetalhesComprasLogic& Logic() noexcept { return m_logic; }

protected:
  // The set-up of every form, then the tab "Entradas" in front with the focus in its list.
  void FormShow() override;
  // Saves the user's grid layouts.
  void FormClose() override;

private:
  TfrmDetalhesComprasLogic m_logic;
  const TContextoTela& m_ctx;
  ui::TDataSource dsEntradas;
  ui::TDataSource dsSaidas;
  ui::TDataSource dsDavs;
  ui::TPageControl* pcDetalhes = nullptr;
  ui::TTabSheet* tsEntradas = nullptr;
  ui::TTabSheet* tsSaidas = nullptr;
  ui::TTabSheet* tsDavs = nullptr;
  ui::TDBGrid* dbgEntradas = nullptr;
  ui::TDBGrid* dbgSaidas = nullptr;
  ui::TDBGrid* dbgDavs = nullptr;
};

// The product register's "Detalhes [F8]": creates the form, fills its tabs for `produto`, shows it
// modally and releases it. Throws what the queries throw (the form is then released unshown).
void MostraDetalhesCompras(QWidget* owner, db::Connection& conexao, db::Transaction* transacao,
                           const TContextoTela& ctx, int produto);
