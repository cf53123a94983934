#include "core/screens/uMasterSaida.h"

#include "core/screens/uMasterLogic.h"

#include "platform/db/Query.h"
#include "platform/db/Services.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Zip.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

constexpr int kBackspace = 0x01000003;  // Qt::Key_Backspace
constexpr int kLeft = 0x01000012;       // Qt::Key_Left .. Qt::Key_Down
constexpr int kDown = 0x01000015;

const char* const kFalhaBackup = "PROCESSO NÃO REALIZADO. BANCO DE DADOS EM USO ***";
const char* const kEsperaBackup = "Executando BACKUP, esse processo pode demorar! Aguarde...";

} // namespace

bool VersaoBancoConfere(const std::string& versao, const std::string& consulta, const std::string& banco)
{
  return versao + consulta + banco == OnlyNumber(kVersaoSistema);
}

bool VerificaVersaoBanco(TdmConnection& dm, TMensagem& msg)
{
  bool confere = false;
  dm.Executa([&] {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT S.VERSAO, S.VERSAO_CONSULTA, S.VERSAO_BANCO FROM SISTEMA S");
    q.Open();
    auto texto = [&](const char* campo) { return q.FieldByName(campo).IsNull() ? std::string() : q.FieldByName(campo).AsString(); };
    confere = !q.Eof() && VersaoBancoConfere(texto("VERSAO"), texto("VERSAO_CONSULTA"), texto("VERSAO_BANCO"));
  });
  if (confere) return true;
  msg.Mostra(eMSG::ERR_OTHER,
             "A versão do banco de dados está diferente da versão do sistema! Por favor contacte o suporte.");
  return false;
}

bool DescartaTeclaRepetida(int key, bool repeticao, bool codigoProdutoComFoco) noexcept
{
  if (!repeticao || codigoProdutoComFoco) return false;
  return key != kBackspace && (key < kLeft || key > kDown);
}

std::string ArquivoZipBackup(const std::string& backup)
{
  const std::string nome = ExtractFileName(backup);
  const size_t fbk = LowerCase(nome).rfind(".fbk");
  const std::string base = fbk != std::string::npos && fbk + 4 == nome.size() ? nome.substr(0, fbk) : nome;
  return ExtractFilePath(backup) + base + ".zip";
}

std::string CarimboBackup(TDateTime quando)
{
  return OnlyNumber(FormatDateTime("dd/mm/yyyy hh:nn:ss", quando));
}

bool BancoLocal(const std::string& servidor)
{
  const std::string s = Trim(servidor);
  return s.empty() || s.rfind("127.0.0.1", 0) == 0 || UpperCase(s).rfind("LOCALHOST", 0) == 0;
}

TBackupSaida::TBackupSaida(TdmConnection& dm, TMensagem& msg) : m_dm(dm), m_msg(msg) {}

bool TBackupSaida::BackupObrigatorio()
{
  try {
    return m_dm.Executa([&] {
      db::Query q(m_dm.FDConnection1);
      q.SQL("SELECT C.G_OBRIGABACKUP FROM CONFIG C WHERE C.IDEMPRESA = :EMPRESA");
      q.ParamByName("EMPRESA").AsInteger(m_dm.Empresa);
      q.Open();
      return !q.Eof() && !q.FieldByName("G_OBRIGABACKUP").IsNull() && q.FieldByName("G_OBRIGABACKUP").AsInteger() == 1;
    });
  } catch (const std::exception& e) {
    m_msg.GravaLog("BACKUP", "Falha ao ler a configuração de backup", e.what());
    return false;
  }
}

bool TBackupSaida::Sair(const TConfigTerminal& terminal, bool existeConfig)
{
  std::string destino;
  bool oferece = false;
  if (existeConfig) {
    destino = Trim(terminal.PATHBACKUP);
    oferece = terminal.FAZBACKUPDB;
    if (!destino.empty() && !DirectoryExists(destino)) {
      try {
        ForceDirectories(destino);
      } catch (const std::exception& e) {
        m_msg.GravaLog("BACKUP", "Falha ao criar a pasta de backup", e.what());
      }
    }
  }
  auto executa = [&] {
    m_msg.Mostra(eMSG::MSG_WAIT_WAR, kEsperaBackup);
    const bool ok = FazBackupBanco(destino);
    if (!ok) m_msg.Mostra(eMSG::ERR_OTHER, kFalhaBackup);
    m_msg.FechaMensagem();
    return ok;
  };
  if (BackupObrigatorio()) return executa();
  if (!oferece) return false;
  if (m_msg.Mostra(eMSG::CONF_OTHER, "Deseja sair sem fazer backup?").MsgResultado2 == MsgSim) return false;
  return executa();
}

