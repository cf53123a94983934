#include "registers/products/uEtiquetaLogic.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/DateTime.h"

#include <cmath>
#include <utility>

namespace {

const char* const kSolicitacao = "Não foi possível enviar a solicitação!";
const char* const kOps = "OPS, ALGO DEU ERRADO!";

// A stock as a whole number of labels (halves away from zero, as a rounded quantity reads); below 1: 0.
int Inteiro(const db::TField& f)
{
  if (f.IsNull()) return 0;
  const long long v = std::llround(f.AsCurrency().ToDouble());
  return v > 0 ? static_cast<int>(v) : 0;
}

}  // namespace

TEtiquetaLogic::TEtiquetaLogic(TEtiquetaSetup s) : m_s(std::move(s)) {}

void TEtiquetaLogic::AbreTela()
{
  IDEtiqueta = 0;
  Descricao.clear();
  Itens.clear();
}

std::string TEtiquetaLogic::BuscaCodigoGerencial(int produto)
{
  db::Query q(*m_s.Conexao);
  q.SQL("SELECT P.CODIGOGERENCIAL FROM PRODUTOS P WHERE P.CODIGO = :IDPRODUTO");
  q.ParamByName("IDPRODUTO").AsInteger(produto);
  q.Open();
  return q.Eof() || q.FieldByName("CODIGOGERENCIAL").IsNull() ? "0" : q.FieldByName("CODIGOGERENCIAL").AsString();
}

int TEtiquetaLogic::BuscaEstoqueEtiqueta(int produto)
{
  db::Query q(*m_s.Conexao);
  q.SQL("SELECT P.ESTOQUETOTAL, P.DESCRICAO FROM BUSCA_PRODUTOS(:PARAM01, 'P', 1, :EMPRESA, :LOCALESTOQUE, NULL, NULL, 0) P");
  q.ParamByName("PARAM01").AsString(std::to_string(produto));
  q.ParamByName("EMPRESA").AsInteger(m_s.Empresa);
  q.ParamByName("LOCALESTOQUE").AsInteger(m_s.LocalEstoque);
  q.Open();
  return q.Eof() ? 0 : Inteiro(q.FieldByName("ESTOQUETOTAL"));
}

bool TEtiquetaLogic::AdicionaProduto(int produto, int quantidade)
{
  db::Query q(*m_s.Conexao);
  q.SQL("SELECT * FROM BUSCA_PRODUTOS(:PARAM, :PARAM_TIPO, :PARAM_ATIVO, :PARAM_EMPRESA, :PARAM_LOCALESTOQUE, "
        "CURRENT_DATE, CURRENT_DATE) P");
  q.ParamByName("PARAM").AsString(std::to_string(produto));
  q.ParamByName("PARAM_TIPO").AsString("P");
  q.ParamByName("PARAM_ATIVO").AsInteger(1);
  q.ParamByName("PARAM_EMPRESA").AsInteger(m_s.Empresa);
  q.ParamByName("PARAM_LOCALESTOQUE").AsInteger(m_s.LocalEstoque);
  q.Open();
  if (q.Eof() || q.FieldByName("CODIGO").IsNull()) return false;
  const int codigo = q.FieldByName("CODIGO").AsInteger();
  Itens.push_back({codigo, q.FieldByName("DESCRICAO").AsString(), quantidade, BuscaCodigoGerencial(codigo)});
  return true;
}

bool TEtiquetaLogic::BuscaItensIntervalo(int inicial, int final, bool comEstoque)
{
  if (final <= inicial) {
    m_s.Mensagem->MostraMensagem(eMSG::MSG_WAR, "O Código Inicial não pode ser maior que o Código Final.");
    return false;
  }
  db::Query q(*m_s.Conexao);
  q.SQL("SELECT P.CODIGO, P.DESCRICAO, P.CODIGOGERENCIAL, "
        "(SELECT FIRST 1 B.ESTOQUETOTAL FROM BUSCA_PRODUTOS(P.CODIGO, 'P', 1, 0, 0, NULL, NULL) B) AS ESTOQUETOTAL "
        "FROM PRODUTOS P WHERE P.CODIGO BETWEEN :INICIAL AND :FINAL ORDER BY P.CODIGO");
  q.ParamByName("INICIAL").AsInteger(inicial);
  q.ParamByName("FINAL").AsInteger(final);
  for (q.Open(); !q.Eof(); q.Next())
    Itens.push_back({q.FieldByName("CODIGO").AsInteger(), q.FieldByName("DESCRICAO").AsString(),
                     comEstoque ? Inteiro(q.FieldByName("ESTOQUETOTAL")) : 0,
                     q.FieldByName("CODIGOGERENCIAL").IsNull() ? "0" : q.FieldByName("CODIGOGERENCIAL").AsString()});
  return true;
}

int TEtiquetaLogic::TotalEtiquetas() const
{
  int total = 0;
  for (const TItemEtiqueta& i : Itens) total += i.QUANTIDADE;
  return total;
}

