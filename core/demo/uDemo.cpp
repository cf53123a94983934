#include "core/demo/uDemo.h"

#include "core/startup/uConfigSecret.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <map>
#include <set>
#include <vector>

namespace {

// One CSV table: its header's column names and its lines, split at the commas (the IBGE tables
// quote no field).
struct TTabela {
  std::string Arquivo;
  std::vector<std::string> Colunas;
  std::vector<std::vector<std::string>> Linhas;

  size_t Coluna(const std::string& nome) const
  {
    for (size_t i = 0; i < Colunas.size(); ++i)
      if (Colunas[i] == nome) return i;
    throw EConvertError(Arquivo + ": no column " + nome);
  }
};

TTabela LeTabela(const std::string& arquivo)
{
  TTabela t;
  t.Arquivo = arquivo;
  const std::string texto = ReadTextFile(arquivo);
  size_t inicio = 0;
  while (inicio < texto.size()) {
    size_t fim = texto.find('\n', inicio);
    if (fim == std::string::npos) fim = texto.size();
    std::string linha = texto.substr(inicio, fim - inicio);
    inicio = fim + 1;
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    if (Trim(linha).empty()) continue;
    std::vector<std::string> campos = SplitString(linha, ',');
    if (t.Colunas.empty()) {
      t.Colunas = std::move(campos);
      continue;
    }
    if (campos.size() != t.Colunas.size())
      throw EConvertError(arquivo + ": line " + std::to_string(t.Linhas.size() + 2) + " has " +
                          std::to_string(campos.size()) + " fields, the header " + std::to_string(t.Colunas.size()));
    t.Linhas.push_back(std::move(campos));
  }
  return t;
}

std::set<std::string> Existentes(db::Query& q, const std::string& sql)
{
  std::set<std::string> out;
  q.SQL(sql);
  for (q.Open(); !q.Eof(); q.Next()) out.insert(Trim(q.Fields(0).AsString()));
  q.Close();
  return out;
}

int Numero(const TTabela& t, const std::vector<std::string>& linha, const std::string& coluna)
{
  int n = 0;
  const std::string& texto = linha[t.Coluna(coluna)];
  if (!TryStrToInt(Trim(texto), n)) throw EConvertError(t.Arquivo + ": '" + texto + "' is not a number (" + coluna + ")");
  return n;
}

} // namespace

std::string PastaIBGE(const TMemIniFile& ini)
{
  return ini.ReadString("DADOS_PUBLICOS", "IBGE", QUELVAR_IBGE_DIR);
}

TCargaIBGE CarregaEstadosMunicipios(db::Connection& connection, const std::string& pasta)
{
  const std::string raiz = IncludeTrailingPathDelimiter(pasta);
  const TTabela estados = LeTabela(raiz + "estados.csv");
  const TTabela municipios = LeTabela(raiz + "municipios.csv");

  TCargaIBGE carga;
  db::TTransactionScope t(connection);
  db::Query q(connection, &t.GetTransaction());
  const std::set<std::string> siglas = Existentes(q, "SELECT SIGLA FROM ESTADO");
  const std::set<std::string> codigos = Existentes(q, "SELECT CODIGO FROM ESTADO");
  const std::set<std::string> ibges = Existentes(q, "SELECT IBGE FROM CIDADE WHERE IBGE IS NOT NULL");

  std::map<int, std::string> siglaDaUF;
  db::Query estado(connection, &t.GetTransaction());
  estado.SQL("INSERT INTO ESTADO (CODIGO, SIGLA, DESCRICAO, IBGE, CODIGOUF) VALUES (:CODIGO, :SIGLA, :DESCRICAO, :IBGE, :UF)");
  for (const auto& linha : estados.Linhas) {
    const int uf = Numero(estados, linha, "codigo_uf");
    const std::string sigla = Trim(linha[estados.Coluna("uf")]);
    siglaDaUF[uf] = sigla;
    if (siglas.count(sigla)) continue;
    // The state's IBGE code is its key, unless another state holds it (the database then gives one).
    if (codigos.count(std::to_string(uf))) estado.ParamByName("CODIGO").Value(Variant());
    else estado.ParamByName("CODIGO").AsInteger(uf);
    estado.ParamByName("SIGLA").AsString(sigla);
    estado.ParamByName("DESCRICAO").AsString(AnsiUpperCase(Trim(linha[estados.Coluna("nome")])));
    estado.ParamByName("IBGE").AsString(std::to_string(uf));
    estado.ParamByName("UF").AsString(std::to_string(uf));
    estado.ExecSQL();
    ++carga.Estados;
  }

  db::Query cidade(connection, &t.GetTransaction());
  cidade.SQL("INSERT INTO CIDADE (CIDADE, ESTADO, IBGE, PAISID, ATIVO) VALUES (:CIDADE, :ESTADO, :IBGE, 0, 1)");
  for (const auto& linha : municipios.Linhas) {
    const std::string ibge = Trim(linha[municipios.Coluna("codigo_ibge")]);
    if (ibges.count(ibge)) continue;
    const auto uf = siglaDaUF.find(Numero(municipios, linha, "codigo_uf"));
    if (uf == siglaDaUF.end()) throw EConvertError(municipios.Arquivo + ": the state of " + ibge + " is not in estados.csv");
    cidade.ParamByName("CIDADE").AsString(AnsiUpperCase(Trim(linha[municipios.Coluna("nome")])));
    cidade.ParamByName("ESTADO").AsString(uf->second);
    cidade.ParamByName("IBGE").AsString(ibge);
    cidade.ExecSQL();
    ++carga.Cidades;
  }

  // The states' generator goes past the codes written here, so a state added later gets a free key.
  q.SQL("SELECT COALESCE(MAX(CODIGO), 0) - GEN_ID(GEN_ESTADO_ID, 0) AS FALTA FROM ESTADO");
  q.Open();
  const int falta = q.FieldByName("FALTA").AsInteger();
  q.Close();
  if (falta > 0) {
    q.SQL("SELECT GEN_ID(GEN_ESTADO_ID, " + std::to_string(falta) + ") FROM RDB$DATABASE");
    q.Open();
    q.Close();
  }
  t.Commit();
  return carga;
}

void GravaCSCDemonstracao(db::Connection& connection, const IConfigSecret& secret)
{
  db::TTransactionScope t(connection);
  db::Query q(connection, &t.GetTransaction());
  q.SQL("UPDATE MODELO SET IDCSC = :IDCSC, TOKENCSC = :TOKEN WHERE MODELO = '65' AND IDEMPRESA = 1");
  q.ParamByName("IDCSC").AsString(kIdCSCDemonstracao);
  q.ParamByName("TOKEN").AsString(secret.Protect(kCSCDemonstracao));
  if (q.ExecSQL() != 1) throw Exception("A base de demonstração não tem o modelo 65 da empresa 1");
  t.Commit();
}
