#include "registers/products/uAjustePrecosLogic.h"

#include "stock/uPrecoPacote.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace {

const char* const kSolicitacao = "Não foi possível enviar a solicitação!";
const char* const kOps = "OPS, ALGO DEU ERRADO!";
const char* const kInserindo = "Inserindo Itens, aguarde, essa opção pode ser demorada!";

using V = TValorAjuste;
using C = TCampoPreco;

const std::array<TColunaAjuste, kValoresAjuste> kColunas = {{
    {V::CUSTOMEDIO, "CUSTOMEDIO", "OLDMEDIO", "CUSTOMEDIO", C::Nenhum},
    {V::CUSTOREPOSICAO, "CUSTOREPOSICAO", "OLDCUSTOREPOSICAO", "CUSTOREPOSICAO", C::CUSTOREPOSICAO},
    {V::CUSTOICMS, "CUSTOICMS", "OLDCUSTOICMS", "CUSTOICMS", C::CUSTOICMS},
    {V::CUSTOIPI, "CUSTOIPI", "OLDCUSTOIPI", "CUSTOIPI", C::CUSTOIPI},
    {V::CUSTOTRIBUTOS, "CUSTOTRIBUTOS", "OLDCUSTOTRIBUTOS", "CUSTOTRIBUTOS", C::CUSTOTRIBUTOS},
    {V::CUSTOOUTROS, "CUSTOOUTROS", "OLDCUSTOOUTROS", "CUSTOOUTROS", C::CUSTOOUTROS},
    {V::MVAENTRADA, "MVAENTRADA", "OLDMVAENTRADA", "MVAENTRADA", C::MVAENTRADA},
    {V::CUSTOVENDA, "CUSTOVENDA", "OLDCUSTOVENDA", "CUSTOVENDA", C::CUSTOVENDA},
    {V::MARGEMLUCRO, "MARGEMLUCRO", "OLDMARGEM", "MARGEMLUCRO", C::MARGEMLUCRO},
    {V::MARGEMLUCRO2, "MARGEMLUCRO2", "OLDMARGEM2", "MARGEMLUCRO2", C::MARGEMLUCRO2},
    {V::PRECOVENDA, "PRECOVENDA", "OLDVENDA", "PRECO", C::PRECO},
    {V::PRECOPRAZO, "PRECOPRAZO", "OLDPRAZO", "PRECOPRAZO", C::PRECOPRAZO},
    {V::MARGEMPP1, "MARGEMPP1", "OLDMARGEMPP1", "MARGEM1PP", C::MARGEM1PP},
    {V::MARGEMPP2, "MARGEMPP2", "OLDMARGEMPP2", "MARGEM2PP", C::MARGEM2PP},
    {V::PRECOATACADO, "PRECOATACADO", "OLDATACADO", "PRECOATACADO", C::PRECOATACADO},
    {V::MARGEMPA1, "MARGEMPA1", "OLDMARGEMPA1", "MARGEM1PA", C::MARGEM1PA},
    {V::MARGEMPA2, "MARGEMPA2", "OLDMARGEMPA2", "MARGEM2PA", C::MARGEM2PA},
    {V::PRECOPACOTE, "PRECOPACOTE", "OLDPRECOPACOTE", "PRECOPACOTE", C::Nenhum},
}};

TDecimal Decimal(const db::Query& q, std::string_view nome)
{
  const db::TField* f = q.FindField(nome);
  if (!f || f->IsNull()) return TDecimal();
  return TDecimal::DeMoeda(f->AsCurrency());
}

std::string Texto(const db::Query& q, std::string_view nome)
{
  const db::TField* f = q.FindField(nome);
  return !f || f->IsNull() ? std::string() : f->AsString();
}

// Runs a rule of the adjustment's rows over an item's new values and takes the results back.
template <typename F>
void NaCalculadora(TItemAjuste& item, const TRegrasPreco& regras, F regra)
{
  TCalculaPrecos c(TVariantePreco::vpItem, regras);
  for (const TColunaAjuste& col : kColunas)
    if (col.Campo != C::Nenhum) c.Carrega(col.Campo, item.N(col.Valor));
  regra(c);
  for (const TColunaAjuste& col : kColunas)
    if (col.Campo != C::Nenhum) item.N(col.Valor) = c.Valor(col.Campo);
}

