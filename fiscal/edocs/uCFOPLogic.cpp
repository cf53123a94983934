#include "fiscal/edocs/uCFOPLogic.h"

#include "fiscal/edocs/uChecasCadastro.h"

#include "core/startup/uConnection.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/SysUtils.h"

namespace {

TDefinicaoCadastro DefinicaoCFOP()
{
  TDefinicaoCadastro d;
  d.Tabela = "CFOP";
  d.Chave = "CODIGO";
  d.Registro = 18;
  d.SqlPesquisa = "SELECT * FROM CFOP WHERE IDEMPRESA = :EMPRESA AND "
                  "(CAST(CFOP AS VARCHAR(10)) LIKE :PARAM OR DESCRICAO LIKE :PARAM1) ORDER BY CFOP, CODIGO";
  d.SqlCadastro = "SELECT * FROM CFOP WHERE CODIGO = :PARAM";
  d.SqlDetalhe = "SELECT * FROM CFOP C WHERE C.CODIGO = :ID";
  d.NomeDataSet = "CFOP";
  d.RelatorioLista = "cfops";
  d.RelatorioDetalhe = "detalhe_cfops";
  d.TemValidacao = true;
  return d;
}

int Inteiro(const db::TClientField& f)
{
  return f.IsNull() ? 0 : f.AsInteger();
}

} // namespace

const std::vector<TTipoMovimentoCFOP>& TiposMovimentoCFOP()
{
  static const std::vector<TTipoMovimentoCFOP> tipos{
      {"E", "ENTRADA", 0}, {"S", "SAÍDA", 1}, {"DE", "DEVOLUÇÃO ENTRADA", 5}, {"DS", "DEVOLUÇÃO SAIDA", 6}};
  return tipos;
}

const std::vector<std::string>& FinalidadesNFe()
{
  static const std::vector<std::string> itens{"NF-e normal", "NF-e complementar", "NF-e de ajuste", "NF-e de Crédito",
                                              "NF-e de Débito"};
  return itens;
}

TfrmCFOPLogic::TfrmCFOPLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario,
                             int empresa)
    : TfrmCadastroLogic(dm, mensagem, relatorio, usuario, empresa, DefinicaoCFOP())
{
}

void TfrmCFOPLogic::ParametrosPesquisa(db::Query& q, const std::string& texto)
{
  q.ParamByName("EMPRESA").AsInteger(m_empresa);
  q.ParamByName("PARAM").AsString("%" + texto + "%");
  q.ParamByName("PARAM1").AsString("%" + texto + "%");
}

void TfrmCFOPLogic::AbreTela()
{
  TfrmCadastroLogic::AbreTela();
  rgFinalidade = 0;
}

void TfrmCFOPLogic::Volta()
{
  TfrmCadastroLogic::Volta();
  cdsOperacoes.Close();
  ListaOperacoes.clear();
}

void TfrmCFOPLogic::AbreOperacoes(int idCfop)
{
  Consulta(cdsOperacoes, "SELECT * FROM CFOP_OPERACOES WHERE IDCFOP = :IDCFOP AND EMPRESA = :EMPRESA ORDER BY IDORDEM",
           {Variant(idCfop), Variant(m_empresa)});
  cdsOperacoes.SetIndexFieldNames("IDORDEM");
}

void TfrmCFOPLogic::CarregaTributacao()
{
  ListaTributacao = {{0, "NENHUMA"}};
  db::ClientDataSet t;
  Consulta(t, "SELECT CODIGO, CST, DESCRICAO FROM TRIBUTACAO ORDER BY CODIGO", {});
  for (t.First(); !t.Eof(); t.Next())
    ListaTributacao.emplace_back(t.FieldByName("CODIGO").AsInteger(),
                                 Trim(t.FieldByName("CST").AsString()) + " - " + Trim(t.FieldByName("DESCRICAO").AsString()));
}

void TfrmCFOPLogic::BuscaOperacao()
{
  ListaOperacoes.clear();
  if (!cdsCad.Active()) return;
  const std::string tipo = Trim(cdsCad.FieldByName("TIPOMOVI").AsString());
  const TTipoMovimentoCFOP* escolhido = nullptr;
  for (const TTipoMovimentoCFOP& t : TiposMovimentoCFOP())
    if (tipo == t.Codigo) escolhido = &t;
  if (!escolhido) return;
  db::ClientDataSet op;
  Consulta(op,
           "SELECT OP.CODIGO, OP.DESCRICAO FROM OPERACOES OP INNER JOIN OPERACOES_TIPO OT ON OP.TIPO = OT.ID "
           "WHERE OP.ATIVO = 1 AND OP.IDEMPRESA = :EMPRESA AND OT.GRUPOOP = :GRUPO ORDER BY OP.DESCRICAO, OP.CODIGO",
           {Variant(m_empresa), Variant(escolhido->Grupo)});
  for (op.First(); !op.Eof(); op.Next())
    ListaOperacoes.emplace_back(op.FieldByName("CODIGO").AsInteger(), Trim(op.FieldByName("DESCRICAO").AsString()));
}

