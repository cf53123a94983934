#include "stock/screens/uAjusteLogic.h"

#include "stock/uAjusteEstoque.h"

#include "core/documents/uConsultasVenda.h"
#include "core/documents/uMovimentaEstoque.h"
#include "core/routines/uFuncoes.h"
#include "core/startup/uConnection.h"

#include "platform/db/Transaction.h"
#include "platform/rtl/SysUtils.h"

#include <tuple>
#include <vector>

namespace {

TDefinicaoCadastro DefinicaoAjuste()
{
  TDefinicaoCadastro d;
  d.Tabela = "AJUSTE";
  d.Chave = "ID";
  d.SqlPesquisa = "SELECT A.ID, A.DATAINICIAL, A.HORA, P.NOME FROM AJUSTE A INNER JOIN PESSOAS P ON A.IDPESSOA = "
                  "P.CODIGO WHERE P.NOME STARTING :PARAM AND A.DATAINICIAL BETWEEN :DATAI AND :DATAF ORDER BY 1 DESC";
  d.SqlCadastro = "SELECT * FROM AJUSTE A WHERE A.ID = :PARAM";
  d.SqlDetalhe = "SELECT * FROM AJUSTE C WHERE C.ID = :ID";
  d.NomeDataSet = "AJUSTE";
  d.RelatorioLista = "ajuste";
  d.RelatorioDetalhe = "detalhe_ajuste";
  // Every button is shown: the adjustment has no rights of its own.
  d.DireitosFixos = TDireitosCadastro{true, true, true, true, true, true};
  return d;
}

// A number edit's text as a number: the thousands dots taken out, an empty text 0.
bool Numero(const std::string& texto, Currency& out)
{
  const std::string limpo = Trim(TiraPontos(texto));
  if (limpo.empty()) {
    out = Currency(0);
    return true;
  }
  return Currency::TryParse(limpo, out);
}

} // namespace

TfrmAjusteLogic::TfrmAjusteLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario,
                                 int empresa, int funcionario, int local)
    : TfrmCadastroLogic(dm, mensagem, relatorio, usuario, empresa, DefinicaoAjuste()), m_funcionario(funcionario),
      m_local(local)
{
  const TDateTime hoje = DateOf(Now());
  int a = 0, m = 0, d = 0;
  DecodeDate(hoje, a, m, d);
  DataI = EncodeDate(a, m, 1);
  DataF = m == 12 ? EncodeDate(a + 1, 1, 1) - 1 : EncodeDate(a, m + 1, 1) - 1;
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL("SELECT C.PROD_AJUSTEESTOQUENF, C.PROD_ORDEM1, C.PROD_UTILIZAMULTIPLOSCODIGO FROM CONFIG C WHERE C.IDEMPRESA = :E");
  q.ParamByName("E").AsInteger(empresa);
  q.Open();
  if (!q.Eof()) {
    auto inteiro = [&](const char* c) { return q.FieldByName(c).IsNull() ? 0 : q.FieldByName(c).AsInteger(); };
    m_ajusteNF = inteiro("PROD_AJUSTEESTOQUENF") == 1;
    m_ordem = inteiro("PROD_ORDEM1");
    m_multiplosCodigos = inteiro("PROD_UTILIZAMULTIPLOSCODIGO") == 1;
  }
}

std::string TfrmAjusteLogic::Texto(Currency v) const
{
  return FormatCurr("#,##0.0000", v);
}

void TfrmAjusteLogic::ParametrosPesquisa(db::Query& q, const std::string& texto)
{
  q.ParamByName("PARAM").AsString(texto);
  q.ParamByName("DATAI").AsDate(DataI);
  q.ParamByName("DATAF").AsDate(DataF);
}

void TfrmAjusteLogic::AntesNovo()
{
  Consulta(cdsItens, "SELECT * FROM AJUSTE_ITENS A WHERE A.IDAJUSTE = -1", {});
  IDAjuste = 0;
  EstoqueInicial = false;
  LimpaEntrada();
}

void TfrmAjusteLogic::Padroes()
{
  cdsCad.FieldByName("IDPESSOA").AsInteger(m_funcionario);
  cdsCad.FieldByName("IDLOCALESTOQUE").AsInteger(m_local);
}

void TfrmAjusteLogic::LimpaEntrada()
{
  varIDProduto = 0;
  Codigo.clear();
  Descricao.clear();
  for (std::string* e : {&Velho, &Novo, &Diferenca, &VelhoNF, &NovoNF, &DiferencaNF}) *e = "0,00";
}

