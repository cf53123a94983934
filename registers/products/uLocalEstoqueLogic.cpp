#include "registers/products/uLocalEstoqueLogic.h"

#include "registers/products/uUnidadesLogic.h"

namespace {

TDefinicaoCadastro DefinicaoLocalEstoque()
{
  TDefinicaoCadastro d;
  d.Tabela = "LOCALESTOQUE";
  d.Chave = "ID";
  d.Registro = 19;
  d.SqlPesquisa = "SELECT * FROM LOCALESTOQUE LE WHERE LE.DESCRICAO LIKE :PARAM AND LE.ATIVO = :ATIVO AND "
                  "LE.IDEMPRESA = :IDEMPRESA ORDER BY LE.ID";
  d.SqlCadastro = "SELECT * FROM LOCALESTOQUE LE WHERE LE.ID = :ID";
  d.NomeDataSet = "LOCALESTOQUE";
  d.RelatorioLista = "localestoque";
  d.TemAtivo = true;
  d.TemValidacao = true;
  return d;
}

} // namespace

TfrmLocalEstoqueLogic::TfrmLocalEstoqueLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio,
                                             int usuario, int empresa)
    : TfrmCadastroLogic(dm, mensagem, relatorio, usuario, empresa, DefinicaoLocalEstoque())
{
}

void TfrmLocalEstoqueLogic::ParametrosPesquisa(db::Query& q, const std::string& texto)
{
  // LIKE with the typed text between wildcards: the typed "%" and "_" stay wildcards, as typed.
  q.ParamByName("PARAM").AsString("%" + texto + "%");
  q.ParamByName("IDEMPRESA").AsInteger(m_empresa);
}

bool TfrmLocalEstoqueLogic::PermiteAlterar(const Variant& chave)
{
  if (chave.IsNull() || chave.AsInteger() != 0) return true;
  MostraMensagem(eMSG::MSG_WAR, msglocalestoque::NaoAltera);
  return false;
}

bool TfrmLocalEstoqueLogic::PermiteAtivaDesativa(int estado, const Variant& chave)
{
  if (estado != 0 || (!chave.IsNull() && chave.AsInteger() != 0)) return true;
  MostraMensagem(eMSG::MSG_WAR, msglocalestoque::NaoDesativa);
  return false;
}

void TfrmLocalEstoqueLogic::RetemDireitos(TDireitosCadastro& direitos) const
{
  direitos.Deletar = false;
  direitos.Detalhes = false;
}

void TfrmLocalEstoqueLogic::AntesGrava()
{
  if (cdsCad.State() != db::TDataSetState::dsInsert) return;
  cdsCad.FieldByName("ATIVO").AsInteger(Ativo);
  cdsCad.FieldByName("IDEMPRESA").AsInteger(m_empresa);
}

std::optional<TFalhaValidacao> TfrmLocalEstoqueLogic::Checa()
{
  const db::TClientField& f = cdsCad.FieldByName("DESCRICAO");
  if (f.IsNull() || f.AsString().empty())
    return TFalhaValidacao{msgunidades::Descricao, eMSG::INF_OTHER, "edDescricao", "tsBasicos"};
  return std::nullopt;
}
