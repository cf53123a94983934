#pragma once
// The price and cost adjustment on screen (TfrmAjustePrecos): the search panel lists the recorded
// adjustments of a period and deletes them; the edit panel builds a new one from the products of a
// group, sub-group or brand chosen in the common search, shows each item's old values beside its new
// ones, lets the new ones be typed in the list (the row is recalculated) and records it. Another
// screen that has filled an adjustment shows it here on the edit panel; the form closes once it is
// recorded.

#include "registers/products/uAjustePrecosLogic.h"
#include "registers/search/uBuscasTipos.h"

#include "platform/ui/Form.h"

#include <functional>
#include <vector>

class QDateEdit;
class QStackedWidget;
class QTableWidget;
namespace ui {
class TBitBtn;
class TEdit;
class TLabel;
} // namespace ui

struct TAjustePrecosTela {
  TAjustePrecosSetup Ajuste;
  // The common search of `busca` (tProdutoGrupo, tProdutoSubGrupo, tProdutoMarca) opened for the
  // adjustment: the chosen row's ID, 0 when nothing was chosen. Unset: the imports find nothing.
  std::function<int(TTipoBusca busca)> Busca;
};

// One column of the item list: the item's value it shows (Nenhum for the code, the description and
// the two shown-only texts), whether it is the old value, its title and whether it is only shown.
struct TColunaLista {
  const char* Campo;
  TValorAjuste Valor;
  bool Antigo;
  const char* Titulo;
  bool Leitura = false;  // a new value the rows compute and the user does not type
};
// The item list's columns in their order.
const std::vector<TColunaLista>& ColunasLista();
// Whether column `c` is shown under the company's switches (`config` reads one by name).
bool ColunaVisivel(const TColunaLista& c, const std::function<int(const char*)>& config);

class TfrmAjustePrecos : public ui::TForm {
public:
  TfrmAjustePrecos(QWidget* owner, TAjustePrecosTela tela);

  TAjustePrecosLogic& Logic() noexcept { return m_logic; }

  // The search panel in front, the period this month, the focus on the search text.
  void AbreTela();
  // Lists the adjustments of the search text and the period.
  void Pesquisa();
  // A new, empty adjustment on the edit panel.
  void Novo();
  // Shows the items of `ajuste` (filled by another screen) on the edit panel as a new adjustment;
  // recording then closes the form.
  void Prepara(const TAjustePrecosLogic& ajuste);

protected:
  void FormShow() override;

private:
  void Avanca();
  void MostraItens();
  void MostraLinha(int linha);
  void Digitado(int linha, int coluna);
  void Importa(TTipoBusca busca);
  void Gravar();
  void Deletar();

  TAjustePrecosTela m_tela;
  TAjustePrecosLogic m_logic;
  std::vector<TAjusteConsulta> m_consulta;
  bool m_preparado = false;
  bool m_mostrando = false;
  QStackedWidget* m_paineis = nullptr;
  QWidget* pnConsulta = nullptr;
  QWidget* pnCadastro = nullptr;
  ui::TEdit* edPesquisa = nullptr;
  QDateEdit* dtDataI = nullptr;
  QDateEdit* dtDataF = nullptr;
  QTableWidget* dbgConsulta = nullptr;
  ui::TBitBtn* btnIncluir = nullptr;
  ui::TBitBtn* btnDelete = nullptr;
  ui::TLabel* lbMensagem = nullptr;
  QTableWidget* dbgProdutos = nullptr;
  ui::TBitBtn* btnGrupo = nullptr;
  ui::TBitBtn* btnSubGrupo = nullptr;
  ui::TBitBtn* btnMarca = nullptr;
  ui::TBitBtn* imGravar = nullptr;
  ui::TBitBtn* imCancela = nullptr;
};

// Opens the adjustment from the menu on its search panel, modally, and releases it.
int MostraAjustePrecos(QWidget* owner, TAjustePrecosTela tela);
// Opens the adjustment on its edit panel with the items of `ajuste`, modally, and releases it.
int MostraAjustePrecosPreparado(QWidget* owner, TAjustePrecosTela tela, const TAjustePrecosLogic& ajuste);
