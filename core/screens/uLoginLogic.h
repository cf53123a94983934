#pragma once
// The log-in road without a screen: the profile list of morvconfig.ini, the user and password check
// against USUARIOS, the company's CPF/CNPJ asked when missing, and the pull from the server base
// where the profile has one. Passwords are kept as salted PBKDF2 hashes; an old unsalted hash is
// accepted once and replaced at that log-in.

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemLogic.h"
#include "core/startup/uMorvConfig.h"

#include "platform/db/ClientDataSet.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// How a try ended.
enum class TResultadoLogin {
  rlFalhou,   // the log-in window stays (wrong user or password, a failure shown to the user)
  rlEntrou,   // the user is in: the main window follows
  rlEncerra   // the program must end (identity refused, server base of another version, sync failure)
};

// The old stored form: upper-case hexadecimal MD5 of the upper-case hexadecimal MD5 of `senha`,
// each taken over the text as 7-bit ASCII (every other character becomes "?").
std::string SenhaMD5Antiga(std::string_view senha);
// A new stored form of `senha`: "PBKDF2-SHA256$<rounds>$<salt>$<hash>" (Base64), with a fresh
// random salt. Throws ECryptoError.
std::string GeraHashSenha(std::string_view senha);

// The check of a typed password against the stored text.
struct TConfereSenha {
  bool Confere = false;
  bool Substituir = false;  // the stored text is of the old form: store GeraHashSenha instead
};
// Compares `senha` (as typed, already upper case) with `armazenada` in either form. An empty stored
// text matches nothing.
TConfereSenha ConfereSenha(std::string_view armazenada, std::string_view senha);

// The wait before the next try after `falhas` failures in a row: none up to four, then 5 seconds
// growing by 5 for each further failure, at most 60.
std::chrono::seconds EsperaAposFalhas(int falhas);

// What the log-in needs from the program.
struct TLoginSetup {
  TdmConnection* Connection = nullptr;  // required
  TMensagem* Mensagem = nullptr;        // required
  std::function<void()> CriaDMPSP;
  std::function<void()> CriaDMConfig;
  // Pulls products and people from the server base and pushes the pending documents. Unset: nothing
  // is pulled (logged). Throws on failure.
  std::function<void(int perfil)> Sincroniza;
  // Waits before a try after repeated failures. Unset: sleeps.
  std::function<void(std::chrono::seconds)> Espera;
  // Applies a visual style by name; false when it does not exist.
  std::function<bool(const std::string&)> AplicaEstilo;
};

class TfrmLoginLogic {
public:
  // Throws Exception when the connection or the message routine is missing.
  explicit TfrmLoginLogic(TLoginSetup setup);

  // The profile list with the last choice and user name of the file.
  struct TListaPerfis {
    std::vector<TPerfilBanco> Perfis;
    int Selecionado = -1;  // index in Perfis, -1 none
    std::string Usuario = "ADMIN";
  };
  TListaPerfis CarregaBanco() const;

  // The log-in road for profile `perfil` with `usuario` and `senha` as typed (letters are taken in
  // upper case). Every message goes through the message routine; never throws.
  TResultadoLogin Entra(int perfil, const std::string& usuario, const std::string& senha);

  // Failed tries in a row since the last success.
  int Falhas() const noexcept { return m_falhas; }
  // The logged user's USUARIOS row (open until the program ends) and the company with its city.
  db::ClientDataSet fdqLogin;
  db::ClientDataSet fdqEmpresa;
  int User = 0;
  std::string Modulo = "MorvNFE";

private:
  TResultadoLogin Caminho(int perfil, const std::string& usuario, const std::string& senha);
  bool ConfereUsuario(const std::string& usuario, const std::string& senha);
  void AbreEmpresa(int idEmpresa);
  // Asks for the company's CPF/CNPJ until a valid one is confirmed and stores it; false when the user
  // closed the prompt (nothing stored).
  bool IdentidadeEmpresa(const TPerfilConfig& perfil0);
  TResultadoLogin BancoServidor(int perfil);
  void Falhou(const std::string& usuario, const std::string& motivo);

  TLoginSetup m_s;
  TdmConnection& m_dm;
  TMensagem& m_msg;
  int m_falhas = 0;
};
