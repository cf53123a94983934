#pragma once
// The rules every register of the program follows, with no screen: the list searched as the user
// types, the one row edited in a client dataset and applied back to its table, the user's rights of
// the register, the active and deactivated views, the delete with its confirmation, the list and
// details reports, and the messages of each step. A register derives from TfrmCadastroLogic, gives
// its table, queries and register number in TDefinicaoCadastro and overrides the steps that differ;
// its form (a TfrmCadastro) only mirrors this state on the screen.

#include "registers/uRelatorioCadastro.h"

#include "core/screens/uMensagemSeam.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class TdmConnection;

// What one user may do in one register: each true when its column of USUARIOS_CADASTRO is 1.
struct TDireitosCadastro {
  bool Incluir = false;
  bool Alterar = false;
  bool Deletar = false;
  bool Relatorio = false;
  bool Detalhes = false;
  bool Outros = false;
};

// The rights of user `usuario` in register number `registro` (IDCONFIGCAD). No row, or a NULL or
// other value than 1 in a column, leaves that right out. Throws db::EDatabaseError.
TDireitosCadastro LeDireitosCadastro(db::Connection& connection, db::Transaction* transaction, int usuario,
                                     int registro);

// What a register gives the pattern.
struct TDefinicaoCadastro {
  std::string Tabela;           // the table as the database stores its name: "CIDADE", "SUB-GRUPO"
  std::string Chave;            // its key column, assigned by the database on insert
  int Registro = 0;             // the register's number in USUARIOS_CADASTRO.IDCONFIGCAD
  std::string SqlPesquisa;      // the list; its parameters are set by ParametrosPesquisa
  std::string SqlCadastro;      // the one row to edit; its single parameter is the key
  std::string SqlDetalhe;       // the details report's row; parameter ID is the key
  std::string NomeDataSet;      // the name under which the reports see the rows
  std::string RelatorioLista;   // the list template
  std::string RelatorioDetalhe; // the details template
  bool TemAtivo = false;        // the table has ATIVO and the list has the active/deactivated views
  bool TemValidacao = false;    // the register checks the row before storing (Valida)
  // The message of a stored row; empty: "Registro inserido com sucesso!" or "Registro alterado com
  // sucesso!".
  std::string MensagemGravado;
  // A register without a rights check: these rights for every user, USUARIOS_CADASTRO not read.
  std::optional<TDireitosCadastro> DireitosFixos;
  // Fields the edit chain requires: a row with one of them null or blank is not stored, and the
  // message names the field.
  std::vector<std::string> Obrigatorios;
  // Fields whose value identifies one row (a code): a second row with the same value is not stored,
  // and the message names the field and the value. `Condicao`, when given, is an SQL condition on
  // the table that limits the rows compared (only Brazilian cities share the IBGE codes).
  struct TUnico {
    std::string Campo;
    std::string Condicao;
  };
  std::vector<TUnico> Unicos;
};

// The panel the user sees.
enum class TTelaCadastro { tcConsulta, tcCadastro, tcBusca };

// A failed check of a store: the message, its kind and the control that takes the focus.
struct TFalhaValidacao {
  std::string Mensagem;
  eMSG Tipo = eMSG::INF_OTHER;
  std::string Controle;  // component name of the control to focus ("" the one bound to Campo)
  std::string Aba;       // component name of its tab ("" its own, or none)
  std::string Campo;     // the field that failed ("" none named)
  std::string Detalhes;  // the details panel's text
};