const char* CampoFixo(bool fixa) { return fixa ? "MARGEM1" : "PRECO"; }

}  // namespace

const std::array<TColunaAjuste, kValoresAjuste>& ColunasAjuste() { return kColunas; }
const TColunaAjuste& ColunaAjuste(TValorAjuste v) { return kColunas[static_cast<int>(v)]; }

TItemAjuste ItemDoProduto(const db::Query& q, std::string_view colunaCodigo)
{
  TItemAjuste item;
  const db::TField* codigo = q.FindField(colunaCodigo);
  item.IDPRODUTOS = !codigo || codigo->IsNull() ? 0 : codigo->AsInteger();
  item.DESCRICAO = Texto(q, "DESCRICAO");
  item.CODIGOGERENCIAL = Texto(q, "CODIGOGERENCIAL");
  item.CST_CODIGO = Texto(q, "CST_CODIGO");
  for (const TColunaAjuste& col : kColunas) item.N(col.Valor) = item.A(col.Valor) = Decimal(q, col.Produto);
  return item;
}

void CalculaCDA(TItemAjuste& item, const TRegrasPreco& regras, std::string_view campo)
{
  NaCalculadora(item, regras, [&](TCalculaPrecos& c) { c.Calcula(campo); });
}

void CalculaMVACDA(TItemAjuste& item, const TRegrasPreco& regras)
{
  NaCalculadora(item, regras, [](TCalculaPrecos& c) { c.CalculaMVA(); });
}

void CalculaPPrazoCDA(TItemAjuste& item, const TRegrasPreco& regras, std::string_view campo)
{
  NaCalculadora(item, regras, [&](TCalculaPrecos& c) { c.CalculaPPrazo(campo); });
}

void CalculaAtacadoCDA(TItemAjuste& item, const TRegrasPreco& regras, std::string_view campo)
{
  NaCalculadora(item, regras, [&](TCalculaPrecos& c) { c.CalculaAtacado(campo); });
}

void AplicaPercentual(TItemAjuste& item, std::string_view tipo, const TDecimal& percentual, const TRegrasPreco& regras)
{
  const TValorAjuste alvo = tipo == "CV" ? V::CUSTOVENDA : V::PRECOVENDA;
  const TDecimal base = item.A(alvo);
  item.N(alvo) = (base + base * percentual / TDecimal(100)).Arredonda(4);
  CalculaCDA(item, regras, CampoFixo(regras.MargemAVistaFixa));
}

// --- TAjustePrecosLogic ------------------------------------------------------------------------------

TAjustePrecosLogic::TAjustePrecosLogic(TAjustePrecosSetup s) : m_s(std::move(s))
{
  m_regras.CustoSobreVenda = Config("PROD_OCUSTOSOBREVENDA") == 1;
  m_regras.MargemAVistaFixa = Config("PROD_MARGEMAVISTAFIXA") == 1;
  m_regras.MargemAPrazoFixa = Config("PROD_MARGEMAPRAZOFIXA") == 1;
  m_regras.MargemAtacadoFixa = Config("PROD_MARGEMATACADOFIXA") == 1;
}

int TAjustePrecosLogic::Config(const char* nome) const
{
  if (!m_s.Config || !m_s.Config->Active()) return 0;
  db::TClientField* f = m_s.Config->FindField(nome);
  if (!f || f->IsNull()) return 0;
  // Some switches are kept as text; one that does not read as a number is off.
  try {
    return std::stoi(f->AsString());
  } catch (const std::exception&) {
    return 0;
  }
}

void TAjustePrecosLogic::Novo()
{
  Itens.clear();
  Atual = 0;
}

void TAjustePrecosLogic::Insere(TItemAjuste item)
{
  if (Atual < 0 || Atual > static_cast<int>(Itens.size())) Atual = static_cast<int>(Itens.size());
  Itens.insert(Itens.begin() + Atual, std::move(item));
}

std::string TAjustePrecosLogic::SelecaoProduto() const
{
  return "SELECT (SELECT T.CST FROM TRIBUTACAO T WHERE T.CODIGO = P.TRIBUTACAO) AS CST_CODIGO, P.* ";
}

void TAjustePrecosLogic::Erro(const std::exception& e)
{
  m_s.Mensagem->MostraMensagem(eMSG::ERR_OTHER, kSolicitacao, kOps, e.what());
}

