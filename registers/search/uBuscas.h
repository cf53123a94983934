#pragma once
// The generic search form on screen (TfrmBuscas, "Formulário de Busca"): the search edit on top with
// the period and the customer identification button, the list below, the select button and the
// "ABRIR CADASTROS" menu. A screen that needs a row of another table opens it with the kind and the
// return kind and a receiver for the chosen row. The rules are TfrmBuscasLogic's.

#include "registers/search/uBuscasFinanceiro.h"
#include "registers/search/uBuscasLogic.h"

#include "core/screens/uFormSetup.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

#include <functional>
#include <string>

class QAction;
class QDateEdit;
class QMenuBar;
class QTimer;

// What the search form needs from the program around it.
struct TBuscasTela {
  TdmConnection* dm = nullptr;         // required
  IMensagem* Mensagem = nullptr;       // required
  db::ClientDataSet* Config = nullptr; // the company's configuration row (fdqConfig); null: every setting 0
  TContextoTela Contexto;              // the logged user, company and screen preferences
  int IDFuncionario = 0;               // the logged user's person (part of the layout files' names)
  int LocalEstoque = 0;                // the workstation's stock location
  // Runs a main menu command (TfrmMainMenuLogic::Executa): "ABRIR CADASTROS" opens the kind's register
  // through it. Unset: the menu is never offered.
  std::function<void(const std::string& comando)> AbreCadastro;
  // The customer identification chain of the search screen (F5). Unset: F5 does nothing.
  std::function<void(TIDENTIFICAPESSOA& registro)> IdentificaConsumidor;
};

class TfrmBuscas : public ui::TForm {
public:
  // The form over `tela`; set the logic's opening fields (TipoBusca, TipoRetorno, ID, Origem,
  // OnSeleciona, a starting text) before showing it. Throws Exception when dm or Mensagem is missing.
  TfrmBuscas(QWidget* owner, const TBuscasTela& tela);
  ~TfrmBuscas() override;

  TfrmBuscasLogic& Logic() noexcept { return m_logic; }
  // A starting text in the search edit (the posting screens put the typed description there).
  void SetTexto(const std::string& texto);
  // The layout file name's form part for the kind: the caption without "/" and spaces, the logged
  // user's person, the caption again likewise (each kind keeps its own column layout).
  std::string NomeLayout() const;

protected:
  void FormShow() override;
  void FormClose() override;
  void FormKeyDown(QKeyEvent* event, bool& handled) override;
  void ReportaErro(const std::exception& e) noexcept override;
  // Key releases in the search edit drive the search timer.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void Constroi();
  void Liga();
  void MostraLista();
  void Seleciona();
  void Encerra();

  TBuscasTela m_tela;
  TfrmBuscasLogic m_logic;
  ui::TDataSource dsConsulta;
  ui::TPanel* pnSuperio = nullptr;
  ui::TLabel* Label13 = nullptr;
  ui::TEdit* edPesquisa = nullptr;
  ui::TLabel* lbDataI = nullptr;
  QDateEdit* dtDataI = nullptr;
  ui::TLabel* lbDataF = nullptr;
  QDateEdit* dtDataF = nullptr;
  ui::TBitBtn* btnInfCliente = nullptr;
  ui::TBitBtn* imSelecionar = nullptr;
  ui::TDBGrid* dbgConsulta = nullptr;
  QTimer* tmPesquisa = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QAction* ABRIRCADASTROS1 = nullptr;
};

// The form while it is open (the program's global form variable); cleared when it closes.
extern TfrmBuscas* frmBuscas;

// The opening contract: creates the form into frmBuscas, sets the kind, the return kind, the screen
// that asks (`origem`), the receiver, a starting text and the extra key, shows it modally and releases
// it. Returns the modal result (the receiver, not the result, tells what was chosen).
int MostraBuscas(QWidget* owner, const TBuscasTela& tela, TTipoBusca busca, TTipoRetorno retorno,
                 std::function<void(const TSelecaoBusca&)> seleciona, TOrigemBusca origem = {},
                 const std::string& texto = {}, int id = 0);

// The bank search for `retorno` (trPDVNovo, trNOTAFISCAL), opened modally as MostraBuscas does: the
// chosen account's CODIGO, 0 when the search was closed without a choice.
int EscolheBancoBusca(QWidget* owner, const TBuscasTela& tela, TTipoRetorno retorno);
// The PIX key search for `retorno` (trPixNF for the sale screens, trPix for the stand-alone charge),
// opened modally: a choice is loaded into `dados` (RecebeDadosPIX) and handed to `escolhido` as well
// (the charge form shows the key it took). True when a key was chosen; otherwise `dados` is untouched.
bool EscolheChavePixBusca(QWidget* owner, const TBuscasTela& tela, TTipoRetorno retorno, TDadosPIX& dados,
                          const std::function<void(const TSelecaoBusca&)>& escolhido = {});

// The grid's title of column `campo` of a search list (the field's name for a column without one,
// which the list does not show).
std::string TituloColunaBusca(const std::string& campo);
