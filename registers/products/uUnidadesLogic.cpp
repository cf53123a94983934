#include "registers/products/uUnidadesLogic.h"

#include "platform/rtl/SysUtils.h"

namespace {

TDefinicaoCadastro DefinicaoUnidades()
{
  TDefinicaoCadastro d;
  d.Tabela = "UNIDADES";
  d.Chave = "CODIGO";
  d.Registro = 11;
  d.SqlPesquisa = "SELECT * FROM UNIDADES S WHERE S.DESCRICAO STARTING :PARAM";
  d.SqlCadastro = "SELECT * FROM UNIDADES WHERE CODIGO = :PARAM";
  d.SqlDetalhe = "SELECT * FROM UNIDADES C WHERE C.CODIGO = :ID";
  d.NomeDataSet = "UNIDADE";
  d.RelatorioLista = "unidades";
  d.RelatorioDetalhe = "detalhe_unidades";
  d.TemValidacao = true;
  // The code the user types is the unit's key: a second unit with it is refused by name.
  d.Unicos = {{"CODIGO", ""}};
  return d;
}

bool Vazio(const db::TClientField& f)
{
  return f.IsNull() || f.AsString().empty();
}

} // namespace

TfrmUnidadesLogic::TfrmUnidadesLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio,
                                     int usuario, int empresa)
    : TfrmCadastroLogic(dm, mensagem, relatorio, usuario, empresa, DefinicaoUnidades())
{
}

void TfrmUnidadesLogic::ParametrosPesquisa(db::Query& q, const std::string& texto)
{
  q.ParamByName("PARAM").AsString(texto);
}

void TfrmUnidadesLogic::Padroes()
{
  cdsCad.FieldByName("PERMITEFATORACAO").AsInteger(1);
  cdsCad.FieldByName("PERMITECALCULOM2").AsInteger(0);
  cdsCad.FieldByName("PERMITECALCULOM3").AsInteger(0);
}

bool TfrmUnidadesLogic::PermiteAlterar(const Variant& chave)
{
  if (chave.IsNull() || chave.AsString() != "UN") return true;
  MostraMensagem(eMSG::ERR_OTHER, msgunidades::NaoModifica);
  return false;
}

void TfrmUnidadesLogic::Marca(const char* campo, const char* outro, bool marcado)
{
  if (!cdsCad.Active()) return;
  const db::TDataSetState s = cdsCad.State();
  if (s != db::TDataSetState::dsEdit && s != db::TDataSetState::dsInsert) return;
  cdsCad.FieldByName(campo).AsInteger(marcado ? 1 : 0);
  if (marcado) cdsCad.FieldByName(outro).AsInteger(0);
}

void TfrmUnidadesLogic::cbPermiteCalcularM2Click(bool marcado)
{
  Marca("PERMITECALCULOM2", "PERMITECALCULOM3", marcado);
}

void TfrmUnidadesLogic::cbPermiteCalcularM3Click(bool marcado)
{
  Marca("PERMITECALCULOM3", "PERMITECALCULOM2", marcado);
}

std::optional<TFalhaValidacao> TfrmUnidadesLogic::Checa()
{
  if (Vazio(cdsCad.FieldByName("DESCRICAO")))
    return TFalhaValidacao{msgunidades::Descricao, eMSG::INF_OTHER, "dbedDescricao", "tsBasicos"};
  if (Vazio(cdsCad.FieldByName("CODIGO")))
    return TFalhaValidacao{msgunidades::Codigo, eMSG::INF_OTHER, "dbedCodigo", "tsBasicos"};
  return std::nullopt;
}