void TfrmCFOPLogic::rgTipoMovimentoClick(int indice)
{
  const auto& tipos = TiposMovimentoCFOP();
  if (!cdsCad.Active() || indice < 0 || indice >= static_cast<int>(tipos.size())) return;
  cdsCad.FieldByName("TIPOMOVI").AsString(tipos[static_cast<size_t>(indice)].Codigo);
  BuscaOperacao();
}

void TfrmCFOPLogic::AntesNovo()
{
  AbreOperacoes(-1);
  CarregaTributacao();
}

void TfrmCFOPLogic::Padroes()
{
  IDCfop = 0;
  IdTributacao = 0;
  Ativar = true;
  cdsCad.FieldByName("IDTRIBUTACAO").AsInteger(0);
  cdsCad.FieldByName("PAGACOMISSAO").AsInteger(1);
  cdsCad.FieldByName("NFBASEADA").AsInteger(0);
  cdsCad.FieldByName("ATIVO").AsInteger(1);
  cdsCad.FieldByName("IDEMPRESA").AsInteger(m_empresa);
  BuscaOperacao();
}

void TfrmCFOPLogic::AposAltera()
{
  IDCfop = cdsCad.FieldByName("CODIGO").AsInteger();
  Ativar = Inteiro(cdsCad.FieldByName("ATIVO")) == 1;
  AbreOperacoes(IDCfop);
  CarregaTributacao();
  IdTributacao = Inteiro(cdsCad.FieldByName("IDTRIBUTACAO"));
  BuscaOperacao();
  const int finalidade = Inteiro(cdsCad.FieldByName("FINALIDADE_NFE"));
  rgFinalidade = finalidade >= 1 && finalidade <= static_cast<int>(FinalidadesNFe().size()) ? finalidade - 1 : -1;
}

std::optional<TFalhaValidacao> TfrmCFOPLogic::Checa()
{
  using edocs::CampoVazio;
  using edocs::FalhaNoCampo;
  if (CampoVazio(cdsCad, "DESCRICAO")) return FalhaNoCampo(msgcadastro::Obrigatorio("DESCRIÇÃO"), "dbeDescricao");
  if (CampoVazio(cdsCad, "CFOP")) return FalhaNoCampo(msgcadastro::Obrigatorio("CODIGO"), "dbeCFOP");
  // A fiscal code has four digits; one with fewer would be refused in every document that carried it.
  const std::string cfop = OnlyNumber(cdsCad.FieldByName("CFOP").AsString());
  if (cfop.size() != 4 || cfop != Trim(cdsCad.FieldByName("CFOP").AsString()))
    return FalhaNoCampo("CFOP inválido! O código fiscal tem 4 dígitos.", "dbeCFOP");
  return std::nullopt;
}

void TfrmCFOPLogic::AntesGrava()
{
  cdsCad.FieldByName("FINALIDADE_NFE").AsInteger(rgFinalidade + 1);
  cdsCad.FieldByName("IDTRIBUTACAO").AsInteger(IdTributacao);
  cdsCad.FieldByName("ATIVO").AsInteger(Ativar ? 1 : 0);
}

void TfrmCFOPLogic::Aplica()
{
  db::TTransactionScope t(m_dm.FDConnection1);
  if (cdsCad.State() == db::TDataSetState::dsInsert && cdsCad.FieldByName("CODIGO").IsNull()) {
    db::Query gen(m_dm.FDConnection1, &t.GetTransaction());
    gen.SQL("SELECT GEN_ID(GEN_CFOP_ID, 1) AS CODIGO FROM RDB$DATABASE");
    gen.Open();
    cdsCad.FieldByName("CODIGO").AsInteger(gen.FieldByName("CODIGO").AsInteger());
  }
  cdsCad.Post();
  const int chave = cdsCad.FieldByName("CODIGO").AsInteger();
  cdsCad.ApplyUpdates(t, "CFOP", {"CODIGO"});
  // Every row of the list belongs to the stored code and the company, whatever it carried.
  for (cdsOperacoes.First(); !cdsOperacoes.Eof(); cdsOperacoes.Next()) {
    if (Inteiro(cdsOperacoes.FieldByName("IDCFOP")) == chave && Inteiro(cdsOperacoes.FieldByName("EMPRESA")) == m_empresa)
      continue;
    cdsOperacoes.Edit();
    cdsOperacoes.FieldByName("IDCFOP").AsInteger(chave);
    cdsOperacoes.FieldByName("EMPRESA").AsInteger(m_empresa);
    cdsOperacoes.Post();
  }
  cdsOperacoes.ApplyUpdates(t, "CFOP_OPERACOES", {"ID"});
  t.Commit();
  cdsCad.MergeChangeLog();
  cdsOperacoes.MergeChangeLog();
  IDCfop = chave;
  m_dm.FDConnection1AfterCommit();
}

