#include "fiscal/edocs/uModeloLogic.h"

#include "fiscal/edocs/uChecasCadastro.h"

#include "core/startup/uConfigSecret.h"
#include "core/startup/uConnection.h"

#include "platform/crypto/SecretStore.h"
#include "platform/db/Query.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

TDefinicaoCadastro DefinicaoModelo()
{
  TDefinicaoCadastro d;
  d.Tabela = "MODELO";
  d.Chave = "CODIGO";
  d.Registro = 19;
  d.SqlPesquisa = "SELECT * FROM MODELO WHERE IDEMPRESA = :EMPRESA AND "
                  "(CAST(MODELO AS VARCHAR(10)) LIKE :PARAM OR DESCRICAO LIKE :PARAM1) ORDER BY MODELO, CODIGO";
  d.SqlCadastro = "SELECT * FROM MODELO WHERE CODIGO = :PARAM";
  d.SqlDetalhe = "SELECT * FROM MODELO C WHERE C.CODIGO = :ID";
  d.NomeDataSet = "MODELO";
  d.RelatorioLista = "modelos";
  d.RelatorioDetalhe = "detalhe_modelos";
  d.TemValidacao = true;
  return d;
}

// The models whose rows keep a print template.
bool ModeloComRelatorio(const std::string& modelo)
{
  return modelo == "55" || modelo == "57" || modelo == "65";
}

} // namespace

TCSCModelo LeCSCModelo(db::Connection& connection, db::Transaction* transaction, const IConfigSecret& secret,
                       int idModelo)
{
  db::Query q(connection, transaction);
  q.SQL("SELECT IDCSC, TOKENCSC FROM MODELO WHERE CODIGO = :ID");
  q.ParamByName("ID").AsInteger(idModelo);
  q.Open();
  TCSCModelo csc;
  if (q.Eof()) return csc;
  csc.IdCSC = Trim(q.FieldByName("IDCSC").AsString());
  const std::string guardado = Trim(q.FieldByName("TOKENCSC").AsString());
  if (!crypto::TSecretStore::IsEncrypted(guardado)) {
    csc.CSC = guardado;
    return csc;
  }
  try {
    csc.CSC = Trim(secret.Reveal(guardado));
  } catch (const crypto::ESecretError&) {
    throw crypto::ESecretError("Não foi possível abrir o CSC do modelo " + std::to_string(idModelo) +
                               " com o arquivo de chave deste computador. Copie o arquivo de chave do computador "
                               "que gravou o CSC ou digite o CSC de novo no cadastro de modelos.");
  }
  return csc;
}

std::string NomeArquivoRelatorio(const std::string& arquivo)
{
  const std::string nome = ExtractFileName(arquivo);
  size_t corte = std::string::npos;
  for (const char* ext : {".fr3", ".qrt"}) corte = std::min(corte, nome.find(ext));
  return corte == std::string::npos ? std::string() : nome.substr(0, corte);
}

std::string PastaArquivoRelatorio(const TMemIniFile* ini)
{
  const std::string letra = ini ? ini->ReadString("CONFIG", "LetraMapea", "c:") : std::string("c:");
  if (Trim(letra).empty()) return IncludeTrailingPathDelimiter(ExecutableDir()) + "Relatorios";
  return ResolvePath(letra);
}

TfrmModeloLogic::TfrmModeloLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario,
                                 int empresa)
    : TfrmCadastroLogic(dm, mensagem, relatorio, usuario, empresa, DefinicaoModelo())
{
}

void TfrmModeloLogic::ParametrosPesquisa(db::Query& q, const std::string& texto)
{
  q.ParamByName("EMPRESA").AsInteger(m_empresa);
  q.ParamByName("PARAM").AsString("%" + texto + "%");
  q.ParamByName("PARAM1").AsString("%" + texto + "%");
}

void TfrmModeloLogic::ConfigToken(const std::string& modelo)
{
  const std::string codigo = Trim(modelo);
  GrupoTokenVisivel = codigo == "65";
  LocacaoVisivel = codigo == "01";
  RelatorioHabilitado = ModeloComRelatorio(codigo);
}

void TfrmModeloLogic::Padroes()
{
  m_token.reset();
  for (const char* campo : {"LOCACAO", "DEVOLUCAOSAIDA", "DEVOLUCAOENTRADA", "SERVICO", "ENTRADA"})
    cdsCad.FieldByName(campo).AsInteger(0);
  cdsCad.FieldByName("ATIVO").AsInteger(1);
  cdsCad.FieldByName("IDEMPRESA").AsInteger(m_empresa);
  ConfigToken("");
}