class TfrmCadastroLogic {
public:
  // Works on the working connection of `dm` and its main transaction; messages go to `mensagem`,
  // prints to `relatorio`. `usuario` is the logged user's code, `empresa` the logged company. All
  // must outlive the object.
  TfrmCadastroLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario, int empresa,
                    TDefinicaoCadastro definicao);
  virtual ~TfrmCadastroLogic();
  TfrmCadastroLogic(const TfrmCadastroLogic&) = delete;
  TfrmCadastroLogic& operator=(const TfrmCadastroLogic&) = delete;

  const TDefinicaoCadastro& Definicao() const noexcept { return m_def; }
  TTelaCadastro Tela() const noexcept { return m_tela; }
  const TDireitosCadastro& Direitos() const noexcept { return m_direitos; }
  // The text of the last search.
  const std::string& TextoPesquisa() const noexcept { return m_texto; }
  // The control a failed check asked to focus, and its tab ("" when none); cleared by each store.
  const TFalhaValidacao& UltimaFalha() const noexcept { return m_falha; }
  // True while a row is being added or altered (the register or a lookup panel in front).
  bool EmEdicao() const noexcept { return m_tela != TTelaCadastro::tcConsulta; }
  // The name a message gives field `campo`: the caption of its control as the form declared it (in
  // capitals, without ":" or "*"), else the field's name.
  void DefineRotulo(const std::string& campo, const std::string& rotulo);
  std::string Rotulo(const std::string& campo) const;

  // --- The pattern's methods ---------------------------------------------------------------------
  // The search state: the list panel in front, the rights applied, the active view. Does not search:
  // the form clears the search text, which searches.
  virtual void AbreTela();
  // Runs the list query with `texto` (and ATIVO = Ativo where the table has it) into cdsPesquisa; the
  // list is never filtered in memory. A failure shows "Não foi possível enviar a solicitação!".
  void Pesquisa(const std::string& texto);
  // Runs the list again with the last text, keeping the current row where it is still listed.
  void Repesquisa();
  // The register panel in front.
  virtual void Avanca();
  // The list panel in front; the edit chain closed.
  virtual void Volta();
  // A new row in the edit chain with the register's defaults.
  void Novo();
  // The current list row loaded into the edit chain for editing (nothing without the right; an
  // empty list says so and goes back to the search state, and so does a row PermiteAlterar refuses).
  void Altera();
  // Checks the edited row; ValidaCampos is 1 when it passed. Shows the first failure's message.
  void Valida();
  // Validates and stores the edited row, then says so. The row is applied only when it passes the
  // register's checks and the pattern's (required fields, sizes of the columns, codes already
  // stored): the first failure is shown naming the field, ValidaCampos becomes 0, UltimaFalha says
  // what to focus, and the row stays in the edit chain as typed. A store the database refuses all
  // the same stays in the edit chain too, with the field named where the database names it.
  void Grava();
  // A value typed into field `campo` that the field cannot take (`texto` as typed): shows it as a
  // failed store of that field.
  void RecusaValor(const std::string& campo, const std::string& texto);
  // Deletes the current list row after the confirmation.
  virtual void Deleta();
  // Reads the user's rights of the register, less those RetemDireitos withholds.
  void ConfigUser();
  // Prints the list of the current search result (its order included).
  void Relatorio();
  // Prints the details of the current list row; nothing on an empty list.
  void Detalhes();
  // Opens a lookup panel over the register panel (tcBusca); FechaBusca brings the register panel back.
  void AbreBusca() noexcept { m_tela = TTelaCadastro::tcBusca; }
  void FechaBusca() noexcept { m_tela = TTelaCadastro::tcCadastro; }
  // Picker mode: hands the current row to the caller. Returns true when the form must close.
  virtual bool Seleciona() { return false; }
  // True while the form is a picker (the register's mode field is not 0).
  virtual bool ModoSelecao() const { return false; }

  // --- What the form's handlers do -----------------------------------------------------------------
  void btnIncluirClick();
  void btnAlterarClick();
  // Picker mode: Seleciona (true when the form must close); otherwise Alterar when it is allowed.
  bool dbgConsultaDblClick();
  void btnDeleteClick();
  // Drops the edited row and goes back to the search state.
  void imCancelaClick();
  // Grava, then the search state only when the row was stored.
  virtual void imGravarClick();
  // Activates (1) or deactivates (0) the current list row once PermiteAtivaDesativa allows it; the
  // list is searched again when it worked. Nothing on an empty list.
  virtual void AtivaDesativa(int estado);
  // Shows the active (1) or the deactivated (0) rows.
  void Exibe(int ativo);

  // --- Fields ---------------------------------------------------------------------------------------
  int Ativo = 1;         // the view of the list
  int ValidaCampos = 1;  // 1 when the last validation passed

  // The list (the search query's rows) and the edit chain (the one row being edited).
  db::Query fdqPesquisa;
  db::ClientDataSet cdsPesquisa;
  db::Query fdqCad;
  db::ClientDataSet cdsCad;