int TfrmAjusteLogic::BuscaIDProduto(const std::string& texto)
{
  varIDProduto = 0;
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL(std::string("SELECT P.CODIGO FROM PRODUTOS P WHERE P.ATIVO = 1 AND ") +
        (m_ordem < 2 ? "((CAST(P.CODIGO AS VARCHAR(20)) = :CODIGO) OR (P.CODIGOBARRAS = :CODIGO))"
                     : "((P.CODIGOGERENCIAL = :CODIGO) OR (P.CODIGOBARRAS = :CODIGO))"));
  q.ParamByName("CODIGO").AsString(texto);
  q.Open();
  if (!q.Eof() && !q.Fields(0).IsNull()) return varIDProduto = q.Fields(0).AsInteger();
  q.Close();
  if (!m_multiplosCodigos) return 0;
  q.SQL("SELECT P.IDPRODUTO FROM PRODUTO_CODIGOS P WHERE P.TEXTOCODIGO = :PARAM");
  q.ParamByName("PARAM").AsString(texto);
  q.Open();
  if (!q.Eof() && !q.Fields(0).IsNull()) return varIDProduto = q.Fields(0).AsInteger();
  return 0;
}

void TfrmAjusteLogic::PesquisaProduto(int produto)
{
  if (Trim(Codigo).empty()) {
    LimpaEntrada();
  } else {
    Estoque = Currency(0);
    EstoqueNF = Currency(0);
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT P.CODIGO, P.DESCRICAO, P.ESTOQUE, P.ESTOQUETOTAL FROM BUSCA_PRODUTOS(:PARAM, :PARAM_TIPO, "
          ":PARAM_ATIVO, :PARAM_EMPRESA, :PARAM_LOCALESTOQUE, CURRENT_DATE, CURRENT_DATE) P INNER JOIN PRODUTOS PP ON "
          "P.CODIGO = PP.CODIGO WHERE PP.CODIGO = :PARAM ORDER BY P.CODIGO");
    q.ParamByName("PARAM").AsInteger(produto);
    q.ParamByName("PARAM_TIPO").AsString("P");
    q.ParamByName("PARAM_ATIVO").AsInteger(1);
    q.ParamByName("PARAM_EMPRESA").AsInteger(m_empresa);
    q.ParamByName("PARAM_LOCALESTOQUE").AsInteger(m_local);
    q.Open();
    if (q.Eof()) {
      varIDProduto = 0;
      Descricao.clear();
    } else {
      auto numero = [&](const char* c) { return q.FieldByName(c).IsNull() ? Currency(0) : q.FieldByName(c).AsCurrency(); };
      Estoque = numero("ESTOQUE");
      EstoqueNF = numero("ESTOQUETOTAL") - Estoque;
      Descricao = q.FieldByName("DESCRICAO").IsNull() ? std::string() : q.FieldByName("DESCRICAO").AsString();
      varIDProduto = q.FieldByName("CODIGO").AsInteger();
      Velho = Texto(m_ajusteNF ? Estoque : Estoque + EstoqueNF);
      VelhoNF = Texto(m_ajusteNF ? EstoqueNF : Currency(0));
    }
  }
  Calcula();
}

void TfrmAjusteLogic::dbedCodigoProdutoChange(const std::string& texto)
{
  Codigo = texto;
  if (Trim(texto).empty()) return;
  if (BuscaIDProduto(Trim(texto)) < 1)
    Descricao.clear();
  else
    PesquisaProduto(varIDProduto);
}

void TfrmAjusteLogic::dbedCodigoProdutoExit()
{
  if (varIDProduto > 0) GradePai = ProdutoEhGrade(m_dm, varIDProduto);
}

bool TfrmAjusteLogic::Calcula()
{
  Currency velho, novo, velhoNF, novoNF;
  for (auto [texto, valor, rotulo] : {std::tuple{&Velho, &velho, "ESTOQUE"}, std::tuple{&Novo, &novo, "NOVO ESTOQUE"},
                                      std::tuple{&VelhoNF, &velhoNF, "ESTOQUE NF"},
                                      std::tuple{&NovoNF, &novoNF, "NOVO ESTOQUE NF"}})
    if (!Numero(*texto, *valor)) {
      MostraMensagem(eMSG::MSG_WAR, msgcadastro::ValorInvalido(rotulo, *texto));
      return false;
    }
  Diferenca = Texto(novo - velho);
  DiferencaNF = Texto(novoNF - velhoNF);
  return true;
}

