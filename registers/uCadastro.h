#pragma once
// The register form every register of the program is built on (TfrmCadastro): the search panel with
// its live search, result grid and buttons, the register panel with its tabs and store/cancel
// controls, the inline lookup panels and the active/deactivated popup, all with the template's
// component names. The rules live in the register's TfrmCadastroLogic; this form builds the widgets,
// passes the user's actions to the logic and shows the logic's state.

#include "registers/uCadastroLogic.h"

#include "core/screens/uFormSetup.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

#include <memory>
#include <vector>

class QAction;
class QFormLayout;
class QMenu;
class QTimer;

// What a register form needs from the program around it.
struct TCadastroTela {
  TdmConnection* dm = nullptr;            // required
  IMensagem* Mensagem = nullptr;          // required
  IRelatorioCadastro* Relatorio = nullptr; // required
  TContextoTela Contexto;                 // the logged user, company and screen preferences
  // Milliseconds between a change of the search text and its search; 0 searches at every change.
  int AtrasoPesquisa = 0;
};

class TfrmCadastro : public ui::TForm {
public:
  // Builds the template's panels and controls around `logic` (owned by the form) with caption
  // `caption` and the list columns `colunas`. Throws Exception when the setup lacks a required part.
  TfrmCadastro(QWidget* owner, const QString& name, const QString& caption, std::unique_ptr<TfrmCadastroLogic> logic,
               const TCadastroTela& tela, std::vector<ui::TGridColumn> colunas);
  ~TfrmCadastro() override;

  TfrmCadastroLogic& Logic() const noexcept { return *m_logic; }

  // The template's methods as the form runs them: AbreTela shows the search state and searches with
  // the emptied text (PesquisaAbertura); Pesquisa searches with the typed text.
  void AbreTela();
  virtual void Pesquisa();
  // Shows the logic's state on the screen: the panel in front, the buttons the rights allow, the
  // popup of the current view, the picker's groups.
  void MostraEstado();

protected:
  void FormShow() override;
  void FormClose() override;
  // Enter on the list alters its row (or picks it in picker mode); Esc on a lookup panel cancels it.
  void FormKeyDown(QKeyEvent* event, bool& handled) override;
  // While a row is added or altered Esc asks (default No) and, on yes, drops it back to the list.
  bool EmEdicao() const override;
  bool ConfirmaAbandono() override;
  void AbandonaEdicao() override;
  // An exception a handler let through: "Não foi possível enviar a solicitação!" with its text.
  void ReportaErro(const std::exception& e) noexcept override;

  // The register's controls: called after the logic loaded a row (Novo, Altera), to copy what the
  // data-aware controls do not show; and before a store, to copy it back.
  virtual void MostraCampos() {}
  virtual void LeCampos() {}
  // The register's own controls that follow the logic's state (buttons of its own), after MostraEstado.
  virtual void MostraEstadoRegistro() {}
  // The search AbreTela runs once the text is emptied. Default: Pesquisa.
  virtual void PesquisaAbertura() { Pesquisa(); }
  // After a store brought the search panel back (the list as the register wants it after a store).
  virtual void AposGravar() {}
  // The control that takes the focus on the register panel.
  virtual QWidget* PrimeiroCampo() const { return nullptr; }
  // The control where field `campo` is typed: the data-aware control bound to it, unless the
  // register shows the field in a control of its own (a state list). Null when none.
  virtual QWidget* ControleDoCampo(const std::string& campo) const;
  // Esc on a lookup panel: the register's cancel of that lookup. Default: back to the register panel.
  virtual void CancelaBusca() { FechaBusca(); }
  // Enter on a lookup panel's list: the register's confirm of that lookup. Default: nothing.
  virtual void ConfirmaBusca() {}

  // Shows lookup panel `painel` over the register panel; the title bar's buttons are disabled until
  // FechaBusca brings the register panel back.
  void AbreBusca(ui::TPanel* painel);
  void FechaBusca();
  // Adds a row "caption control" to the first tab; the caption names the control's field in the
  // messages of a failed store.
  void AdicionaCampo(const QString& caption, QWidget* control);
  // Focuses the control named `nome` (or, with no name, the one of field `campo`), switching to its
  // tab (`aba`, or the one that holds it) first.
  void FocaControle(const std::string& nome, const std::string& aba, const std::string& campo = {});

  std::unique_ptr<TfrmCadastroLogic> m_logic;
  TCadastroTela m_tela;
  ui::TDataSource dsConsulta;
  ui::TDataSource dsCad;

  ui::TPanel* pnConsulta = nullptr;
  ui::TEdit* edPesquisa = nullptr;
  ui::TGroupBox* gbSuperior = nullptr;
  ui::TBitBtn* btnIncluir = nullptr;
  ui::TBitBtn* btnAlterar = nullptr;
  ui::TGroupBox* gbSeleciona = nullptr;
  ui::TBitBtn* btnSelecionar = nullptr;
  ui::TBitBtn* imSelecionar = nullptr;
  ui::TDBGrid* dbgConsulta = nullptr;
  ui::TPanel* pnInferior = nullptr;
  ui::TBitBtn* btnImprimir = nullptr;
  ui::TBitBtn* btnDelete = nullptr;
  ui::TBitBtn* btnInformacao = nullptr;
  ui::TPanel* pnCadastro = nullptr;
  ui::TPageControl* pcCadastro = nullptr;
  ui::TTabSheet* tsBasicos = nullptr;
  QFormLayout* flBasicos = nullptr;
  ui::TPanel* pnInferior_cons = nullptr;
  ui::TBitBtn* imCancela = nullptr;
  ui::TBitBtn* imGravar = nullptr;
  QMenu* pmAtivo = nullptr;
  QAction* Ativar1 = nullptr;
  QAction* Desativar1 = nullptr;
  QAction* ExibirAtivos1 = nullptr;
  QAction* ExibirDesativados1 = nullptr;
  QTimer* tmPesquisa = nullptr;

private:
  void Constroi(const QString& caption, std::vector<ui::TGridColumn> colunas);
  void Liga();
  void MostraPainel(QWidget* frente);
  void VaiParaCadastro();
  void Seleciona();
  void Grava();
  void AcaoLista();

  std::vector<ui::TPanel*> m_buscas;
};