void TAjustePrecosLogic::Importa(const std::string& sql, int param, const char* nomeParam)
{
  db::Query q(*m_s.Conexao);
  q.SQL(sql);
  q.ParamByName(nomeParam).AsInteger(param);
  q.Open();
  for (; !q.Eof(); q.Next()) Insere(ItemDoProduto(q));
}

void TAjustePrecosLogic::BuscaGrupo(int ID)
{
  m_s.Mensagem->MostraMensagem(eMSG::MSG_WAIT, kInserindo);
  Importa(SelecaoProduto() + "FROM PRODUTOS P INNER JOIN GRUPO G ON (P.GRUPO = G.ID) WHERE G.ID = :PARAM", ID, "PARAM");
}

void TAjustePrecosLogic::BuscaSubGrupo(int ID)
{
  m_s.Mensagem->MostraMensagem(eMSG::MSG_WAIT, kInserindo);
  Importa(SelecaoProduto() + "FROM PRODUTOS P INNER JOIN \"SUB-GRUPO\" G ON (P.SUBGRUPO = G.ID) WHERE G.ID = :PARAM", ID,
          "PARAM");
}

void TAjustePrecosLogic::BuscaMarca(int ID)
{
  m_s.Mensagem->MostraMensagem(eMSG::MSG_WAIT, kInserindo);
  Importa(SelecaoProduto() + "FROM PRODUTOS P INNER JOIN MARCA M ON (P.MARCA = M.ID) WHERE M.ID = :PARAM", ID, "PARAM");
}

void TAjustePrecosLogic::BuscaAjusteEstoque(int ID)
{
  try {
    m_s.Mensagem->MostraMensagem(eMSG::MSG_WAIT, kInserindo);
    Importa(SelecaoProduto() +
                "FROM AJUSTE_ITENS AI INNER JOIN PRODUTOS P ON (AI.IDPRODUTO = P.CODIGO) WHERE AI.IDAJUSTE = :IDAJUSTE",
            ID, "IDAJUSTE");
  } catch (const std::exception& e) {
    Erro(e);
  }
}

void TAjustePrecosLogic::BuscaItens(int IDNF)
{
  try {
    m_s.Mensagem->MostraMensagem(eMSG::MSG_WAIT, kInserindo);
    const bool noFim = Config("NF_ORDENARGRIDPROD") == 1;
    db::Query q(*m_s.Conexao);
    // The product's columns come before the invoice item's, so a name both have is the product's.
    q.SQL("SELECT NP.CODIGOPRODUTO AS CODIGOITEM, NP.VALORCUSTO AS CUSTOCOMPRANF, "
          "(SELECT T.CST FROM TRIBUTACAO T WHERE T.CODIGO = P.TRIBUTACAO) AS CST_CODIGO, P.*, NP.* "
          "FROM NF_PRODUTOS NP INNER JOIN PRODUTOS P ON NP.CODIGOPRODUTO = P.CODIGO "
          "WHERE NP.IDNF = :PARAM ORDER BY NP.IDORDEM");
    q.ParamByName("PARAM").AsInteger(IDNF);
    q.Open();
    for (; !q.Eof(); q.Next()) {
      TItemAjuste item = ItemDoProduto(q, "CODIGOITEM");
      if (q.FindField("ULTIMO_CUSTOVENDA")) item.A(V::CUSTOVENDA) = Decimal(q, "ULTIMO_CUSTOVENDA");
      item.A(V::CUSTOREPOSICAO) = Decimal(q, "CUSTOCOMPRANF");
      CalculaCDA(item, m_regras, CampoFixo(m_regras.MargemAVistaFixa));
      if (noFim) {
        Itens.push_back(std::move(item));
        Atual = static_cast<int>(Itens.size()) - 1;
      } else {
        Insere(std::move(item));
      }
    }
  } catch (const std::exception& e) {
    Erro(e);
  }
}

void TAjustePrecosLogic::BuscaItensPorAcumuladores(int IDProduto, std::string_view Tipo, const TDecimal& Percentual)
{
  try {
    db::Query q(*m_s.Conexao);
    q.SQL(SelecaoProduto() + "FROM PRODUTOS P WHERE P.CODIGO = :PARAM");
    q.ParamByName("PARAM").AsInteger(IDProduto);
    q.Open();
    TItemAjuste item = q.Eof() ? TItemAjuste() : ItemDoProduto(q);
    AplicaPercentual(item, Tipo, Percentual, m_regras);
    Insere(std::move(item));
  } catch (const std::exception& e) {
    Erro(e);
  }
}