void TfrmModeloLogic::AposAltera()
{
  m_token.reset();
  const std::string codigo = Trim(cdsCad.FieldByName("MODELO").AsString());
  ConfigToken(codigo);
  if (!RelatorioHabilitado) cdsCad.FieldByName("ARQ_RELATORIO").Clear();
}

bool TfrmModeloLogic::TokenGravado()
{
  if (m_token || !cdsCad.Active()) return false;
  const db::TClientField* f = cdsCad.FindField("TOKENCSC");
  return f && !f->IsNull() && !Trim(f->AsString()).empty();
}

void TfrmModeloLogic::DigitaToken(const std::string& texto)
{
  m_token = texto;
}

std::string TfrmModeloLogic::TextoToken() const
{
  return m_token.value_or(std::string());
}

void TfrmModeloLogic::EscolheArquivoRelatorio(const std::string& arquivo)
{
  cdsCad.FieldByName("ARQ_RELATORIO").AsString(NomeArquivoRelatorio(arquivo));
}

std::optional<TFalhaValidacao> TfrmModeloLogic::Checa()
{
  using edocs::CampoVazio;
  using edocs::FalhaNoCampo;
  if (CampoVazio(cdsCad, "DESCRICAO")) return FalhaNoCampo(msgcadastro::Obrigatorio("DESCRIÇÃO"), "dbeDescricao");
  if (CampoVazio(cdsCad, "MODELO")) return FalhaNoCampo(msgcadastro::Obrigatorio("CODIGO"), "dbeModelo");
  if (m_token && static_cast<int>(m_token->size()) > kTamanhoMaximoToken)
    return FalhaNoCampo(msgcadastro::Tamanho("NÚMERO TOKEN", kTamanhoMaximoToken), "edTokenCSC", eMSG::MSG_WAR);
  return std::nullopt;
}

void TfrmModeloLogic::AntesGrava()
{
  // The code is stored as the other screens look it up ("65"), without the blanks typed around it.
  db::TClientField& modelo = cdsCad.FieldByName("MODELO");
  if (!modelo.IsNull()) modelo.AsString(Trim(modelo.AsString()));
  // Only the models that print through a template keep its name.
  if (!ModeloComRelatorio(Trim(cdsCad.FieldByName("MODELO").AsString()))) cdsCad.FieldByName("ARQ_RELATORIO").Clear();
  db::TClientField& token = cdsCad.FieldByName("TOKENCSC");
  const IConfigSecret& secret = m_dm.Secret();
  if (m_token) {
    if (m_token->empty()) token.Clear();
    else token.AsString(secret.Protect(*m_token));
  } else if (!token.IsNull() && secret.NeedsProtection(token.AsString())) {
    // A CSC an older version kept in clear is encrypted at its row's first save.
    token.AsString(secret.Protect(token.AsString()));
  }
}

void TfrmModeloLogic::DocumentosPerdidos()
{
  if (!Direitos().Relatorio || !cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  try {
    const Variant chave = ChaveAtual();
    db::ClientDataSet numeros;
    Consulta(numeros,
             "SELECT DISTINCT DOCUMENTO FROM NF WHERE IDMODELO = :ID AND DOCUMENTO IS NOT NULL AND DOCUMENTO > 0 "
             "ORDER BY DOCUMENTO",
             {chave});
    report::TReportTable t;
    t.Name = "DOCUMENTOS";
    t.Fields = {"IDMODELO", "MODELO", "SERIE", "NUMERO"};
    const Variant modelo = cdsPesquisa.FieldByName("MODELO").Value();
    const Variant serie = cdsPesquisa.FieldByName("SERIE").Value();
    int anterior = 0;
    for (numeros.First(); !numeros.Eof(); numeros.Next()) {
      const int n = numeros.FieldByName("DOCUMENTO").AsInteger();
      if (anterior > 0)
        for (int falta = anterior + 1; falta < n; ++falta) t.AddRow({chave, modelo, serie, Variant(falta)});
      anterior = n;
    }
    m_dm.prmRelatorio = "doc_perdidos";
    m_relatorio.Mostra("doc_perdidos", t);
  } catch (const std::exception&) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Erro);
  }
}