protected:
  // Sets the list query's parameters from the typed text.
  virtual void ParametrosPesquisa(db::Query& q, const std::string& texto) = 0;
  // Pesquisa: after the list was loaded (its order, the row to stand on).
  virtual void AposPesquisa() {}
  // Novo: before the new row (pick lists).
  virtual void AntesNovo() {}
  // Novo: the defaults of the new row (cdsCad is in insert).
  virtual void Padroes() {}
  // Altera: fills what the data-aware controls do not show, once the row is in edit.
  virtual void AposAltera() {}
  // Grava: copies what is not data-aware into the row, before it is posted.
  virtual void AntesGrava() {}
  // Valida: the register's checks in order; the first failure, or nothing.
  virtual std::optional<TFalhaValidacao> Checa() { return std::nullopt; }
  // Altera: whether the listed row of key `chave` may be altered, asked before it is loaded. A
  // register that refuses says why itself. Default: every row.
  virtual bool PermiteAlterar(const Variant& chave)
  {
    (void)chave;
    return true;
  }
  // AtivaDesativa: whether the current list row (key `chave`; null on an empty list, which is then
  // left as it is whatever the answer) may be made active (`estado` 1) or deactivated (0). A register
  // that refuses says why itself. Default: every row.
  virtual bool PermiteAtivaDesativa(int estado, const Variant& chave)
  {
    (void)estado;
    (void)chave;
    return true;
  }
  // ConfigUser: takes out of `direitos` (the user's rights as read) those the register never gives,
  // such as deleting in a register whose rows are kept. Default: none.
  virtual void RetemDireitos(TDireitosCadastro& direitos) const { (void)direitos; }
  // Grava: whether the edited row's value of unique field `campo` must be compared with the stored
  // rows (a city abroad carries its country's code, which many cities share). Default: always.
  virtual bool ComparaUnico(const std::string& campo) const
  {
    (void)campo;
    return true;
  }

  // Grava: the message of a stored row, asked after Aplica (`novo` for an inserted row). Default: the
  // definition's MensagemGravado, else "Registro inserido com sucesso!" / "Registro alterado com
  // sucesso!".
  virtual std::string MensagemGravado(bool novo) const;

  // Grava: writes the edited row, posted first, to the database and commits. Default: the edit
  // chain applied in a transaction of its own. A register that keeps other rows with it writes them
  // all in one transaction. Throws what the database throws, leaving the rows as typed.
  virtual void Aplica();

  // The current list row's key; requires a row.
  Variant ChaveAtual() const;
  // Loads the row of `chave` into the edit chain (null: no row).
  void AbreCadastro(const Variant& chave);
  // Runs `sql` on the general query with its parameters in order and gives the rows.
  void Consulta(db::ClientDataSet& destino, const std::string& sql, const std::vector<Variant>& valores);
  void MostraMensagem(eMSG tipo, const std::string& texto, const std::string& detalhes = {});

  TdmConnection& m_dm;
  IMensagem& m_mensagem;
  IRelatorioCadastro& m_relatorio;
  int m_usuario;
  int m_empresa;

private:
  std::optional<TFalhaValidacao> ChecaPadrao();
  TFalhaValidacao FalhaDoBanco(const std::exception& e);
  void Falha(TFalhaValidacao falha);

  TDefinicaoCadastro m_def;
  std::vector<std::pair<std::string, std::string>> m_rotulos;
  Variant m_chaveEditada;  // the key the edited row was loaded with (null for a new row)
  bool m_novo = false;
  TTelaCadastro m_tela = TTelaCadastro::tcConsulta;
  TDireitosCadastro m_direitos;
  TFalhaValidacao m_falha;
  std::string m_texto;
};

// The messages of the pattern, as the forms hold them.
namespace msgcadastro {
inline constexpr const char* Solicitacao = "Não foi possível enviar a solicitação!";
inline constexpr const char* Erro = "Ocorreu um erro!";
inline constexpr const char* SemDadosAlterar = "Não existem dados para alterar!";
inline constexpr const char* FalhaEditar = "Não foi possível alterar esse cadastro!";
inline constexpr const char* Alterado = "Registro alterado com sucesso!";
inline constexpr const char* Inserido = "Registro inserido com sucesso!";
inline constexpr const char* SemRegistroExcluir = "Não existe registro para excluir!";
inline constexpr const char* ConfirmaExcluir = "Deseja realmente excluir o cadastro?";
inline constexpr const char* Excluido = "Registro excluído com sucesso!";
inline constexpr const char* FalhaExcluir = "Não foi possível excluir o registro!";
inline constexpr const char* ConfirmaAbandono = "Deseja cancelar este cadastro? O que foi digitado não será gravado.";
// The messages of a failed store, given the field's name (Rotulo) and, where there is one, the value.
std::string Obrigatorio(const std::string& rotulo);
std::string Duplicado(const std::string& rotulo, const std::string& valor);
std::string Tamanho(const std::string& rotulo, int tamanho);
std::string ValorInvalido(const std::string& rotulo, const std::string& valor);
} // namespace msgcadastro
