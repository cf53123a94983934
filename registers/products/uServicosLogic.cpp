#include "registers/products/uServicosLogic.h"

#include "registers/products/uUnidadesLogic.h"

namespace {

TDefinicaoCadastro DefinicaoServicos()
{
  TDefinicaoCadastro d;
  d.Tabela = "SERVICO";
  d.Chave = "CODIGO";
  d.Registro = 6;
  d.SqlPesquisa = "SELECT * FROM SERVICO S WHERE S.DESCRICAO STARTING :PARAM";
  d.SqlCadastro = "SELECT * FROM SERVICO WHERE CODIGO = :PARAM";
  d.SqlDetalhe = "SELECT * FROM SERVICO C WHERE C.CODIGO = :ID";
  d.NomeDataSet = "SERVICO";
  d.RelatorioLista = "servicos";
  d.RelatorioDetalhe = "detalhe_servicos";
  d.TemValidacao = true;
  return d;
}

bool Vazio(const db::TClientField& f)
{
  return f.IsNull() || f.AsString().empty();
}

} // namespace

TfrmServicosLogic::TfrmServicosLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio,
                                     int usuario, int empresa)
    : TfrmCadastroLogic(dm, mensagem, relatorio, usuario, empresa, DefinicaoServicos())
{
}

void TfrmServicosLogic::ParametrosPesquisa(db::Query& q, const std::string& texto)
{
  q.ParamByName("PARAM").AsString(texto);
}

void TfrmServicosLogic::Padroes()
{
  edUN = "UNIDADE";
  cdsCad.FieldByName("UNIDADE").AsString("UN");
}

void TfrmServicosLogic::AposAltera()
{
  // A unit code without its row leaves the service open, with the previous text in edUN.
  db::ClientDataSet unidade;
  Consulta(unidade, "SELECT * FROM UNIDADES WHERE CODIGO = :CODIGO", {Variant(cdsCad.FieldByName("UNIDADE").AsString())});
  if (unidade.IsEmpty()) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::FalhaEditar);
    return;
  }
  edUN = unidade.FieldByName("DESCRICAO").AsString();
}

void TfrmServicosLogic::Volta()
{
  TfrmCadastroLogic::Volta();
  fdqUnidade.Close();
}

void TfrmServicosLogic::btnPesquisaUNClick()
{
  AbreBusca();
  edBuscaCidadeChange(edUN);
}

void TfrmServicosLogic::edBuscaCidadeChange(const std::string& texto)
{
  try {
    Consulta(fdqUnidade, "SELECT * FROM UNIDADES WHERE (DESCRICAO STARTING :PARAM)", {Variant(texto)});
  } catch (const std::exception&) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Erro);
  }
}

void TfrmServicosLogic::btnConfirmarClick()
{
  FechaBusca();
  if (!fdqUnidade.Active() || fdqUnidade.IsEmpty() || !cdsCad.Active()) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Erro);
    return;
  }
  edUN = fdqUnidade.FieldByName("DESCRICAO").AsString();
  cdsCad.FieldByName("UNIDADE").AsString(fdqUnidade.FieldByName("CODIGO").AsString());
}

void TfrmServicosLogic::btnCancelarClick()
{
  FechaBusca();
}

std::optional<TFalhaValidacao> TfrmServicosLogic::Checa()
{
  if (Vazio(cdsCad.FieldByName("DESCRICAO")))
    return TFalhaValidacao{msgunidades::Descricao, eMSG::INF_OTHER, "dbedDescricao", "tsBasicos"};
  if (Vazio(cdsCad.FieldByName("UNIDADE"))) return TFalhaValidacao{msgservicos::Unidade, eMSG::INF_OTHER, "", "tsBasicos"};
  if (Vazio(cdsCad.FieldByName("CUSTO")))
    return TFalhaValidacao{msgservicos::Custo, eMSG::INF_OTHER, "dbedCusto", "tsBasicos"};
  if (Vazio(cdsCad.FieldByName("VALOR")))
    return TFalhaValidacao{msgservicos::Valor, eMSG::INF_OTHER, "dbedValor", "tsBasicos"};
  return std::nullopt;
}
