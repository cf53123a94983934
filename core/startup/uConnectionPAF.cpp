// The PAF-ECF program-file list of the central data module.
#include "core/startup/uConnection.h"

#include "core/routines/uFuncoes.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <filesystem>

extern const std::pair<std::string_view, std::string_view> kPafArquivosMD5[];
extern const int kPafArquivosMD5Count;

namespace {

// The running executable's file name.
std::string NomeExecutavel()
{
  std::error_code erro;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", erro);
  return erro ? std::string("quelvar") : exe.filename().string();
}

std::string Campo(const db::Query& q, const char* nome)
{
  const db::TField& f = q.FieldByName(nome);
  return f.IsNull() ? std::string() : Trim(f.AsString());
}

// The release's file list: "name;MD5" lines, "#" comments.
std::vector<TRegistroN3> ArquivosDaVersao()
{
  std::vector<TRegistroN3> lista;
  const std::string_view texto = kPafArquivosMD5[0].second;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    std::size_t fim = texto.find('\n', inicio);
    if (fim == std::string_view::npos) fim = texto.size();
    const std::string linha = Trim(texto.substr(inicio, fim - inicio));
    inicio = fim + 1;
    if (linha.empty() || linha[0] == '#') continue;
    const auto sep = linha.find(';');
    if (sep == std::string::npos) continue;
    std::string nome = linha.substr(0, sep);
    if (nome == "{EXECUTAVEL}") nome = NomeExecutavel();
    lista.push_back({nome, linha.substr(sep + 1)});
  }
  return lista;
}

} // namespace

void TdmConnection::PreencherHeader(TRegistroN1& n1)
{
  n1.UF = Campo(fdqBusca, "ESTADO");
  n1.CNPJ = SomenteNumeros(Campo(fdqBusca, "CNPJ"));
  n1.IE = SomenteNumeros(Campo(fdqBusca, "IE"));
  n1.IM = SomenteNumeros(Campo(fdqBusca, "IM"));
  n1.RAZAOSOCIAL = Campo(fdqBusca, "RAZAO");
}

void TdmConnection::CriaMD5app()
{
  fdqBusca.Close();
  fdqBusca.SQL("SELECT * FROM DESENVOLVEDORA");
  fdqBusca.Open();
  if (fdqBusca.Eof()) throw Exception("Tabela DESENVOLVEDORA sem o cadastro da desenvolvedora");
  CaminhoArqPAF = IncludeTrailingPathDelimiter(ExecutableDir()) + "PAF_ECF/";
  std::filesystem::create_directories(CaminhoArqPAF);
  PreencherHeader(PAF.RegistroN1);
  PAF.RegistroN2 = {Campo(fdqBusca, "LAUDOPAF"), "Palmirent", Campo(fdqBusca, "VERSAOPAF")};
  PAF.RegistroN3 = ArquivosDaVersao();
  fdqBusca.Close();
  PAF.Path = IncludeTrailingPathDelimiter(ExecutableDir());
  const std::string arquivo = CaminhoArqPAF + "PAF_N.txt";
  PAF.SaveToFile_N(arquivo);
  Mensagem().MostraMensagem(eMSG::INF_OK, "Gerando MD5! Requisito XI [PAF-ECF]", "PAF-ECF", arquivo);
}
