#include "registers/uCidadesLogic.h"

#include "core/startup/uConnection.h"

#include "fiscal/nfse/core/REVuNFSeXConversao.h"

namespace {

TDefinicaoCadastro DefinicaoCidades()
{
  TDefinicaoCadastro d;
  d.Tabela = "CIDADE";
  d.Chave = "CODIGO";
  d.Registro = 17;
  // Ordered by name so that the list reads the same on every base.
  d.SqlPesquisa = "SELECT * FROM CIDADE WHERE CIDADE STARTING :CIDADE AND CIDADE.ATIVO = :ATIVO ORDER BY CIDADE, CODIGO";
  d.SqlCadastro = "SELECT * FROM CIDADE C WHERE C.CODIGO = :CODIGO";
  d.SqlDetalhe = "SELECT * FROM CIDADE C WHERE C.CODIGO = :ID";
  d.NomeDataSet = "CIDADE";
  d.RelatorioLista = "cidades";
  d.RelatorioDetalhe = "detalhe_cidades";
  d.TemAtivo = true;
  d.Obrigatorios = {"CIDADE", "CEP", "ESTADO"};
  // An IBGE code names one Brazilian city; a city abroad carries its country's code instead.
  d.Unicos = {{"IBGE", "COALESCE(PAISID, 0) = 0"}};
  return d;
}

} // namespace

TfrmCidadesLogic::TfrmCidadesLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario,
                                   int empresa, TNomePais nomePais)
    : TfrmCadastroLogic(dm, mensagem, relatorio, usuario, empresa, DefinicaoCidades()),
      m_nomePais(nomePais ? std::move(nomePais) : nfse::NomePaisDaTabela(nfse::PastaTabelasReferencia(dm.configini.get())))
{
}

std::string TfrmCidadesLogic::TextoEstado() const
{
  if (cbEstadoIndex < 0 || cbEstadoIndex >= static_cast<int>(cbEstado.size())) return {};
  return cbEstado[static_cast<size_t>(cbEstadoIndex)];
}

void TfrmCidadesLogic::dbeIBGEChange(const std::string& texto)
{
  if (cbPais != 1) return;
  lbPais = m_nomePais ? m_nomePais(texto) : std::string();
}

void TfrmCidadesLogic::ParametrosPesquisa(db::Query& q, const std::string& texto)
{
  q.ParamByName("CIDADE").AsString(texto);
}

std::vector<std::string> TfrmCidadesLogic::NomesEstados(const std::string& sql, const std::vector<Variant>& valores)
{
  db::ClientDataSet linhas;
  Consulta(linhas, sql, valores);
  std::vector<std::string> nomes;
  for (linhas.First(); !linhas.Eof(); linhas.Next()) nomes.push_back(linhas.FieldByName("ESTADO").AsString());
  return nomes;
}

void TfrmCidadesLogic::AntesNovo()
{
  cbEstado.clear();
  cbEstadoIndex = -1;
  cbEstado = NomesEstados("SELECT * FROM ESTADO WHERE SIGLA STARTING :SIGLA", {Variant("")});
}

void TfrmCidadesLogic::Padroes()
{
  cdsCad.FieldByName("ATIVO").AsInteger(1);
}

void TfrmCidadesLogic::AposAltera()
{
  const db::TClientField& pais = cdsCad.FieldByName("PAISID");
  cbPais = !pais.IsNull() && pais.AsInteger() == 1 ? 1 : 0;
  const std::vector<std::string> nome =
      NomesEstados("SELECT * FROM ESTADO WHERE SIGLA STARTING :SIGLA", {Variant(cdsCad.FieldByName("ESTADO").AsString())});
  const std::string nomeEstado = nome.empty() ? std::string() : nome.front();
  // The city's own state first and chosen, then every state (the city's is listed twice).
  cbEstado = NomesEstados("SELECT * FROM ESTADO WHERE ESTADO = :ESTADO UNION ALL SELECT * FROM ESTADO",
                          {Variant(nomeEstado)});
  cbEstadoIndex = nome.empty() || cbEstado.empty() ? -1 : 0;
}

bool TfrmCidadesLogic::ComparaUnico(const std::string& campo) const
{
  return campo != "IBGE" || cbPais == 0;
}

void TfrmCidadesLogic::AntesGrava()
{
  // The list keeps its choice: a store that fails leaves the user where he was.
  const std::string nome = TextoEstado();
  db::ClientDataSet estado;
  Consulta(estado, "SELECT * FROM ESTADO WHERE ESTADO = :ESTADO", {Variant(nome)});
  cdsCad.FieldByName("ESTADO").AsString(estado.IsEmpty() ? std::string() : estado.FieldByName("SIGLA").AsString());
  cdsCad.FieldByName("PAISID").AsInteger(cbPais);
}

bool TfrmCidadesLogic::Seleciona()
{
  if (RetornoCidade == 0 || !cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return false;
  const int codigo = cdsPesquisa.FieldByName("CODIGO").AsInteger();
  const std::string cidade = cdsPesquisa.FieldByName("CIDADE").AsString();
  if (OnSeleciona) OnSeleciona(RetornoCidade, codigo, cidade);
  return true;
}

void TfrmCidadesLogic::Volta()
{
  TfrmCadastroLogic::Volta();
  cbEstado.clear();
  cbEstadoIndex = -1;
}
