#include "uMovimentaEstoque.h"

#include "uPadroesEmpresa.h"
#include "uTransacaoPrincipal.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// How an item of a document moves stock: the column, the direction, and what an item must be.
struct TMovimento {
  std::string_view Coluna;
  int Sinal = 1;
  bool Entrada = false;        // quantity in stock units, ICMS-ST data stored in the product
  bool ExigeAtualiza = false;  // only items with ATUALIZAESTOQUE = 1
  bool ExigeAtivo = false;     // only items with CANCELADOITEM = 0
};

bool ModeloFiscal(std::string_view m) { return m == "01" || m == "33" || m == "50" || m == "55" || m == "65"; }

// The movement of kind `tipo` and model `modelo`; none when the pair moves nothing.
std::optional<TMovimento> MovimentoDe(std::string_view tipo, std::string_view modelo)
{
  const std::string_view fiscalOuNao = ModeloFiscal(modelo) ? "ESTOQUE" : (modelo == "02" ? "VENDASSNF" : "");
  if (tipo == "SP" || tipo == "DE") {
    if (fiscalOuNao.empty()) return std::nullopt;
    return TMovimento{fiscalOuNao, -1, false, true, true};
  }
  if (tipo == "EP" || tipo == "ET" || tipo == "DS") {
    if (fiscalOuNao.empty()) return std::nullopt;
    return TMovimento{fiscalOuNao, 1, true, true, false};
  }
  if (tipo == "OR") {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> reservas{
        {{"90", "VENDASDAV"}, {"91", "VENDASPEDIDO"}, {"92", "VENDASPRE"}, {"93", "VENDASOS"}}};
    for (const auto& [m, coluna] : reservas)
      if (m == modelo) return TMovimento{coluna, 1, false, false, false};
  }
  return std::nullopt;
}

struct TItem {
  int Codigo = 0;
  int Produto = 0;
  Currency Quantidade;
  int Atualiza = 0;
  int Cancelado = 0;
  Currency BaseST, ValorST, AliquotaST, ValorICMS;
};

// The statements of one movement, prepared once and bound again for each item.
class TMovimentaDocumento {
public:
  explicit TMovimentaDocumento(db::Transaction& t) : m_t(t), m_produto(Q()), m_st(Q()), m_producao(Q()), m_snapshot(Q())
  {
    m_produto->SQL(
        "SELECT P.UNIDADE, P.UNSAIDA, P.FATORCONVERSAO, P.PRECO, P.ESTOQUESECUNDARIO, P.GRADE_PAI, P.ULTIMACOMPRA, "
        "P.MARGEMLUCRO, P.CUSTOVENDA, P.CUSTOMEDIO, P.CUSTOREPOSICAO, P.CUSTOORIGINAL, PE.ESTOQUE, PE.VENDASSNF "
        "FROM PRODUTOS P INNER JOIN PRODUTO_ESTOQUE PE ON PE.IDPRODUTO = P.CODIGO AND PE.IDLOCALESTOQUE = :LOCAL "
        "WHERE P.CODIGO = :PRODUTO");
    m_st->SQL(
        "UPDATE PRODUTOS SET BASESTRETIDO = :BASE, ALIQUOTASTRETIRDO = :ALIQUOTA, VALORICMSSUBISTITUTO = :ICMS, "
        "VALORICMSSTRETIDO = :ICMSST WHERE CODIGO = :PRODUTO");
    m_producao->SQL(
        "SELECT RET_IDPRODUCAO FROM EXEC_INDUSTRIALIZACAO(:PRODUTO, :QUANTIDADE, :FUNCIONARIO, :LOCAL, :NF)");
    m_snapshot->SQL(
        "UPDATE NF_PRODUTOS SET TIPONF = :TIPONF, CANCELADA = :CANCELADA, VALORUNATUAL = :PRECO, "
        "ULTIMO_PRECO = :PRECO, ESTOQUEANTERIOR = :ESTOQUE, ESTOQUEANTERIORNF = :VENDASSNF, ULTIMO_CUSTOVENDA = :CUSTOVENDA, "
        "ULTIMO_MARGEMVENDA = :MARGEM, ULTIMO_CUSTOREPOSICAO = :CUSTOREPOSICAO, ULTIMO_CUSTOMEDIO = :CUSTOMEDIO, "
        "ULTIMO_CUSTOORIGINAL = :CUSTOORIGINAL, IDPRODUCAO = :IDPRODUCAO, "
        "ULTIMO_DATACOMPRA = COALESCE(:DATACOMPRA, ULTIMO_DATACOMPRA) WHERE CODIGO = :ITEM");
  }