void TfrmAjusteLogic::btnAddProdutoClick()
{
  if (GradePai) {
    MostraMensagem(eMSG::INF_OTHER, "Item pai da grade não pode ser ajustado! Execute ajuste nos itens filhos!");
    return;
  }
  if (Trim(Novo).empty()) Novo = "0";
  if (Trim(NovoNF).empty()) NovoNF = "0";
  if (Descricao.empty() || varIDProduto <= 0 || !cdsItens.Active()) return;
  const bool existe = cdsItens.Locate("IDPRODUTO", {Variant(varIDProduto)});
  if (existe && Agrupa == 0) {
    MostraMensagem(eMSG::INF_OTHER, "Você já inseriu esse item!");
    return;
  }
  Currency novo, novoNF;
  if (!Numero(Novo, novo) || !Numero(NovoNF, novoNF)) {
    Calcula();
    return;
  }
  if (existe) {
    auto numero = [&](const char* c) {
      return cdsItens.FieldByName(c).IsNull() ? Currency(0) : cdsItens.FieldByName(c).AsCurrency();
    };
    Novo = Texto(novo + numero("ESTOQUEAJUSTE"));
    NovoNF = Texto(novoNF + numero("ESTOQUEAJUSTENF"));
  }
  if (!Calcula()) return;
  Currency velho, diferenca, velhoNF, diferencaNF;
  Numero(Velho, velho);
  Numero(Novo, novo);
  Numero(Diferenca, diferenca);
  Numero(VelhoNF, velhoNF);
  Numero(NovoNF, novoNF);
  Numero(DiferencaNF, diferencaNF);
  // "Estoque Inicial": the typed quantity comes on top of what the product holds.
  Currency inicial;
  if (EstoqueInicial) {
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT (PE.ESTOQUE + PE.VENDASSNF) AS VENDAS FROM PRODUTOS P INNER JOIN PRODUTO_ESTOQUE PE ON P.CODIGO = "
          "PE.IDPRODUTO WHERE P.CODIGO = :PARAM AND PE.IDLOCALESTOQUE = :LOCAL");
    q.ParamByName("PARAM").AsInteger(varIDProduto);
    q.ParamByName("LOCAL").AsInteger(m_local);
    q.Open();
    if (!q.Eof() && !q.Fields(0).IsNull()) inicial = q.Fields(0).AsCurrency();
  }
  if (existe)
    cdsItens.Edit();
  else
    cdsItens.Insert();
  cdsItens.FieldByName("IDPRODUTO").AsInteger(varIDProduto);
  cdsItens.FieldByName("DESCRICAO").AsString(Descricao);
  cdsItens.FieldByName("ESTOQUEATUAL").AsCurrency(velho);
  cdsItens.FieldByName("DIFERENCA").AsCurrency(diferenca + inicial);
  if (m_ajusteNF) {
    cdsItens.FieldByName("ESTOQUEAJUSTE").AsCurrency(novo);
    cdsItens.FieldByName("ESTOQUEATUALNF").AsCurrency(velhoNF);
    cdsItens.FieldByName("ESTOQUEAJUSTENF").AsCurrency(novoNF);
    cdsItens.FieldByName("DIFERENCANF").AsCurrency(diferencaNF);
  } else {
    cdsItens.FieldByName("ESTOQUEAJUSTE").AsCurrency(novo + inicial);
    for (const char* c : {"ESTOQUEATUALNF", "ESTOQUEAJUSTENF", "DIFERENCANF"}) cdsItens.FieldByName(c).AsCurrency(Currency(0));
  }
  cdsItens.FieldByName("IDTANQUE").AsInteger(0);
  cdsItens.Post();
  LimpaEntrada();
}

void TfrmAjusteLogic::btnDelProdutoClick()
{
  if (!cdsItens.Active() || cdsItens.IsEmpty() || cdsItens.FieldByName("IDPRODUTO").IsNull()) return;
  varIDProduto = cdsItens.FieldByName("IDPRODUTO").AsInteger();
  Codigo = std::to_string(varIDProduto);
  Descricao = cdsItens.FieldByName("DESCRICAO").IsNull() ? std::string() : cdsItens.FieldByName("DESCRICAO").AsString();
  if (BuscaIDProduto(Codigo) <= 0)
    Descricao.clear();
  else
    PesquisaProduto(varIDProduto);
  cdsItens.Delete();
}