bool TEtiquetaLogic::Grava()
{
  if (Descricao.empty()) {
    m_s.Mensagem->MostraMensagem(eMSG::ERR_OTHER, "Precisa preencher uma descrição para salvar!");
    return false;
  }
  try {
    db::TTransactionScope t(*m_s.Conexao);
    db::Query h(*m_s.Conexao, &t.GetTransaction());
    int id = IDEtiqueta;
    if (id > 0) {
      h.SQL("UPDATE ETIQUETAS SET DESCRICAO = :DESCRICAO, DATA = :DATA, USUARIO = :USUARIO WHERE ID = :ID");
      h.ParamByName("ID").AsInteger(id);
    } else {
      h.SQL("INSERT INTO ETIQUETAS (DESCRICAO, DATA, USUARIO) VALUES (:DESCRICAO, :DATA, :USUARIO) RETURNING ID");
    }
    h.ParamByName("DESCRICAO").AsString(Descricao);
    h.ParamByName("DATA").AsDate(Date());
    h.ParamByName("USUARIO").AsInteger(m_s.IDFuncionario);
    h.ExecSQL();
    if (id <= 0) id = h.FieldByName("ID").AsInteger();
    db::Query d(*m_s.Conexao, &t.GetTransaction());
    d.SQL("DELETE FROM ETIQUETAS_ITENS WHERE IDETIQUETA = :ID");
    d.ParamByName("ID").AsInteger(id);
    d.ExecSQL();
    db::Query i(*m_s.Conexao, &t.GetTransaction());
    i.SQL("INSERT INTO ETIQUETAS_ITENS (IDETIQUETA, IDPRODUTO, DESCRICAO, QUANTIDADE) "
          "VALUES (:IDETIQUETA, :IDPRODUTO, :DESCRICAO, :QUANTIDADE)");
    for (const TItemEtiqueta& item : Itens) {
      i.ParamByName("IDETIQUETA").AsInteger(id);
      i.ParamByName("IDPRODUTO").AsInteger(item.IDPRODUTO);
      i.ParamByName("DESCRICAO").AsString(item.DESCRICAO);
      i.ParamByName("QUANTIDADE").AsInteger(item.QUANTIDADE);
      i.ExecSQL();
    }
    t.Commit();
    IDEtiqueta = id;
    return true;
  } catch (const std::exception& e) {
    m_s.Mensagem->MostraMensagem(eMSG::ERR_OTHER, kSolicitacao, kOps, e.what());
    return false;
  }
}

bool TEtiquetaLogic::Carrega(int id)
{
  db::Query h(*m_s.Conexao);
  h.SQL("SELECT * FROM ETIQUETAS I WHERE I.ID = :PARAM");
  h.ParamByName("PARAM").AsInteger(id);
  h.Open();
  if (h.Eof()) return false;
  AbreTela();
  IDEtiqueta = id;
  Descricao = h.FieldByName("DESCRICAO").AsString();
  db::Query i(*m_s.Conexao);
  i.SQL("SELECT I.IDPRODUTO, I.DESCRICAO, I.QUANTIDADE, P.CODIGOGERENCIAL FROM ETIQUETAS_ITENS I "
        "LEFT JOIN PRODUTOS P ON P.CODIGO = I.IDPRODUTO WHERE I.IDETIQUETA = :PARAM");
  i.ParamByName("PARAM").AsInteger(id);
  for (i.Open(); !i.Eof(); i.Next())
    Itens.push_back({i.FieldByName("IDPRODUTO").AsInteger(), i.FieldByName("DESCRICAO").AsString(),
                     i.FieldByName("QUANTIDADE").IsNull() ? 0 : i.FieldByName("QUANTIDADE").AsInteger(),
                     i.FieldByName("CODIGOGERENCIAL").IsNull() ? "0" : i.FieldByName("CODIGOGERENCIAL").AsString()});
  return true;
}

report::TReportTable TEtiquetaLogic::TabelaImpressao()
{
  report::TReportTable t;
  t.Name = "ETIQUETA";
  t.Fields = {"CODIGO", "DESCRICAO", "QUANTIDADE", "CODIGOGERENCIAL", "PRECO"};
  db::Query p(*m_s.Conexao);
  p.SQL("SELECT P.PRECO FROM PRODUTOS P WHERE P.CODIGO = :CODIGO");
  for (const TItemEtiqueta& item : Itens) {
    if (item.QUANTIDADE <= 0) continue;
    p.ParamByName("CODIGO").AsInteger(item.IDPRODUTO);
    p.Open();
    const Currency preco = p.Eof() || p.FieldByName("PRECO").IsNull() ? Currency() : p.FieldByName("PRECO").AsCurrency();
    p.Close();
    for (int n = 0; n < item.QUANTIDADE; ++n)
      t.AddRow({Variant(item.IDPRODUTO), Variant(item.DESCRICAO), Variant(), Variant(item.CODIGOGERENCIAL), Variant(preco)});
  }
  return t;
}

bool TEtiquetaLogic::Imprime(report::IReportService& servico, const std::string& modelo, const report::TPrintOptions& opcoes)
{
  try {
    report::TReportJob job;
    job.Template = modelo;
    job.Tables.push_back(TabelaImpressao());
    if (job.Tables.front().Rows.empty()) return false;
    servico.Print(job, opcoes);
    AbreTela();
    return true;
  } catch (const std::exception& e) {
    m_s.Mensagem->MostraMensagem(eMSG::ERR_OTHER, kSolicitacao, kOps, e.what());
    return false;
  }
}