bool TAjustePrecosLogic::Grava()
{
  ProdutosAjustados.clear();
  try {
    db::TTransactionScope t(*m_s.Conexao);
    db::Query h(*m_s.Conexao, &t.GetTransaction());
    // The number comes back from the insertion itself, so another terminal's adjustment stored at
    // the same moment cannot be taken for this one.
    h.SQL("INSERT INTO PRECOS (DATA, HORA, IDPESSOA) VALUES (:DATA, :HORA, :IDPESSOA) RETURNING ID");
    const TDateTime agora = Now();
    h.ParamByName("DATA").AsDate(DateOf(agora));
    h.ParamByName("HORA").AsTime(TimeOf(agora));
    h.ParamByName("IDPESSOA").AsInteger(m_s.IDFuncionario);
    h.ExecSQL();
    const int id = h.FieldByName("ID").AsInteger();

    std::string colunas = "IDPRECOS, IDPRODUTOS, DESCRICAO", valores = ":IDPRECOS, :IDPRODUTOS, :DESCRICAO";
    for (const TColunaAjuste& col : kColunas) {
      colunas += std::string(", ") + col.Novo + ", " + col.Antigo;
      valores += std::string(", :") + col.Novo + ", :" + col.Antigo;
    }
    db::Query i(*m_s.Conexao, &t.GetTransaction());
    i.SQL("INSERT INTO PRECOS_ITENS (" + colunas + ") VALUES (" + valores + ")");
    std::vector<int> ajustados;
    for (size_t n = 0; n < Itens.size(); ++n) {
      const TItemAjuste& item = Itens[n];
      if (m_s.AntesDoItem) m_s.AntesDoItem(item, static_cast<int>(n));
      i.ParamByName("IDPRECOS").AsInteger(id);
      i.ParamByName("IDPRODUTOS").AsInteger(item.IDPRODUTOS);
      i.ParamByName("DESCRICAO").AsString(item.DESCRICAO);
      for (const TColunaAjuste& col : kColunas) {
        // The items hold 3 places; an undefined result of the rules is stored as 0.
        auto guarda = [](const TDecimal& d) { return d.Definido() ? d.Arredonda(3).Moeda() : Currency(); };
        i.ParamByName(col.Novo).AsCurrency(guarda(item.N(col.Valor)));
        i.ParamByName(col.Antigo).AsCurrency(guarda(item.A(col.Valor)));
      }
      i.ExecSQL();
      ajustados.push_back(item.IDPRODUTOS);
    }
    t.Commit();
    IDAjuste = id;
    ProdutosAjustados = std::move(ajustados);
  } catch (const std::exception& e) {
    Erro(e);
    return false;
  }
  m_s.Mensagem->MostraMensagem(eMSG::INF_OTHER, "Registro inserido com sucesso!");

  // After the commit: the copies to the synchronised bases, then the packages over the new values.
  if (m_s.ReplicaCadastroBancos) {
    try {
      for (int produto : ProdutosAjustados) m_s.ReplicaCadastroBancos(0, produto);
    } catch (const std::exception& e) {
      m_s.Mensagem->MostraMensagem(eMSG::MSG_WAR, "Erro ao sincronizar banco de dados!", {}, e.what());
      return true;
    }
  }
  try {
    db::TTransactionScope t(*m_s.Conexao);
    db::Query q(*m_s.Conexao, &t.GetTransaction());
    q.SQL("SELECT AI.IDPRODUTOS FROM PRECOS A INNER JOIN PRECOS_ITENS AI ON A.ID = AI.IDPRECOS WHERE A.ID = :PARAM");
    q.ParamByName("PARAM").AsInteger(IDAjuste);
    q.Open();
    std::vector<int> produtos;
    for (; !q.Eof(); q.Next()) produtos.push_back(q.FieldByName("IDPRODUTOS").AsInteger());
    q.Close();
    for (int p : produtos) AtualizaPrecoPacote(t.GetTransaction(), m_s.Config, p);
    t.Commit();
  } catch (const std::exception& e) {
    Erro(e);
  }
  if (m_s.ImprimeDetalhe) m_s.ImprimeDetalhe(IDAjuste);
  return true;
}