void TfrmAjusteLogic::Zera(const std::string& sql)
{
  if (!cdsItens.Active()) return;
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL(sql);
  q.ParamByName("LOCAL").AsInteger(m_local);
  struct TLinha {
    int Produto;
    std::string Descricao;
  };
  std::vector<TLinha> linhas;
  for (q.Open(); !q.Eof(); q.Next())
    linhas.push_back({q.FieldByName("CODIGO").AsInteger(),
                      q.FieldByName("DESCRICAO").IsNull() ? std::string() : q.FieldByName("DESCRICAO").AsString()});
  q.Close();
  for (const TLinha& l : linhas) {
    const Currency total = RetornaEstoqueTotal(m_dm, l.Produto, m_empresa, m_local);
    cdsItens.Insert();
    cdsItens.FieldByName("IDPRODUTO").AsInteger(l.Produto);
    cdsItens.FieldByName("DESCRICAO").AsString(l.Descricao);
    cdsItens.FieldByName("ESTOQUEATUAL").AsCurrency(total);
    cdsItens.FieldByName("ESTOQUEAJUSTE").AsCurrency(Currency(0));
    cdsItens.FieldByName("DIFERENCA").AsCurrency(Currency(0) - total);
    cdsItens.FieldByName("IDTANQUE").AsInteger(0);
    for (const char* c : {"ESTOQUEATUALNF", "ESTOQUEAJUSTENF", "DIFERENCANF"}) cdsItens.FieldByName(c).AsCurrency(Currency(0));
    cdsItens.Post();
  }
}

void TfrmAjusteLogic::ZeraEstoque()
{
  Zera("SELECT P.CODIGO, P.DESCRICAO FROM PRODUTOS P INNER JOIN PRODUTO_ESTOQUE E ON P.CODIGO = E.IDPRODUTO WHERE "
       "E.IDLOCALESTOQUE = :LOCAL AND COALESCE(P.GRADE_PAI, 0) = 0");
}

void TfrmAjusteLogic::ZeraEstoqueNegativo()
{
  // Option 1 with an empty text lists every product (option 0 reads the text as one code).
  Zera("SELECT P.CODIGO, P.DESCRICAO FROM BUSCA_PRODUTOS('', 'P', 1, 0, :LOCAL, CURRENT_DATE, CURRENT_DATE, 1) P INNER "
       "JOIN PRODUTOS PP ON P.CODIGO = PP.CODIGO WHERE P.ESTOQUETOTAL < 0 AND COALESCE(PP.GRADE_PAI, 0) = 0");
}

void TfrmAjusteLogic::Aplica()
{
  db::TTransactionScope t(m_dm.FDConnection1);
  IDAjuste = GravaCabecalhoAjuste(t, m_funcionario, m_empresa, m_local);
  if (cdsItens.Active()) {
    if (cdsItens.State() != db::TDataSetState::dsBrowse) cdsItens.Post();
    db::Query q(m_dm.FDConnection1, &t.GetTransaction());
    q.SQL("INSERT INTO AJUSTE_ITENS (IDAJUSTE, IDPRODUTO, DESCRICAO, ESTOQUEATUAL, ESTOQUEAJUSTE, DIFERENCA, IDTANQUE, "
          "ESTOQUEATUALNF, ESTOQUEAJUSTENF, DIFERENCANF) VALUES (:IDAJUSTE, :IDPRODUTO, :DESCRICAO, :ESTOQUEATUAL, "
          ":ESTOQUEAJUSTE, :DIFERENCA, 0, :ESTOQUEATUALNF, :ESTOQUEAJUSTENF, :DIFERENCANF)");
    for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
      if (cdsItens.FieldByName("IDPRODUTO").IsNull()) continue;
      q.ParamByName("IDAJUSTE").AsInteger(IDAjuste);
      q.ParamByName("IDPRODUTO").AsInteger(cdsItens.FieldByName("IDPRODUTO").AsInteger());
      q.ParamByName("DESCRICAO").AsString(cdsItens.FieldByName("DESCRICAO").IsNull() ? std::string() : cdsItens.FieldByName("DESCRICAO").AsString());
      for (const char* c : {"ESTOQUEATUAL", "ESTOQUEAJUSTE", "DIFERENCA", "ESTOQUEATUALNF", "ESTOQUEAJUSTENF", "DIFERENCANF"})
        q.ParamByName(c).AsCurrency(cdsItens.FieldByName(c).IsNull() ? Currency(0) : cdsItens.FieldByName(c).AsCurrency());
      q.ExecSQL();
    }
  }
  t.Commit();
  cdsCad.Cancel();
  m_dm.FDConnection1AfterCommit();
}

bool TfrmAjusteLogic::FormClose()
{
  if (!EmEdicao()) return true;
  return m_mensagem.MostraMensagem(eMSG::CONF_OTHER, "Deseja sair do ajuste sem gravar?") == MsgSim;
}
