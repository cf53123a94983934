#pragma once
// The special rights of the users: the check a guarded action calls (VerificaPermissaoEspecial), the
// supervisor release it asks for when the logged user cannot go on by himself, and the log of every
// release (LOG_LIBERACAO). A supervisor is an active user of the logged company who holds the right
// and names himself by user name and password, or by user name and security code where the company's
// CONFIG.PDV_USASEGUR is 1. Failed releases in a row slow the next try down as failed log-ins do.

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemLogic.h"

#include <chrono>
#include <functional>
#include <string>

// Code 0 stands for every right.
inline constexpr int kPermissaoTudo = 0;

// The logged user as the check sees him (from the log-in row and the main window).
struct TUsuarioPermissao {
  int Codigo = 0;            // USUARIOS.CODIGO
  int IDFuncionario = 0;     // his person (PESSOAS.CODIGO)
  int Empresa = 0;           // the company he logged in to
  bool PermiteSemSenha = false;  // USUARIOS.PERMITESEMSENHA = 1
};

class TPermissoesEspeciais {
public:
  // Works on the working connection of `dm` (UserLiberou and PessoaLiberou of its MorvParametros)
  // and asks through `msg`; both must outlive it.
  TPermissoesEspeciais(TdmConnection& dm, TMensagem& msg, TUsuarioPermissao usuario);

  // True when the guarded action `codigo` may go on. UserLiberou / PessoaLiberou start on the logged
  // user and become the supervisor's on a supervisor release. The logged user holding the right with
  // PermiteSemSenha passes without a dialog; otherwise the user name and password (or security code)
  // of a supervisor are asked, `pergunta` replacing the standard question when not empty. A
  // supervisor whose row for `codigo` has PERMITE other than 1 is refused even when he holds code 0.
  // A cancelled dialog answers false silently; a refusal shows ERR_OTHER "não foi possível enviar a
  // solicitação!" with `recusa` (or "Esse uSUÁRio não tem permiSSÃO para isso") as details. Every
  // grant is logged first; a grant that cannot be logged is refused with the error as details.
  // Never throws. `naoUsado` changes nothing (callers pass false).
  bool VerificaPermissaoEspecial(int codigo, const std::string& recusa = {}, const std::string& pergunta = {},
                                 bool naoUsado = false);

  // Inserts one LOG_LIBERACAO row (DATAHORA = CURRENT_TIMESTAMP) in a transaction of its own,
  // committed at once. Throws db::EDatabaseError.
  void GravaLogLiberacao(const std::string& tela, const std::string& mensagem, const std::string& detalhes, int codigo,
                         int usuarioSistema, int usuarioLiberou);

  // True when user `idUsuario` holds right `codigo`: his row for that code decides (PERMITE = 1), and
  // without one a row for code 0 with PERMITE = 1. Throws db::EDatabaseError.
  bool PossuiPermissao(int idUsuario, int codigo);

  // Refused supervisor tries in a row since the last grant, counted for the whole program (a screen
  // that makes a new object does not start again from zero).
  static int Falhas() noexcept;
  // Forgets the refused tries (a new log-in).
  static void ZeraFalhas() noexcept;
  // Waits before a try after repeated refusals (EsperaAposFalhas of the log-in). Unset: sleeps.
  std::function<void(std::chrono::seconds)> Espera;

private:
  bool Recusa(const std::string& detalhes);
  bool Concede(int codigo, const std::string& pergunta, int liberou);

  TdmConnection& m_dm;
  TMensagem& m_msg;
  TUsuarioPermissao m_usuario;
};