std::vector<TAjusteConsulta> TAjustePrecosLogic::Pesquisa(const std::string& texto, TDateTime dataI,
                                                          TDateTime dataF) const
{
  db::Query q(*m_s.Conexao);
  q.SQL("SELECT A.ID, A.DATA, A.HORA, P.NOME FROM PRECOS A INNER JOIN PESSOAS P ON A.IDPESSOA = P.CODIGO "
        "WHERE P.NOME LIKE :PARAM AND A.DATA BETWEEN :DATAI AND :DATAF ORDER BY 1 DESC");
  q.ParamByName("PARAM").AsString("%" + texto + "%");
  q.ParamByName("DATAI").AsDate(DateOf(dataI));
  q.ParamByName("DATAF").AsDate(DateOf(dataF));
  q.Open();
  std::vector<TAjusteConsulta> r;
  for (; !q.Eof(); q.Next()) {
    TAjusteConsulta c;
    c.ID = q.FieldByName("ID").AsInteger();
    if (!q.FieldByName("DATA").IsNull()) c.DATA = FormatDateTime("dd/mm/yyyy", q.FieldByName("DATA").AsDate());
    if (!q.FieldByName("HORA").IsNull()) c.HORA = FormatDateTime("hh:nn:ss", q.FieldByName("HORA").AsDateTime());
    c.NOME = q.FieldByName("NOME").AsString();
    r.push_back(std::move(c));
  }
  return r;
}

bool TAjustePrecosLogic::Deleta(int id)
{
  try {
    db::TTransactionScope t(*m_s.Conexao);
    db::Query q(*m_s.Conexao, &t.GetTransaction());
    q.SQL("DELETE FROM PRECOS WHERE ID = :ID");
    q.ParamByName("ID").AsInteger(id);
    const bool apagou = q.ExecSQL() > 0;
    t.Commit();
    m_s.Mensagem->MostraMensagem(eMSG::INF_OTHER,
                                 apagou ? "Registro excluído com sucesso!" : "Não foi possível excluir o registro!");
    return apagou;
  } catch (const std::exception&) {
    m_s.Mensagem->MostraMensagem(eMSG::INF_OTHER, "Não foi possível excluir o registro!");
    return false;
  }
}

report::TReportJob TAjustePrecosLogic::DetalheAjuste(int id, const std::string& modelo)
{
  auto tabela = [this, id](const char* nome, const std::string& sql) {
    report::TReportTable t;
    t.Name = nome;
    db::Query q(*m_s.Conexao);
    q.SQL(sql);
    q.ParamByName("ID").AsInteger(id);
    q.Open();
    for (int c = 0; c < q.FieldCount(); ++c) t.Fields.push_back(q.Fields(c).FieldName());
    for (; !q.Eof(); q.Next()) {
      std::vector<Variant> linha;
      for (int c = 0; c < q.FieldCount(); ++c) linha.push_back(q.Fields(c).AsVariant());
      t.AddRow(std::move(linha));
    }
    return t;
  };
  report::TReportJob job;
  job.Template = modelo;
  job.Tables.push_back(tabela("PRECOS", "SELECT C.ID, C.DATA, C.HORA, P.NOME FROM PRECOS C "
                                        "LEFT JOIN PESSOAS P ON P.CODIGO = C.IDPESSOA WHERE C.ID = :ID"));
  job.Tables.push_back(tabela("ITENS", "SELECT I.IDPRECOS, I.IDPRODUTOS, I.DESCRICAO, I.OLDCUSTOVENDA, I.CUSTOVENDA, "
                                       "I.OLDVENDA, I.PRECOVENDA FROM PRECOS_ITENS I WHERE I.IDPRECOS = :ID "
                                       "ORDER BY I.IDPRODUTOS"));
  return job;
}

// --- TAjustePrecoAcumuladoresLogic ---------------------------------------------------------------------

TAjustePrecoAcumuladoresLogic::TAjustePrecoAcumuladoresLogic(db::Connection& conexao, IMensagem& mensagem)
    : m_conexao(conexao), m_mensagem(mensagem)
{
}

std::string TAjustePrecoAcumuladoresLogic::TipoAjuste() const
{
  return TipoAjusteIndice == 0 ? "CV" : TipoAjusteIndice == 1 ? "PV" : "";
}

