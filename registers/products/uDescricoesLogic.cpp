#include "registers/products/uDescricoesLogic.h"

#include "registers/products/uUnidadesLogic.h"

TDefinicaoCadastro DefinicaoDescricao(TCadastroDescricao tipo)
{
  TDefinicaoCadastro d;
  d.Chave = "ID";
  d.TemValidacao = true;
  switch (tipo) {
  case TCadastroDescricao::cdMarca:
    d.Tabela = "MARCA";
    d.Registro = 15;
    d.SqlPesquisa = "SELECT * FROM MARCA S WHERE S.DESCRICAO STARTING :PARAM";
    d.SqlCadastro = "SELECT MARCA.* FROM MARCA WHERE MARCA.ID = :IDMARCA";
    d.SqlDetalhe = "SELECT * FROM MARCA C WHERE C.ID = :ID";
    d.NomeDataSet = "MARCA";
    d.RelatorioLista = "marca";
    d.RelatorioDetalhe = "detalhe_marca";
    break;
  case TCadastroDescricao::cdGrupo:
    d.Tabela = "GRUPO";
    d.Registro = 12;
    d.SqlPesquisa = "SELECT * FROM GRUPO S WHERE S.DESCRICAO STARTING :PARAM";
    d.SqlCadastro = "SELECT * FROM GRUPO WHERE ID = :PARAM";
    d.SqlDetalhe = "SELECT * FROM GRUPO C WHERE C.ID = :ID";
    d.NomeDataSet = "GRUPO";
    d.RelatorioLista = "grupo";
    d.RelatorioDetalhe = "detalhe_grupo";
    break;
  case TCadastroDescricao::cdSubGrupo:
    // The table's name as the database stores it: the dataset's apply finds it there and quotes it.
    d.Tabela = "SUB-GRUPO";
    d.Registro = 13;
    d.SqlPesquisa = "SELECT * FROM \"SUB-GRUPO\" S WHERE S.DESCRICAO STARTING :PARAM";
    d.SqlCadastro = "SELECT * FROM \"SUB-GRUPO\" WHERE ID = :PARAM";
    d.SqlDetalhe = "SELECT * FROM \"SUB-GRUPO\" C WHERE C.ID = :ID";
    d.NomeDataSet = "SUBGRUPO";
    d.RelatorioLista = "subgrupo";
    d.RelatorioDetalhe = "detalhe_subgrupo";
    break;
  }
  return d;
}

TfrmDescricaoLogic::TfrmDescricaoLogic(TCadastroDescricao tipo, TdmConnection& dm, IMensagem& mensagem,
                                       IRelatorioCadastro& relatorio, int usuario, int empresa)
    : TfrmCadastroLogic(dm, mensagem, relatorio, usuario, empresa, DefinicaoDescricao(tipo)), m_tipo(tipo)
{
}

void TfrmDescricaoLogic::ParametrosPesquisa(db::Query& q, const std::string& texto)
{
  q.ParamByName("PARAM").AsString(texto);
}

std::optional<TFalhaValidacao> TfrmDescricaoLogic::Checa()
{
  const db::TClientField& f = cdsCad.FieldByName("DESCRICAO");
  if (f.IsNull() || f.AsString().empty())
    return TFalhaValidacao{msgunidades::Descricao, eMSG::INF_OTHER, "dbedDescricao", "tsBasicos"};
  return std::nullopt;
}