void TfrmCFOPLogic::btnAddProdutoClick(int idOperacao, const std::string& descricao)
{
  if (!cdsOperacoes.Active() || idOperacao <= 0) return;
  if (cdsOperacoes.Locate("IDOPERACAO", {Variant(idOperacao)})) return;
  const int ordem = cdsOperacoes.RecordCount() + 1;
  cdsOperacoes.Append();
  cdsOperacoes.FieldByName("ID").AsInteger(0);
  cdsOperacoes.FieldByName("IDOPERACAO").AsInteger(idOperacao);
  cdsOperacoes.FieldByName("DESCRICAO").AsString(descricao);
  cdsOperacoes.FieldByName("IDORDEM").AsInteger(ordem);
  cdsOperacoes.Post();
}

void TfrmCFOPLogic::btnDelProdutoClick()
{
  if (!cdsOperacoes.Active() || cdsOperacoes.IsEmpty()) return;
  cdsOperacoes.Delete();
  ReorganizarOrdemOperacoes();
}

void TfrmCFOPLogic::ReorganizarOrdemOperacoes()
{
  if (!cdsOperacoes.Active() || cdsOperacoes.IsEmpty()) return;
  const Variant atual = cdsOperacoes.FieldByName("IDOPERACAO").Value();
  cdsOperacoes.SetIndexFieldNames("IDORDEM");
  // The order is read once: renumbering must not reorder the rows still to be walked.
  std::vector<Variant> ordem;
  for (cdsOperacoes.First(); !cdsOperacoes.Eof(); cdsOperacoes.Next())
    ordem.push_back(cdsOperacoes.FieldByName("IDOPERACAO").Value());
  for (size_t i = 0; i < ordem.size(); ++i) {
    if (!cdsOperacoes.Locate("IDOPERACAO", {ordem[i]})) continue;
    const int n = static_cast<int>(i) + 1;
    if (Inteiro(cdsOperacoes.FieldByName("IDORDEM")) == n) continue;
    cdsOperacoes.Edit();
    cdsOperacoes.FieldByName("IDORDEM").AsInteger(n);
    cdsOperacoes.Post();
  }
  cdsOperacoes.SetIndexFieldNames("IDORDEM");
  cdsOperacoes.Locate("IDOPERACAO", {atual});
}

void TfrmCFOPLogic::Troca(bool subir)
{
  if (!cdsOperacoes.Active() || cdsOperacoes.IsEmpty()) return;
  const int linha = cdsOperacoes.RecNo();
  const int vizinha = subir ? linha - 1 : linha + 1;
  if (vizinha < 1 || vizinha > cdsOperacoes.RecordCount()) return;
  const Variant movida = cdsOperacoes.FieldByName("IDOPERACAO").Value();
  const int a = Inteiro(cdsOperacoes.FieldByName("IDORDEM"));
  cdsOperacoes.SetRecNo(vizinha);
  const int b = Inteiro(cdsOperacoes.FieldByName("IDORDEM"));
  cdsOperacoes.Edit();
  cdsOperacoes.FieldByName("IDORDEM").AsInteger(a);
  cdsOperacoes.Post();
  cdsOperacoes.Locate("IDOPERACAO", {movida});
  cdsOperacoes.Edit();
  cdsOperacoes.FieldByName("IDORDEM").AsInteger(b);
  cdsOperacoes.Post();
  cdsOperacoes.SetIndexFieldNames("IDORDEM");
  cdsOperacoes.Locate("IDOPERACAO", {movida});
}

void TfrmCFOPLogic::btnSubirClick()
{
  Troca(true);
}

void TfrmCFOPLogic::btnDescerClick()
{
  Troca(false);
}