  void Executa(int codigo)
  {
    auto nf = Q();
    nf->SQL("SELECT TIPO, MODELO, CANCELADA, IDLOCALESTOQUE, FUNCIONARIO FROM NF WHERE CODIGO = :CODIGO");
    nf->ParamByName("CODIGO").AsInteger(codigo);
    nf->Open();
    if (nf->Eof()) throw Exception(Format("NF %d não encontrada.", {codigo}));
    const std::string tipo = nf->FieldByName("TIPO").AsString();
    const std::string modelo = nf->FieldByName("MODELO").AsString();
    const Variant cancelada = nf->FieldByName("CANCELADA").AsVariant();
    const int local = nf->FieldByName("IDLOCALESTOQUE").AsInteger();
    const int funcionario = nf->FieldByName("FUNCIONARIO").AsInteger();
    nf->Close();

    const std::optional<TMovimento> movimento = MovimentoDe(tipo, modelo);
    for (const TItem& item : Itens(codigo)) {
      m_produto->ParamByName("LOCAL").AsInteger(local);
      m_produto->ParamByName("PRODUTO").AsInteger(item.Produto);
      m_produto->Open();
      if (m_produto->Eof())
        throw Exception(Format("Produto %d não encontrado no local de estoque %d.", {item.Produto, local}));
      const db::Query& p = *m_produto;

      if (movimento && p.FieldByName("ESTOQUESECUNDARIO").AsInteger() == 0 &&
          p.FieldByName("GRADE_PAI").AsInteger() == 0)
        Move(*movimento, item, p, local);

      int producao = 0;
      if (tipo == "SP") producao = Produz(item, funcionario, local, codigo);

      db::Query& s = *m_snapshot;
      s.ParamByName("TIPONF").AsString(tipo);
      s.ParamByName("CANCELADA").Value(cancelada);
      s.ParamByName("PRECO").Value(p.FieldByName("PRECO").AsVariant());
      s.ParamByName("ESTOQUE").Value(p.FieldByName("ESTOQUE").AsVariant());
      s.ParamByName("VENDASSNF").Value(p.FieldByName("VENDASSNF").AsVariant());
      s.ParamByName("CUSTOVENDA").Value(p.FieldByName("CUSTOVENDA").AsVariant());
      s.ParamByName("MARGEM").Value(p.FieldByName("MARGEMLUCRO").AsVariant());
      s.ParamByName("CUSTOREPOSICAO").Value(p.FieldByName("CUSTOREPOSICAO").AsVariant());
      s.ParamByName("CUSTOMEDIO").Value(p.FieldByName("CUSTOMEDIO").AsVariant());
      s.ParamByName("CUSTOORIGINAL").Value(p.FieldByName("CUSTOORIGINAL").AsVariant());
      s.ParamByName("IDPRODUCAO").AsInteger(producao);
      s.ParamByName("DATACOMPRA").Value(p.FieldByName("ULTIMACOMPRA").AsVariant());
      s.ParamByName("ITEM").AsInteger(item.Codigo);
      m_produto->Close();
      s.ExecSQL();
    }
  }

private:
  std::unique_ptr<db::Query> Q() { return std::make_unique<db::Query>(m_t.GetConnection(), &m_t); }

  std::vector<TItem> Itens(int codigo)
  {
    auto q = Q();
    q->SQL(
        "SELECT CODIGO, CODIGOPRODUTO, QUANTIDADE, ATUALIZAESTOQUE, CANCELADOITEM, BASEICMSST, VALORICMSST, "
        "ALIQUOTAICMSST, VALORICMS FROM NF_PRODUTOS WHERE IDNF = :NF ORDER BY CODIGO");
    q->ParamByName("NF").AsInteger(codigo);
    std::vector<TItem> itens;
    for (q->Open(); !q->Eof(); q->Next())
      itens.push_back({q->FieldByName("CODIGO").AsInteger(), q->FieldByName("CODIGOPRODUTO").AsInteger(),
                       q->FieldByName("QUANTIDADE").AsCurrency(), q->FieldByName("ATUALIZAESTOQUE").AsInteger(),
                       q->FieldByName("CANCELADOITEM").AsInteger(), q->FieldByName("BASEICMSST").AsCurrency(),
                       q->FieldByName("VALORICMSST").AsCurrency(), q->FieldByName("ALIQUOTAICMSST").AsCurrency(),
                       q->FieldByName("VALORICMS").AsCurrency()});
    return itens;
  }