void TBackupSaida::PreparaBackup()
{
  const TDataBase& banco = m_dm.BancoAtual;
  // Every backup is written here, also one of a base on another host: its service streams it over.
  m_pathBackUp = IncludeTrailingPathDelimiter(ExecutableDir()) + "Backup/" + CarimboBackup(Agora()) + "BANCO.fbk";
  const size_t barra = banco.Database.find_last_of("/\\");
  const std::string pastaBanco = barra == std::string::npos ? std::string() : banco.Database.substr(0, barra + 1);
  m_dm.pathBackUp = m_pathBackUp;
  m_dm.pathOldDB = pastaBanco + "DADOS_OLD.FDB";
  m_dm.pathDirectoryBackUp = ExtractFilePath(m_pathBackUp) + "DADOS_OLD.FDB";
}

bool TBackupSaida::FazBackupBanco(const std::string& destino)
{
  const bool local = BancoLocal(m_dm.BancoAtual.Server);
  PreparaBackup();
  try {
    ForceDirectories(ExtractFilePath(m_pathBackUp));
    if (local) {
      db::TBackupService::Backup(m_dm.ParametrosTrabalho(), m_pathBackUp, OnProgresso);
    } else {
      RecebeBackup();
    }
  } catch (const std::exception& e) {
    m_msg.GravaLog("BACKUP", kFalhaBackup, e.what());
    DeleteFile(m_pathBackUp);
    return false;
  }
  if (Trim(destino).empty()) return true;
  // The backup file is packed beside itself, the archive copied to the target (an existing file of
  // that name is kept) and the working files removed once the target holds it.
  namespace fs = std::filesystem;
  const std::string zip = ArquivoZipBackup(m_pathBackUp);
  try {
    m_msg.Mostra(eMSG::MSG_WAIT_WAR, "Copia do BACKUP realizado com sucesso!\r\nIniciando Compactação... Aguarde!");
    TZipArchive arquivo(zip);
    arquivo.AddFile(m_pathBackUp, ExtractFileName(m_pathBackUp));
    arquivo.Close();
    m_msg.Mostra(eMSG::MSG_WAIT_WAR, "Compactação do arquivo de BACKUP realizada com sucesso!");
    const fs::path alvo = fs::path(Trim(destino)) / ExtractFileName(zip);
    std::error_code ec;
    if (!fs::exists(alvo)) fs::copy_file(zip, alvo, ec);
    if (ec) throw Exception("Não foi possível copiar " + zip + " para " + alvo.string() + ": " + ec.message());
    DeleteFile(zip);
    DeleteFile(m_pathBackUp);
  } catch (const std::exception& e) {
    m_msg.Mostra(eMSG::MSG_WAR, e.what());
  }
  return true;
}

void TBackupSaida::RecebeBackup()
{
  std::ofstream saida(m_pathBackUp, std::ios::binary | std::ios::trunc);
  if (!saida) throw Exception("Não foi possível criar " + m_pathBackUp);
  m_msg.Mostra(eMSG::MSG_WAIT_WAR, "BACKUP realizado com sucesso!\r\nCopiando o arquivo de BACKUP pela rede. Aguarde...!");
  // One progress line per megabyte received, and one at the end.
  constexpr std::size_t kPasso = 1u << 20;
  std::size_t recebidos = 0, proximo = kPasso;
  auto progresso = [&] {
    if (OnProgresso) OnProgresso(std::to_string(recebidos / 1024) + " KB recebidos de " + m_dm.BancoAtual.Server);
  };
  db::TBackupService::BackupToStream(m_dm.ParametrosTrabalho(), [&](const char* dados, std::size_t n) {
    saida.write(dados, static_cast<std::streamsize>(n));
    if (!saida) throw Exception("Falha ao gravar " + m_pathBackUp + ": " + std::strerror(errno));
    recebidos += n;
    if (recebidos >= proximo) {
      progresso();
      proximo += kPasso;
    }
  });
  saida.close();
  if (!saida) throw Exception("Falha ao fechar " + m_pathBackUp + ": " + std::strerror(errno));
  progresso();
}

void AtualizaSistema(IMensagem& msg, const std::function<void()>& encerra)
{
  msg.MostraMensagem(eMSG::INF_OTHER, "Seu sistema será encerrado e iniciará o programa de Atualização!");
  // The updater is a Windows program of other installations: nothing is started here.
  msg.GravaLog("ATUALIZAÇÃO", "Atualizador.exe não iniciado", "o programa de atualização não existe nesta instalação");
  if (encerra) encerra();
}