namespace {

// A code as a whole number: nothing when it is not one.
std::optional<int> Inteiro(const std::string& texto)
{
  if (texto.empty() || texto.size() > 9) return std::nullopt;
  for (char c : texto)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoi(texto);
}

std::string Descricao(db::Connection& c, const char* tabela, const std::string& codigo)
{
  const int id = Inteiro(codigo).value_or(-1);
  db::Query q(c);
  q.SQL(std::string("SELECT DESCRICAO FROM ") + tabela + " WHERE ID = :ID");
  q.ParamByName("ID").AsInteger(id);
  q.Open();
  return q.Eof() || q.FieldByName("DESCRICAO").IsNull() ? std::string() : q.FieldByName("DESCRICAO").AsString();
}

}  // namespace

void TAjustePrecoAcumuladoresLogic::AtualizaDescricoes()
{
  Marca = Descricao(m_conexao, "MARCA", CodigoMarca);
  Grupo = Descricao(m_conexao, "GRUPO", CodigoGrupo);
  SubGrupo = Descricao(m_conexao, "\"SUB-GRUPO\"", CodigoSubGrupo);
}

bool TAjustePrecoAcumuladoresLogic::Validar(std::string* foco)
{
  auto recusa = [&](const char* texto, const char* controle) {
    m_mensagem.MostraMensagem(eMSG::MSG_WAR, texto);
    if (foco) *foco = controle;
    return false;
  };
  if (Marca.empty() && Grupo.empty() && SubGrupo.empty())
    return recusa("Nenhum filtro informado, é necessário informar pelo menos 1 filtro.", "edCodigoMarca");
  if (TipoAjusteIndice < 0) return recusa("Tipo de Ajuste não informado!", "cbTipoAjuste");
  if (Percentual.empty()) return recusa("Valor do Ajuste não informado!", "edValorAjuste");
  return true;
}

std::vector<int> TAjustePrecoAcumuladoresLogic::Produtos()
{
  std::string sql = "SELECT P.CODIGO FROM PRODUTOS P WHERE 1=1";
  std::vector<std::pair<const char*, int>> params;
  auto filtro = [&](const std::string& codigo, const char* coluna, const char* nome) {
    if (codigo.empty()) return;
    const std::optional<int> id = Inteiro(codigo);
    if (!id) throw std::runtime_error("'" + codigo + "' is not a valid integer value");
    sql += std::string(" AND (P.") + coluna + " = :" + nome + ")";
    params.emplace_back(nome, *id);
  };
  filtro(CodigoMarca, "MARCA", "MARCA");
  filtro(CodigoGrupo, "GRUPO", "GRUPO");
  filtro(CodigoSubGrupo, "SUBGRUPO", "SUBGRUPO");
  db::Query q(m_conexao);
  q.SQL(sql + " ORDER BY P.CODIGO");
  for (const auto& [nome, id] : params) q.ParamByName(nome).AsInteger(id);
  q.Open();
  std::vector<int> out;
  for (; !q.Eof(); q.Next()) out.push_back(q.FieldByName("CODIGO").AsInteger());
  return out;
}

bool TAjustePrecoAcumuladoresLogic::Gravar(TAjustePrecosLogic& ajuste)
{
  try {
    if (!Validar()) return false;
    const std::vector<int> produtos = Produtos();
    if (produtos.empty()) {
      m_mensagem.MostraMensagem(eMSG::MSG_WAR, "Não foram encontrados produtos com os filtros indicados na tela.");
      return false;
    }
    m_mensagem.MostraMensagem(eMSG::MSG_WAIT, kInserindo);
    ajuste.Novo();
    // A fixed-point percentage of 4 places; a text that is not a number is 0.
    const TDecimal percentual = TDecimal::DeTexto(Percentual).Arredonda(4);
    for (int p : produtos) ajuste.BuscaItensPorAcumuladores(p, TipoAjuste(), percentual.Definido() ? percentual : TDecimal());
    return true;
  } catch (const std::exception& e) {
    m_mensagem.MostraMensagem(eMSG::MSG_WAR, e.what());
    return false;
  }
}

void TAjustePrecoAcumuladoresLogic::LimpaTela()
{
  CodigoMarca.clear();
  CodigoGrupo.clear();
  CodigoSubGrupo.clear();
  Marca.clear();
  Grupo.clear();
  SubGrupo.clear();
  TipoAjusteIndice = -1;
  Percentual.clear();
}