  void Move(const TMovimento& m, const TItem& item, const db::Query& p, int local)
  {
    if (m.ExigeAtualiza && item.Atualiza != 1) return;
    if (m.ExigeAtivo && item.Cancelado != 0) return;
    Currency quantidade = item.Quantidade;
    if (m.Entrada) {
      const bool mesmaUnidade = Trim(p.FieldByName("UNIDADE").AsString()) == Trim(p.FieldByName("UNSAIDA").AsString());
      const Currency fator = p.FieldByName("FATORCONVERSAO").AsCurrency();
      if (!mesmaUnidade) quantidade = Currency::Multiply(item.Quantidade, fator, TRoundingMode::HalfEven);
      GuardaST(item, mesmaUnidade, fator);
    }
    db::Query& u = Coluna(m.Coluna);
    u.ParamByName("QUANTIDADE").AsCurrency(m.Sinal < 0 ? -quantidade : quantidade);
    u.ParamByName("PRODUTO").AsInteger(item.Produto);
    u.ParamByName("LOCAL").AsInteger(local);
    u.ExecSQL();
  }

  // The ICMS-ST data of the last entry per stock unit, which the NF-e of a later sale reports for an
  // item whose ICMS was withheld on purchase.
  void GuardaST(const TItem& item, bool mesmaUnidade, Currency fator)
  {
    if (!(item.BaseST > Currency() && item.ValorST > Currency() && item.Quantidade > Currency())) return;
    if (!mesmaUnidade && !(fator > Currency())) return;
    const Currency divisor =
        mesmaUnidade ? item.Quantidade : Currency::Multiply(item.Quantidade, fator, TRoundingMode::HalfEven);
    if (divisor.IsZero()) return;
    auto porUnidade = [&](Currency v) { return Currency::Divide(v, divisor, TRoundingMode::HalfEven); };
    db::Query& q = *m_st;
    q.ParamByName("BASE").AsCurrency(porUnidade(item.BaseST));
    q.ParamByName("ALIQUOTA").AsCurrency(item.AliquotaST);
    q.ParamByName("ICMS").AsCurrency(porUnidade(item.ValorICMS));
    q.ParamByName("ICMSST").AsCurrency(porUnidade(item.ValorST));
    q.ParamByName("PRODUTO").AsInteger(item.Produto);
    q.ExecSQL();
  }

  // Every row the production procedure gives is fetched, so that it runs to its end; the first
  // row's id is kept.
  int Produz(const TItem& item, int funcionario, int local, int codigo)
  {
    db::Query& q = *m_producao;
    q.ParamByName("PRODUTO").AsInteger(item.Produto);
    q.ParamByName("QUANTIDADE").AsCurrency(item.Quantidade);
    q.ParamByName("FUNCIONARIO").AsInteger(funcionario);
    q.ParamByName("LOCAL").AsInteger(local);
    q.ParamByName("NF").AsInteger(codigo);
    int id = 0;
    bool primeira = true;
    for (q.Open(); !q.Eof(); q.Next()) {
      if (primeira) id = q.FieldByName("RET_IDPRODUCAO").AsInteger();
      primeira = false;
    }
    q.Close();
    return id;
  }

  // The relative update of one stock column (a column name from MovimentoDe, never from input).
  db::Query& Coluna(std::string_view coluna)
  {
    for (auto& [nome, q] : m_colunas)
      if (nome == coluna) return *q;
    auto q = Q();
    const std::string c(coluna);
    q->SQL("UPDATE PRODUTO_ESTOQUE SET " + c + " = COALESCE(" + c + ", 0) + :QUANTIDADE " +
           "WHERE IDPRODUTO = :PRODUTO AND IDLOCALESTOQUE = :LOCAL");
    m_colunas.emplace_back(c, std::move(q));
    return *m_colunas.back().second;
  }

  db::Transaction& m_t;
  std::unique_ptr<db::Query> m_produto, m_st, m_producao, m_snapshot;
  std::vector<std::pair<std::string, std::unique_ptr<db::Query>>> m_colunas;
};

}  // namespace

void MovimentaEstoqueNF(db::Transaction& transacao, int codigo) { TMovimentaDocumento(transacao).Executa(codigo); }

bool MovimentaEstoqueNF(TdmConnection& dm, int codigo)
{
  return NaTransacaoPrincipal(dm, [&](db::Transaction& t) {
    MovimentaEstoqueNF(t, codigo);
    return true;
  });
}

bool ProdutoEhGrade(TdmConnection& dm, int produto) noexcept
{
  try {
    return dm.Executa([&] {
      dm.AbreConexao();
      db::Query q(dm.FDConnection1, &dm.FDTransaction1);
      q.SQL("SELECT GRADE_PAI FROM PRODUTOS WHERE CODIGO = :PRODUTO");
      q.ParamByName("PRODUTO").AsInteger(produto);
      q.Open();
      return !q.Eof() && q.FieldByName("GRADE_PAI").AsInteger() != 0;
    });
  } catch (...) {
    return false;
  }
}

namespace {

const char* const kRecusaSemEstoque = "Este uSUÁRio não pode liberar venda de produtos sem estoque";

}  // namespace

