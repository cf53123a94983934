#include "registers/uNCMLogic.h"

#include "core/routines/uFormulas.h"

#include "platform/rtl/SysUtils.h"

namespace {

TDefinicaoCadastro DefinicaoNCM()
{
  TDefinicaoCadastro d;
  d.Tabela = "NCM";
  d.Chave = "CODIGO";
  d.Registro = 23;
  // The pattern is cast to a text of its own: "%" + 14 characters + "%" is longer than the NCM column
  // the database would otherwise size the parameter by.
  d.SqlPesquisa = "SELECT * FROM NCM N WHERE N.NCM LIKE CAST(:PARAM AS VARCHAR(255)) "
                  "or N.DESCRICAO LIKE CAST(:PARAM AS VARCHAR(255)) ORDER BY N.NCM, N.CODIGO";
  d.SqlCadastro = "SELECT * FROM NCM N WHERE N.CODIGO = :PARAM";
  d.SqlDetalhe = "SELECT * FROM NCM C WHERE C.CODIGO = :ID";
  d.NomeDataSet = "NCM";
  d.RelatorioLista = "ncm";
  d.RelatorioDetalhe = "detalhe_ncm";
  d.TemValidacao = true;
  d.Unicos = {{"NCM", ""}};
  return d;
}

std::string Vazio(const db::TClientField& f)
{
  return f.IsNull() ? std::string() : Trim(f.AsString());
}

} // namespace

TfrmNCMLogic::TfrmNCMLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario,
                           int empresa)
    : TfrmCadastroLogic(dm, mensagem, relatorio, usuario, empresa, DefinicaoNCM())
{
}

void TfrmNCMLogic::ParametrosPesquisa(db::Query& q, const std::string& texto)
{
  q.ParamByName("PARAM").AsString("%" + Copy(texto, 1, 14) + "%");
}

void TfrmNCMLogic::Padroes()
{
  cdsCad.FieldByName("TRIBUTACAO").AsInteger(0);
  edDescricao.clear();
}

void TfrmNCMLogic::AposAltera()
{
  const db::TClientField& regra = cdsCad.FieldByName("TRIBUTACAO");
  edDescricao.clear();
  if (regra.IsNull() || regra.AsInteger() == 0) return;
  db::ClientDataSet linha;
  Consulta(linha, "SELECT * FROM TRIBUTACAO WHERE CODIGO = :PARAM", {Variant(regra.AsInteger())});
  if (linha.IsEmpty()) return;
  edDescricao = linha.FieldByName("CST").AsString() + " - " + linha.FieldByName("DESCRICAO").AsString();
  cdsCad.FieldByName("TRIBUTACAO").AsInteger(linha.FieldByName("CODIGO").AsInteger());
}

std::optional<TFalhaValidacao> TfrmNCMLogic::Checa()
{
  if (Vazio(cdsCad.FieldByName("DESCRICAO")).empty())
    return TFalhaValidacao{"O campo DESCRIÇÃO é obrigatório!", eMSG::INF_OTHER, "dbedDescricao", ""};
  if (Vazio(cdsCad.FieldByName("NCM")).empty())
    return TFalhaValidacao{"O campo NCM é obrigatório!", eMSG::INF_OTHER, "dbedNCM", ""};
  if (Vazio(cdsCad.FieldByName("UFTABELA")).empty())
    return TFalhaValidacao{"O UF é obrigatório!", eMSG::INF_OTHER, "dbedUFTabela", ""};
  const std::string beneficio = Vazio(cdsCad.FieldByName("CODIGOBENEFICIO"));
  if (!beneficio.empty() && !ValidaCodigoBeneficio(beneficio))
    return TFalhaValidacao{"Código Benefício inválido. Verifique!!!", eMSG::MSG_WAR, "dbedCodigoBeneficio", "tsBasicos"};
  return std::nullopt;
}

void TfrmNCMLogic::AbreBuscaTributacao()
{
  try {
    AbreBusca();
    edBuscaTributacao = edDescricao;
    PesquisaTributacao(edBuscaTributacao);
  } catch (const std::exception&) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Erro);
  }
}

void TfrmNCMLogic::PesquisaTributacao(const std::string& texto)
{
  try {
    edBuscaTributacao = texto;
    Consulta(cdsTributacao, "SELECT * FROM TRIBUTACAO WHERE DESCRICAO LIKE CAST(:PARAM AS VARCHAR(300))", {Variant("%" + texto + "%")});
  } catch (const std::exception&) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Erro);
  }
}

void TfrmNCMLogic::ConfirmaTributacao()
{
  try {
    FechaBusca();
    if (!cdsTributacao.Active() || cdsTributacao.IsEmpty()) return;
    edDescricao = cdsTributacao.FieldByName("CST").AsString() + " - " + cdsTributacao.FieldByName("DESCRICAO").AsString();
    cdsCad.FieldByName("TRIBUTACAO").AsInteger(cdsTributacao.FieldByName("CODIGO").AsInteger());
  } catch (const std::exception&) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Erro);
  }
}

void TfrmNCMLogic::CancelaTributacao()
{
  FechaBusca();
}
