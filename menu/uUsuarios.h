#pragma once
// The users register on screen (TfrmUsuarios, "Cadastro de Usuários do Sistema"): the list of users
// with its buttons, and the record with the user's fields and every list of rights and shortcuts.
// The rules are TfrmUsuariosLogic's; this form only shows and reads them.

#include "menu/uUsuariosLogic.h"

#include "registers/search/uBuscasLogic.h"

#include "core/documents/uRelatorio.h"

#include "platform/ui/Form.h"

#include <functional>
#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

// What the search writes for the user being edited: an operation, a CFOP, a special right (all texts).
struct TBuscaOperacoes {
  std::string CODIGO, DESCRICAO;
  void OnClear() { *this = {}; }
};
struct TBuscaCFOP {
  std::string CODIGO, CFOP, DESCRICAO;
  void OnClear() { *this = {}; }
};
struct TPermissaoEspecial {
  std::string CODIGO, DESCRICAO;
  void OnClear() { *this = {}; }
};

class TfrmUsuarios : public ui::TForm {
public:
  // `logic` and `relatorio` (the program's report runner; none: the prints do nothing) must outlive
  // the form.
  TfrmUsuarios(QWidget* owner, TfrmUsuariosLogic& logic, TRelatorio* relatorio = nullptr);

  // Back to the list: search cleared, active users listed, the buttons the logged user may use.
  void AbreTela();
  // Lists the users whose login starts with the search text.
  void Pesquisa();
  // A new user, or the selected one, in the record panel.
  void Novo();
  void Altera();
  // Saves the record; back to the list when it was saved.
  void Grava();
  // Deletes the selected user and lists again.
  void Deleta();
  // "&Listagens": the list on the template "usuarios"; "&Detalhes [F8]": the selected user on
  // "detalhe_usuarios" (nothing on an empty list). A failure shows ERR_OTHER "Ocorreu um erro!".
  void Relatorio();
  void Detalhes();
  // Shows "Exibir Desativados" (0) or "Exibir Ativos" (1).
  void ExibeAtivos(int ativo);

  // Picks the user's person in the people register (its picker mode for users): true with the chosen
  // person's code and name. Unset: the person's code is only typed.
  std::function<bool(int& codigo, std::string& nome)> SelecionaPessoa;

  // Opens the generic search of `busca` (tOperacao, tbCFOP, tbPermissoesEspeciais) for trUsuarios,
  // F3 in the operation, CFOP and special-right code boxes; the choice comes back through
  // RecebeBusca. Unset: the codes are only typed.
  std::function<void(TTipoBusca busca, const std::function<void(const TSelecaoBusca&)>& recebe)> AbreBusca;
  // Takes a choice of the search: the record it names (recBuscaOperacoes, recBuscaCFOP,
  // PermissaoEspecial) emptied and filled, its code into the code box and its description shown
  // beside it (edtDescOperacoes, edtDescCFOP, edDescPermissaoEspecial), the focus on the code box
  // so the add button is one Tab away.
  void RecebeBusca(const TSelecaoBusca& s);
  TBuscaOperacoes recBuscaOperacoes;
  TBuscaCFOP recBuscaCFOP;
  TPermissaoEspecial PermissaoEspecial;

  // The record as the panel shows it.
  const TUsuarioCadastro& Registro() const noexcept { return m_u; }
  // True while the record panel is in front: Esc then asks before the record is dropped.
  bool EmEdicao() const noexcept override;

protected:
  bool ConfirmaAbandono() override;
  void AbandonaEdicao() override { AbreTela(); }
  // Enter on the list alters the user.
  void FormKeyDown(QKeyEvent* event, bool& handled) override;
  void ReportaErro(const std::exception& e) noexcept override;

private:
  void MontaLista(QWidget* pagina);
  void MontaRegistro(QWidget* pagina);
  QWidget* PaginaDados();
  void MostraRegistro();
  void LeRegistro();
  void MostraListas();
  int LinhaAtual(QTableWidget* grade) const;

  void Imprime(const char* modelo, report::TReportTable tabela);

  TfrmUsuariosLogic& m_logic;
  TRelatorio* m_relatorio;
  TUsuarioCadastro m_u;
  int m_ativo = 1;
  std::vector<TLinhaUsuario> m_linhas;

  QStackedWidget* pnPrincipal = nullptr;
  QLineEdit* edPesquisa = nullptr;
  QTableWidget* grdUsuarios = nullptr;
  QPushButton *btnIncluir = nullptr, *btnAlterar = nullptr, *btnApagar = nullptr, *btnDetalhes = nullptr,
              *btnListagens = nullptr, *btnClonar = nullptr, *btnPessoa = nullptr;
  QTabWidget* pgcRegistro = nullptr;
  QLineEdit *edUsuario = nullptr, *edSenha = nullptr, *edCodSeguranca = nullptr, *edIDPessoa = nullptr,
            *edPessoa = nullptr, *edDias = nullptr, *edModeloPadrao = nullptr;
  QRadioButton *rbAdminSim = nullptr, *rbAdminNao = nullptr;
  std::map<std::string, QCheckBox*> m_flags;
  QListWidget* lstMenu = nullptr;
  QTableWidget* grdCadastros = nullptr;
  QLineEdit *edPermissao = nullptr, *edPermissaoDescricao = nullptr, *edModelo = nullptr, *edModeloDescricao = nullptr,
            *edCFOP = nullptr, *edOperacao = nullptr, *edtDescCFOP = nullptr, *edtDescOperacoes = nullptr;
  QTableWidget *grdEspeciais = nullptr, *grdModelos = nullptr, *grdAtalhos = nullptr, *grdAtalhosTecla = nullptr,
               *grdCFOPs = nullptr, *grdOperacoes = nullptr;
  QComboBox *cbAtalho = nullptr, *cbAtalhoTecla = nullptr, *cbTecla = nullptr;
};