bool VerificaEstoqueProduto(const TAmbienteEstoque& ambiente, int empresa, int produto, uint8_t tipo,
                            Currency quantidade, TDateTime dataInicial, TDateTime dataFinal, bool fiscal)
{
  TdmConnection& dm = ambiente.Dm;
  db::ClientDataSet* config = &ambiente.Config.fdqConfig;
  if (ConfigInteiro(config, "NFE_ESTOQUENEGATIVO") != 1) return true;

  return dm.Executa([&] {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT CONTROLAESTOQUE FROM PRODUTOS WHERE CODIGO = :PRODUTO");
    q.ParamByName("PRODUTO").AsInteger(produto);
    q.Open();
    if (q.Eof() || q.FieldByName("CONTROLAESTOQUE").AsInteger() != 1) return true;

    q.SQL(
        "SELECT NFE_ESTOQUENEGATIVO, PROD_BLOQUEIAESTOQUEFISCALZERO, PROD_AVISAESTOQUEFISCALABAIXO "
        "FROM CONFIG WHERE IDEMPRESA = :EMPRESA");
    q.ParamByName("EMPRESA").AsInteger(empresa);
    q.Open();
    const bool negativo = !q.Eof() && q.FieldByName("NFE_ESTOQUENEGATIVO").AsInteger() == 1;
    const bool bloqueiaFiscal = !q.Eof() && q.FieldByName("PROD_BLOQUEIAESTOQUEFISCALZERO").AsInteger() == 1;
    const bool avisaFiscal = !q.Eof() && q.FieldByName("PROD_AVISAESTOQUEFISCALABAIXO").AsInteger() == 1;
    if (tipo != kTipoVendaNF && tipo != kTipoVendaDAV) return true;
    const std::string textoProduto = "Produto: " + IntToStr(produto);

    if (tipo == kTipoVendaNF && fiscal && (bloqueiaFiscal || avisaFiscal)) {
      q.SQL(
          "SELECT FIRST 1 PE.ESTOQUE FROM PRODUTO_ESTOQUE PE LEFT JOIN LOCALESTOQUE L ON L.ID = PE.IDLOCALESTOQUE "
          "WHERE PE.IDPRODUTO = :PRODUTO AND COALESCE(PE.IDEMPRESA, L.IDEMPRESA) = :EMPRESA ORDER BY PE.ID");
      q.ParamByName("PRODUTO").AsInteger(produto);
      q.ParamByName("EMPRESA").AsInteger(empresa);
      q.Open();
      const Currency estoque = q.Eof() ? Currency() : q.FieldByName("ESTOQUE").AsCurrency();
      if (estoque - quantidade < Currency()) {
        if (bloqueiaFiscal)
          return ambiente.Permissoes.VerificaPermissaoEspecial(
              100, kRecusaSemEstoque, textoProduto + " com estoque CONTÁBIL abaixo do permitido.");
        dm.Mensagem().MostraMensagem(eMSG::MSG_WAR,
                                     textoProduto + " com estoque contábil insuficiente para esta venda");
      }
    }

    if (negativo) {
      q.SQL("SELECT FIRST 1 ESTOQUETOTAL FROM BUSCA_PRODUTOS(:PRODUTO, 'P', 1, :EMPRESA, :LOCAL, :DATAI, :DATAF, 0)");
      q.ParamByName("PRODUTO").AsInteger(produto);
      q.ParamByName("EMPRESA").AsInteger(empresa);
      q.ParamByName("LOCAL").AsInteger(ambiente.LocalEstoque);
      q.ParamByName("DATAI").AsDateTime(dataInicial);
      q.ParamByName("DATAF").AsDateTime(dataFinal);
      q.Open();
      const Currency total = q.Eof() ? Currency() : q.FieldByName("ESTOQUETOTAL").AsCurrency();
      if (total - quantidade < Currency()) {
        const bool liberaComSenha = (tipo == kTipoVendaDAV && ConfigInteiro(config, "G_LIBERADAVCOMSENHA") == 1) ||
                                    (tipo == kTipoVendaNF && ConfigInteiro(config, "G_LIBERANFCOMSENHA") == 1);
        if (liberaComSenha)
          return ambiente.Permissoes.VerificaPermissaoEspecial(53, kRecusaSemEstoque,
                                                               textoProduto + " com estoque abaixo do permitido.");
        dm.Mensagem().MostraMensagem(
            eMSG::MSG_WAR, textoProduto +
                               " com estoque abaixo do permitido, e configuração marcada para bloquear sem pedir "
                               "senha. Reveja as configurações da empresa caso queira liberar ou ajuste o estoque.");
        return false;
      }
    }
    return true;
  });
}
