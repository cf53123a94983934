#pragma once
// The users register without a screen: the list of users of the logged company, a user's row with
// every list of rights and shortcuts (register rights, menu items, special rights, CFOPs, payment
// operations, document models, shortcut panel and function keys), their validation and their save
// in one transaction. What is saved takes effect at the user's next log-in, which reads it again.

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemSeam.h"

#include "platform/report/ReportService.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The register code of this screen in USUARIOS_CADASTRO.
inline constexpr int kCadastroUsuarios = 4;

// The rights of a user on one register screen.
struct TDireitoCadastro {
  int IDCadastro = 0;
  std::string Modulo, Descricao;
  bool Incluir = false, Alterar = false, Deletar = false, Relatorio = false, Detalhes = false, Outros = false;
};

// One item of the main menu as the menu form lists it: its component name, caption and depth (1 to 4).
struct TItemMenu {
  std::string Campo;
  std::string Caption;
  int Nivel = 1;
};

// An entry of the "Personalização do Menu" list: the item's name, its indented text and the tick.
struct TRestricaoMenu {
  std::string Campo;
  std::string Texto;
  bool Ativo = false;
};

struct TPermissaoUsuario {
  int Codigo = 0;          // IDCONFIGESPECIAL
  std::string Descricao;   // code + " - " + description
};
struct TCodigoDescricao {
  int Codigo = 0;          // IDCFOP, IDOPERACAO or IDMODELO
  std::string Descricao;
};
struct TAtalhoPainel {
  int IDAtalho = 0;        // index in AlvosAtalho()
  std::string Descricao;
  int Ordem = 0;
};
struct TAtalhoTecla {
  std::string IDMenu;      // index + " | " + target name
  std::string Tecla;       // "F1" .. "F12"
};

// A user as the register edits him. Flags holds every 0/1 column of USUARIOS the form shows.
struct TUsuarioCadastro {
  int Codigo = 0;  // 0: a new user (the database gives the code)
  std::string Usuario;
  std::string Senha;            // the password edit: the stored text until the user types a new one
  std::string CodigoSeguranca;  // the security-code edit, likewise
  std::string Admin = "Não";    // "Sim" or "Não"
  int IDPessoa = 0;
  std::string NomePessoa;
  int DiasVencimento = 0;
  int ModeloPadrao = -1;        // -1 or 0: none
  long long IDUserWeb = 0;
  std::map<std::string, int> Flags;

  std::vector<TDireitoCadastro> Cadastros;
  std::vector<TRestricaoMenu> Menu;
  std::vector<TPermissaoUsuario> Especiais;
  std::vector<TCodigoDescricao> CFOPs;
  std::vector<TCodigoDescricao> Operacoes;
  std::vector<TCodigoDescricao> Modelos;
  std::vector<TAtalhoPainel> Atalhos;
  std::vector<TAtalhoTecla> AtalhosTecla;

  // The stored password and security code as the record was opened (empty for a new user).
  std::string SenhaInicial, CodSegurancaIni;
};

// A row of the list.
struct TLinhaUsuario {
  int Codigo = 0;
  std::string Login, Nome, Apelido, Administrador;
};

// The buttons of the list the logged user's rights on this screen show.
struct TBotoesUsuarios {
  bool Incluir = false, Alterar = false, Apagar = false, Listagens = false, Detalhes = false;
};

// The logged user as this screen sees him.
struct TUsuarioLogadoCadastro {
  int Codigo = 0;
  int Empresa = 0;
  bool PermiteAlterarUsuarios = false;
};

class TfrmUsuariosLogic {
public:
  // Works on the working connection of `dm` and tells through `msg`; both must outlive it. `menu` is
  // the main menu's items in walking order (empty: the menu list stays empty and is not saved).
  TfrmUsuariosLogic(TdmConnection& dm, IMensagem& msg, TUsuarioLogadoCadastro logado, std::vector<TItemMenu> menu = {});

  // The 50 targets of the shortcut pickers, by index.
  static const std::array<const char*, 50>& AlvosAtalho();
  // Every 0/1 column of USUARIOS the form edits, with the value a new user starts with.
  static const std::vector<std::pair<const char*, int>>& FlagsNovoUsuario();

