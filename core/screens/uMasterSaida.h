#pragma once
// The main window's checks around the working day: the database version at opening, the filter of
// held-down keys, and the closing road with the database backup the company makes mandatory or the
// terminal offers.

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemLogic.h"
#include "core/startup/uMorvConfig.h"

#include "platform/rtl/DateTime.h"

#include <functional>
#include <string>

// True when VERSAO + VERSAO_CONSULTA + VERSAO_BANCO, joined as stored, equal the digits of the
// program's version ("10.2.000" → "102000").
bool VersaoBancoConfere(const std::string& versao, const std::string& consulta, const std::string& banco);
// Reads SISTEMA of the working connection; when it does not match the program shows ERR_OTHER "A
// versão do banco de dados está diferente da versão do sistema! Por favor contacte o suporte." and
// returns false (the program ends). No updater is started. Throws EDatabaseError.
bool VerificaVersaoBanco(TdmConnection& dm, TMensagem& msg);

// The held-down key filter: true when a key press must be swallowed, that is an automatic repeat of
// any key but Backspace and the four arrows (Qt::Key values), unless the counter's product-code edit
// has the focus.
bool DescartaTeclaRepetida(int key, bool repeticao, bool codigoProdutoComFoco) noexcept;

// The stamp of a backup file: the digits of `quando` in short date and long time ("ddmmyyyyhhnnss").
std::string CarimboBackup(TDateTime quando);
// The archive the backup file `backup` is packed into: the same folder and name, ".fbk" replaced
// by ".zip" (any other name gets ".zip" added).
std::string ArquivoZipBackup(const std::string& backup);
// True when the host of the working base is this machine: empty, or starting with "127.0.0.1" or,
// in upper case, "LOCALHOST".
bool BancoLocal(const std::string& servidor);

// The update button of the main window: shows INF_OTHER "Seu sistema será encerrado e iniciará o
// programa de Atualização!" and calls `encerra` (the application ends). No updater program is
// started: this installation has none.
void AtualizaSistema(IMensagem& msg, const std::function<void()>& encerra);

// The backup of the working base and the closing road.
class TBackupSaida {
public:
  // Works on `dm` (its BancoAtual and working parameters) and shows through `msg`.
  TBackupSaida(TdmConnection& dm, TMensagem& msg);

  // The closing road: the target folder of `terminal` (created when missing; only when the settings
  // file exists, `existeConfig`), then the mandatory backup when the company's G_OBRIGABACKUP = 1,
  // else, when FAZBACKUPDB is on, the question "Deseja sair sem fazer backup?" whose Não makes one.
  // A failed backup shows ERR_OTHER "PROCESSO NÃO REALIZADO. BANCO DE DADOS EM USO ***". Returns
  // whether a backup ran successfully. Never throws for the backup itself.
  bool Sair(const TConfigTerminal& terminal, bool existeConfig);
  // The paths of the next backup, in the module's pathBackUp, pathOldDB and pathDirectoryBackUp and
  // in PathBackUp(): Backup/<stamp>BANCO.fbk of the executable's folder (for a base on another host
  // too), DADOS_OLD.FDB beside the database and beside the backup file.
  void PreparaBackup();
  // Runs the backup into PathBackUp(): on this machine the engine writes it there with its progress
  // lines; a base on another host is streamed here by its backup service (the progress tells the
  // bytes received). With a target the file is packed into <stamp>BANCO.zip (deflate, stored under
  // its file name) beside it, the archive copied to the target (an existing file there is kept) and
  // both working files removed; a failure to pack or copy shows MSG_WAR with its text, keeps the
  // working files and still counts as done. Without a target the .fbk stays. Returns false when the
  // backup service failed (nothing is left behind then).
  bool FazBackupBanco(const std::string& destino);
  // The backup file of the last FazBackupBanco (where the service wrote it).
  const std::string& PathBackUp() const noexcept { return m_pathBackUp; }

  // Receives the engine's progress lines (the window's memo).
  std::function<void(const std::string&)> OnProgresso;
  // The clock of the stamp (default Now).
  std::function<TDateTime()> Agora = [] { return Now(); };

private:
  bool BackupObrigatorio();
  void RecebeBackup();

  TdmConnection& m_dm;
  TMensagem& m_msg;
  std::string m_pathBackUp;
};
