#include "core/documents/uConsultasVenda.h"

#include "core/documents/uPadroesEmpresa.h"

#include "platform/db/Query.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

Currency RetornaEstoqueTotal(TdmConnection& dm, int produto, int empresa, int localEstoque) noexcept
{
  try {
    return dm.Executa([&] {
      dm.AbreConexao();
      db::Query q(dm.FDConnection1, &dm.FDTransaction1);
      q.SQL(
          "SELECT FIRST 1 ESTOQUETOTAL FROM BUSCA_PRODUTOS(:PARAM, 'P', 1, :PARAM_EMPRESA, :PARAM_LOCALESTOQUE, "
          "CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 0)");
      q.ParamByName("PARAM").AsInteger(produto);
      q.ParamByName("PARAM_EMPRESA").AsInteger(empresa);
      q.ParamByName("PARAM_LOCALESTOQUE").AsInteger(localEstoque);
      q.Open();
      return q.Eof() ? Currency() : q.FieldByName("ESTOQUETOTAL").AsCurrency();
    });
  } catch (...) {
    return Currency();
  }
}

namespace {

bool MesmoNome(std::string_view a, std::string_view b)
{
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The file name of the executable process `pasta` (/proc/<pid>) runs: from its exe link, or, where
// that cannot be read (another user's process), from the first word of its command line.
std::string ExecutavelDoProcesso(const std::filesystem::path& pasta)
{
  std::error_code ec;
  std::string caminho = std::filesystem::read_symlink(pasta / "exe", ec).string();
  if (ec) {
    std::ifstream cmdline(pasta / "cmdline", std::ios::binary);
    std::getline(cmdline, caminho, '\0');
  } else {
    static constexpr std::string_view kApagado = " (deleted)";
    if (caminho.size() > kApagado.size() && caminho.ends_with(kApagado))
      caminho.resize(caminho.size() - kApagado.size());
  }
  const size_t barra = caminho.find_last_of('/');
  return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}

}  // namespace

int ContaProcessosPorNome(std::string_view nome) noexcept
{
  try {
    int total = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc", ec), fim; !ec && it != fim; it.increment(ec)) {
      const std::string pid = it->path().filename().string();
      if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
      // A process may end while the list is read: it then simply does not count.
      if (MesmoNome(ExecutavelDoProcesso(it->path()), nome)) ++total;
    }
    return ec ? 0 : total;
  } catch (...) {
    return 0;
  }
}

void CarregaListaPDVs(TdmConnection& dm, TArrNomePC& lista)
{
  lista.clear();
  lista.push_back({"<TODOS OS PDVs>"});
  dm.Executa([&] {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT PDV FROM NF WHERE PDV IS NOT NULL GROUP BY PDV");
    for (q.Open(); !q.Eof(); q.Next()) lista.push_back({q.FieldByName("PDV").AsString()});
  });
}

bool VerificaConfigEmpresa(TdmConnection& dm, int tipo, int empresa)
{
  static constexpr std::array<const char*, 3> kColunas{"NFE_GERAAUT", "G_USERLOGADO", "G_IMPRIMECAIXA"};
  if (tipo < 0 || tipo >= static_cast<int>(kColunas.size())) return false;
  return dm.Executa([&] {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL(std::string("SELECT ") + kColunas[static_cast<size_t>(tipo)] +
          " AS VALOR FROM CONFIG WHERE IDEMPRESA = :EMPRESA");
    q.ParamByName("EMPRESA").AsInteger(empresa);
    q.Open();
    return !q.Eof() && q.FieldByName("VALOR").AsInteger() == 1;
  });
}

std::string TrocaCaracteresEspeciais(std::string_view texto)
{
  auto mantem = [](unsigned char c) { return c == ' ' || std::isalnum(c) != 0; };
  std::string r;
  r.reserve(texto.size());
  size_t i = 0;
  while (i < texto.size()) {
    const auto c = static_cast<unsigned char>(texto[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > texto.size() || !IsValidUtf8(texto.substr(i, n))) {
      r += ' ';
      ++i;
      continue;
    }
    if (n == 1) {
      r += mantem(c) ? static_cast<char>(c) : ' ';
    } else {
      const std::string base = RemoveAccents(texto.substr(i, n));
      r += base.size() == 1 && std::isalpha(static_cast<unsigned char>(base[0])) ? base[0] : ' ';
    }
    i += n;
  }
  return r;
}

bool VerificaLimiteCaixa(TdmConnection& dm, TDMConfig& config, int idCaixa)
{
  const Currency limite = ConfigValor(&config.fdqConfig, "FIN_VALORBLOQUEIOCAIXA");
  if (!(limite > Currency()) || idCaixa <= 0) return true;
  const Currency saldo = dm.Executa([&] {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL(
        "SELECT COALESCE(SUM(IIF(O.TIPO IN (0, 2, 4, 6, 10, 11), M.VALOR, "
        "IIF(O.TIPO IN (5, 7, 8, 9), -M.VALOR, 0))), 0) AS SALDO "
        "FROM MOVIMENTO M INNER JOIN OPERACOES O ON O.CODIGO = M.OPERACAO WHERE M.IDCAIXA = :CAIXA");
    q.ParamByName("CAIXA").AsInteger(idCaixa);
    q.Open();
    return q.FieldByName("SALDO").AsCurrency();
  });
  return saldo < limite;
}