  // The buttons the logged user's USUARIOS_CADASTRO row for this screen allows (none without a row).
  TBotoesUsuarios ConfigUser();
  // Users of the logged company joined to their person, whose login starts with `texto`, active (1)
  // or not (0), by code.
  std::vector<TLinhaUsuario> Pesquisa(const std::string& texto, int ativo = 1);

  // A new user: every flag at its starting value, the register rights of the template user 0 all
  // ticked, no menu item ticked.
  TUsuarioCadastro Novo();
  // Opens user `codigo` with every list. Refused (a message, nothing returned): a logged user without
  // PermiteAlterarUsuarios opening another user ("Você não tem permissão para alterar cadastros!"),
  // no code ("Não existem dados para alterar!"), code 1 ("Você não pode alterar esse usuário!!!").
  std::optional<TUsuarioCadastro> Altera(int codigo);

  // The checks of the record in order; the first failing one is shown (INF_OTHER) and false returned,
  // with CampoFalha naming its column. A login another user has is refused, and so is a person code
  // with no person.
  bool Valida(const TUsuarioCadastro& u);
  // The USUARIOS column the last failed check was about ("" none): the screen focuses its control.
  const std::string& CampoFalha() const noexcept { return m_campoFalha; }
  // The message dialog the screen asks and tells through.
  IMensagem& Mensagem() noexcept { return m_msg; }
  // Validates and saves the user and every list in one transaction: ATIVO 1, the logged company,
  // DATAVALIDADESENHA today, a changed password or security code stored as the log-in's salted hash
  // (an emptied code as empty). On success u.Codigo is the user's code and the stored texts are
  // those of the record. A failure rolls everything back and shows ERR_OTHER "Não foi possível enviar
  // a solicitação!" with the error. Returns whether it was saved.
  bool Grava(TUsuarioCadastro& u);
  // Deletes user `codigo` after CONF_OTHER "Deseja realmente excluir o cadastro?". Code 1 is never
  // deleted.
  bool Deleta(int codigo);

  // The rows of the list for the template "usuarios" (dataset USUARIOS: CODIGO, LOGIN, PESSOAS,
  // APELIDO, ADMINISTRADOR).
  static report::TReportTable TabelaListagem(const std::vector<TLinhaUsuario>& linhas);
  // Every column of user `codigo` for the template "detalhe_usuarios" (dataset USUARIOS; no row when
  // there is no such user). Throws db::EDatabaseError.
  report::TReportTable TabelaDetalhe(int codigo);

  // The price-option rule: without PROD_EXIBEPANELPRECOS its three dependent flags become 0.
  static void RegraPrecos(TUsuarioCadastro& u);
  // Shortcut panel: a target already listed is refused ("Atalho já adicionado!"); ORDEM is renumbered
  // 1, 2, ... after adding and removing.
  bool AdicionaAtalho(TUsuarioCadastro& u, int indice);
  void RemoveAtalho(TUsuarioCadastro& u, size_t posicao);
  // Function keys: a key this user already has is refused ("Atalho já utilizado!"); one target may
  // have several keys.
  bool AdicionaAtalhoTecla(TUsuarioCadastro& u, int indice, const std::string& tecla);
  // A special right (appended as it comes), every active right of the catalogue not yet listed.
  static void AdicionaPermissao(TUsuarioCadastro& u, const std::string& codigo, const std::string& descricao);
  void AddTodasPermissoesEspeciais(TUsuarioCadastro& u);
  // CFOPs and operations, once each, with their descriptions.
  bool AdicionaCFOP(TUsuarioCadastro& u, int codigo);
  bool AdicionaOperacao(TUsuarioCadastro& u, int codigo);
  // NOME of person `codigo` ("" when there is none).
  std::string NomePessoa(int codigo);
  // "CFOP - DESCRICAO" of CFOP `codigo`, or the default sale CFOP's text when there is none.
  std::string DescricaoCFOP(int codigo);
  // The operation's description, or "VENDA A VISTA" when there is none.
  std::string DescricaoOperacao(int codigo);

private:
  std::vector<TDireitoCadastro> CriaCadastros(int codigo, bool novo);
  std::vector<TRestricaoMenu> CriaRestricoes(int codigo, bool novo);
  std::string DescricaoDe(const std::string& sql, int codigo);

  TdmConnection& m_dm;
  IMensagem& m_msg;
  TUsuarioLogadoCadastro m_logado;
  std::vector<TItemMenu> m_menu;
  std::string m_campoFalha;
};
