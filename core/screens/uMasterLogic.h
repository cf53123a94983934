#pragma once
// The main window without a screen: the companies and stock locations of the footer, the status
// line, the user's open cash register and the cash rules, and the function-key labels.

#include "core/startup/uConnection.h"
#include "core/screens/uFormSetup.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/db/ClientDataSet.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The program's version as the status line shows it.
inline constexpr const char* kVersaoSistema = "10.2.000";

// The twelve function-key labels for the user's shortcut rows (ATALHO, IDMENU): keys without a row
// read "F1  - Atalho Não Definido"; a row for "F5" whose IDMENU is "12|Vendas" makes "F5  -Vendas"
// (the caption is the text after the first "|", at most 100 characters). Rows for other keys are
// ignored.
std::array<std::string, 12> RotulosAtalhos(const std::vector<std::pair<std::string, std::string>>& linhas);

// How the opening of the user's session ended.
enum class TAberturaUsuario {
  auAberto,       // the user works on
  auFecha,        // the window closes (the user does not belong to the company)
  auEncerra,      // the program ends (a seller without any open cash register)
  auAbrirCaixa    // an operator without an open cash register, and no opening form to open one
};

class TMemIniFile;

// The wallpaper file for the application title `titulo` in the executable's folder `pastaExe`:
// "Gestão" uses Ferramentas/bg.png, "Quelvar" Ferramentas/bgquelvar.png; any other title none ("").
std::string ArquivoPapelParede(const std::string& titulo, const std::string& pastaExe);

// Pulls every person and then every product of the server company `empresaServidor` (its code as
// text) into the working base. Throws on failure.
using TSincronizaPessoasProdutos = std::function<void(const std::string& empresaServidor)>;

class TfrmMasterLogic {
public:
  // Works on the working connection of `dm` and shows through `msg`; both must outlive it.
  TfrmMasterLogic(TdmConnection& dm, TMensagem& msg);

  // Opens the companies with their cities and selects the central Empresa: EmpresaLogada := it. Then
  // the stock locations of that company, LocalEstoque := the first (0 when none). Throws
  // EDatabaseError.
  void CarregaEmpresas();
  // The footer's company choice: EmpresaLogada := `codigo`, the caption, the stock locations.
  // Returns false when the company is not in the list.
  bool EscolheEmpresa(int codigo);
  // Reopens the active stock locations of `idEmpresa`, ordered by ID.
  void CarregaLocaisEstoque(int idEmpresa);

  // The user's row, the status line and the open cash register of `usuario` (the log-in's user
  // name), with the log-in row `login` (its IDEMPRESA, OPERADORCAIXA and VENDAEMCAIXA), and the cash
  // rules. An operator without an open cash register gets the opening form (AbreCaixa) and the
  // question again, until he has one; without AbreCaixa the answer is auAbrirCaixa. Throws Exception
  // "Você possui mais de um caixa aberto, e essa configuração não é aceita!" for a seller with two or
  // more open cash registers; EDatabaseError.
  TAberturaUsuario AbreEVerificaUsuario(const std::string& usuario, db::ClientDataSet& login);
  // The labels of the user's shortcut rows (USUARIOS_ATALHOKEY).
  std::array<std::string, 12> CarregaAtalhos(int idUsuario);

  // The document-print parameters of `p` from sections CONFIG_DAV_A4 and CONFIG_DAV_CUPOM of `ini`.
  // Missing A4 templates default to the CONFIG row of EmpresaLogada (REL_ORCAMENTO_A4 ← DAV_ORCAMENTO,
  // REL_PEDIDO_A4 ← DAV_PEDIDO, REL_PREVENDA_A4 ← DAV_COMPRA, REL_COMPRA_A4 ← NFE_CONTROLE,
  // REL_OS_A4 ← DAV_ORDEMSERVICO) and the five A4 direct-print flags to its IMPRIME_DIRETO = 1;
  // printers and every receipt key default to empty or false. Throws EDatabaseError.
  void CarregaParametrosDAV(const TMemIniFile& ini, TParametros& p);

  // True when the profile has a server base (BancoServidor.Server not empty after trimming): the
  // manual synchronisation of people and products is offered.
  bool SincronizacaoDisponivel() const;
  // The manual synchronisation: when the server base answers, shows the wait notice, runs
  // `sincroniza` with BancoServidor.IDEmpresa as text and closes the notice; an exception shows
  // MSG_ERR with its text. A server that does not answer shows MSG_WAR "Falha ao conectar com o Banco
  // de Dados do Servidor.". An unset `sincroniza` only logs. Returns true when it ran to the end.
  bool SincronizaPessoasProdutos(const TSincronizaPessoasProdutos& sincroniza);
  // True when the logged user may personalise the program (UI_PERMITEUI = 1 of the user's row).
  bool PermitePersonalizar();
  // Takes the cash register on the current row of `caixa` (a CAIXAMOVIMENTO row) for the status
  // labels: IDCaixa, gbCaixa shown, lb1 "Caixa N.: " + ID, lb2 "Operador: " + `operador`, lb3 its
  // opening date and time and, with `troco`, lb4 "Troco: R$" + TROCOINICIAL.
  void MostraCaixa(db::ClientDataSet& caixa, const std::string& operador, bool troco);

  // The form set-up context of the logged user: User, EmpresaLogada with its CNPJ and name, and the
  // grid options of the central module's MorvParametros.
  TContextoTela ContextoTela();

  // Runs the cash-register opening form modally for the logged user. Returns false when the program
  // must end (the session then ends with auEncerra). Unset: no form.
  std::function<bool()> AbreCaixa;

  // The caption for the chosen company: "Sistema para Faturamento - " + RAZAOSOCIAL + " - CNPJ: " + CNPJ.
  std::string Caption;
  std::string lnUser;
  std::array<std::string, 4> lbCaixa;  // lb1 .. lb4
  bool gbCaixa = false;
  int EmpresaLogada = 0;
  int LocalEstoque = 0;
  std::string NomeUsuario;
  int IDCaixa = 0;
  int IDFuncionario = 0;
  int User = 0;

  db::ClientDataSet fdqEmpresa;
  db::ClientDataSet fdqLocalEstoque;
  db::ClientDataSet fdqUsuario;

private:
  TAberturaUsuario VerificaUsuario(const std::string& usuario, db::ClientDataSet& login);

  TdmConnection& m_dm;
  TMensagem& m_msg;
};
