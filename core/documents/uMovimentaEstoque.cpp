#include "core/documents/uMovimentaEstoque.h"

#include "core/persistence/uFDConnectionMorv.h"
#include "core/documents/uPadroesEmpresa.h"
#include "core/startup/uTransacaoPrincipal.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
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

// The columns of the product and its stock row that the movement reads for an item.
constexpr std::array<const char*, 14> kColunasProduto{
    "UNIDADE", "UNSAIDA", "FATORCONVERSAO", "PRECO", "ESTOQUESECUNDARIO", "GRADE_PAI", "ULTIMACOMPRA",
    "MARGEMLUCRO", "CUSTOVENDA", "CUSTOMEDIO", "CUSTOREPOSICAO", "CUSTOORIGINAL", "ESTOQUE", "VENDASSNF"};

// An item's product as the movement reads it (the columns of kColunasProduto, in that order).
struct TProduto {
  bool Achado = false;
  std::array<Variant, kColunasProduto.size()> Valores;
  const Variant& FieldByName(std::string_view nome) const
  {
    for (size_t i = 0; i < kColunasProduto.size(); ++i)
      if (nome == kColunasProduto[i]) return Valores[i];
    throw Exception("TProduto: unknown column " + std::string(nome));
  }
};

// The statements of one movement, prepared once and bound again for each item. With a connection
// object they are kept on it, prepared, for the next documents recorded there.
class TMovimentaDocumento {
public:
  TMovimentaDocumento(db::Transaction& t, TFDConnectionMorv* guarda) : m_t(t), m_guarda(guarda)
  {
    m_produto = &Q("produto",
                   "SELECT P.UNIDADE, P.UNSAIDA, P.FATORCONVERSAO, P.PRECO, P.ESTOQUESECUNDARIO, P.GRADE_PAI, "
                   "P.ULTIMACOMPRA, P.MARGEMLUCRO, P.CUSTOVENDA, P.CUSTOMEDIO, P.CUSTOREPOSICAO, P.CUSTOORIGINAL, "
                   "PE.ESTOQUE, PE.VENDASSNF, P.CODIGO AS P_CODIGO, PE.IDPRODUTO AS PE_IDPRODUTO FROM PRODUTOS P "
                   "INNER JOIN PRODUTO_ESTOQUE PE ON PE.IDPRODUTO = P.CODIGO AND PE.IDLOCALESTOQUE = :LOCAL "
                   "WHERE P.CODIGO = :PRODUTO");
    m_st = &Q("st",
              "UPDATE PRODUTOS SET BASESTRETIDO = :BASE, ALIQUOTASTRETIRDO = :ALIQUOTA, VALORICMSSUBISTITUTO = :ICMS, "
              "VALORICMSSTRETIDO = :ICMSST WHERE CODIGO = :PRODUTO");
    m_producao = &Q("producao",
                    "SELECT RET_IDPRODUCAO FROM EXEC_INDUSTRIALIZACAO(:PRODUTO, :QUANTIDADE, :FUNCIONARIO, :LOCAL, :NF)");
    m_snapshot = &Q("snapshot",
                    "UPDATE NF_PRODUTOS SET TIPONF = :TIPONF, CANCELADA = :CANCELADA, VALORUNATUAL = :PRECO, "
                    "ULTIMO_PRECO = :PRECO, ESTOQUEANTERIOR = :ESTOQUE, ESTOQUEANTERIORNF = :VENDASSNF, "
                    "ULTIMO_CUSTOVENDA = :CUSTOVENDA, ULTIMO_MARGEMVENDA = :MARGEM, "
                    "ULTIMO_CUSTOREPOSICAO = :CUSTOREPOSICAO, ULTIMO_CUSTOMEDIO = :CUSTOMEDIO, "
                    "ULTIMO_CUSTOORIGINAL = :CUSTOORIGINAL, IDPRODUCAO = :IDPRODUCAO, "
                    "ULTIMO_DATACOMPRA = COALESCE(:DATACOMPRA, ULTIMO_DATACOMPRA) WHERE CODIGO = :ITEM");
  }

  void Executa(int codigo)
  {
    db::Query* nf = &Q("nf", "SELECT TIPO, MODELO, CANCELADA, IDLOCALESTOQUE, FUNCIONARIO FROM NF WHERE CODIGO = :CODIGO");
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
    // The products come with the items in one read. What this movement changed of a product's stock
    // row is added to the later items of the same product, so each item sees its product as it
    // stands when its turn comes, as a read per item would; once a production ran (it may move any
    // stock), each later item reads its product again.
    std::vector<std::pair<TItem, TProduto>> itens = Itens(codigo, local);
    std::vector<std::pair<int, std::pair<Currency, Currency>>> movidos;  // product, ESTOQUE and VENDASSNF added
    bool releitura = false;
    for (auto& [item, p] : itens) {
      if (releitura) p = LeProduto(item.Produto, local);
      if (!p.Achado) throw Exception(Format("Produto %d não encontrado no local de estoque %d.", {item.Produto, local}));
      if (!releitura)
        for (const auto& [produto, somado] : movidos)
          if (produto == item.Produto) {
            Soma(p, "ESTOQUE", somado.first);
            Soma(p, "VENDASSNF", somado.second);
          }

      if (movimento && AsInt(p.FieldByName("ESTOQUESECUNDARIO")) == 0 && AsInt(p.FieldByName("GRADE_PAI")) == 0) {
        const std::optional<Currency> q = Move(*movimento, item, p, local);
        if (q && (movimento->Coluna == "ESTOQUE" || movimento->Coluna == "VENDASSNF")) {
          auto m = std::find_if(movidos.begin(), movidos.end(), [&](const auto& x) { return x.first == item.Produto; });
          if (m == movidos.end()) m = movidos.insert(movidos.end(), {item.Produto, {}});
          (movimento->Coluna == "ESTOQUE" ? m->second.first : m->second.second) += *q;
        }
      }

      int producao = 0;
      if (tipo == "SP") {
        producao = Produz(item, funcionario, local, codigo);
        if (producao != 0) releitura = true;
      }

      db::Query& s = *m_snapshot;
      s.ParamByName("TIPONF").AsString(tipo);
      s.ParamByName("CANCELADA").Value(cancelada);
      s.ParamByName("PRECO").Value(p.FieldByName("PRECO"));
      s.ParamByName("ESTOQUE").Value(p.FieldByName("ESTOQUE"));
      s.ParamByName("VENDASSNF").Value(p.FieldByName("VENDASSNF"));
      s.ParamByName("CUSTOVENDA").Value(p.FieldByName("CUSTOVENDA"));
      s.ParamByName("MARGEM").Value(p.FieldByName("MARGEMLUCRO"));
      s.ParamByName("CUSTOREPOSICAO").Value(p.FieldByName("CUSTOREPOSICAO"));
      s.ParamByName("CUSTOMEDIO").Value(p.FieldByName("CUSTOMEDIO"));
      s.ParamByName("CUSTOORIGINAL").Value(p.FieldByName("CUSTOORIGINAL"));
      s.ParamByName("IDPRODUCAO").AsInteger(producao);
      s.ParamByName("DATACOMPRA").Value(p.FieldByName("ULTIMACOMPRA"));
      s.ParamByName("ITEM").AsInteger(item.Codigo);
      s.ExecSQL();
    }
  }

private:
  // The statement `nome` of text `sql`: the one kept on the connection object under that name, or a
  // new one kept there (or here, without a connection object) until it goes.
  db::Query& Q(const std::string& nome, const std::string& sql)
  {
    if (m_guarda) {
      const std::string chave = "MovimentaEstoqueNF|" + nome;
      if (TFDConnectionMorv::TComandoModelo* pronto = m_guarda->ComandoModelo(chave)) {
        // A document that failed half-way may have left a cursor open.
        pronto->Query->Close();
        pronto->Query->SetTransaction(&m_t);
        return *pronto->Query;
      }
      auto novo = std::make_unique<TFDConnectionMorv::TComandoModelo>();
      novo->Sql = sql;
      novo->Query = std::make_unique<db::Query>(m_t.GetConnection(), &m_t);
      novo->Query->SQL(sql);
      return *m_guarda->GuardaComandoModelo(chave, std::move(novo)).Query;
    }
    m_proprias.push_back(std::make_unique<db::Query>(m_t.GetConnection(), &m_t));
    m_proprias.back()->SQL(sql);
    return *m_proprias.back();
  }

  static int AsInt(const Variant& v) { return v.IsNull() ? 0 : v.AsInteger(); }
  static std::string AsText(const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); }
  // Adds what this movement put in a stock column, as the update does (a null column counts as 0).
  static void Soma(TProduto& p, std::string_view coluna, Currency somado)
  {
    if (somado.IsZero()) return;
    for (size_t i = 0; i < kColunasProduto.size(); ++i)
      if (coluna == kColunasProduto[i])
        p.Valores[i] = Variant((p.Valores[i].IsNull() ? Currency() : p.Valores[i].AsCurrency()) + somado);
  }

  static TProduto Produto(const db::Query& q)
  {
    TProduto p;
    p.Achado = !q.FieldByName("PE_IDPRODUTO").IsNull() && !q.FieldByName("P_CODIGO").IsNull();
    for (size_t i = 0; i < kColunasProduto.size(); ++i) p.Valores[i] = q.FieldByName(kColunasProduto[i]).AsVariant();
    return p;
  }

  // The items of document `codigo` in their order, each with its product and stock row of place
  // `local` (not found: Achado false).
  std::vector<std::pair<TItem, TProduto>> Itens(int codigo, int local)
  {
    db::Query* q = &Q("itens",
        "SELECT I.CODIGO, I.CODIGOPRODUTO, I.QUANTIDADE, I.ATUALIZAESTOQUE, I.CANCELADOITEM, I.BASEICMSST, "
        "I.VALORICMSST, I.ALIQUOTAICMSST, I.VALORICMS, P.CODIGO AS P_CODIGO, PE.IDPRODUTO AS PE_IDPRODUTO, "
        "P.UNIDADE, P.UNSAIDA, P.FATORCONVERSAO, P.PRECO, P.ESTOQUESECUNDARIO, P.GRADE_PAI, P.ULTIMACOMPRA, "
        "P.MARGEMLUCRO, P.CUSTOVENDA, P.CUSTOMEDIO, P.CUSTOREPOSICAO, P.CUSTOORIGINAL, PE.ESTOQUE, PE.VENDASSNF "
        "FROM NF_PRODUTOS I LEFT JOIN PRODUTOS P ON P.CODIGO = I.CODIGOPRODUTO "
        "LEFT JOIN PRODUTO_ESTOQUE PE ON PE.IDPRODUTO = P.CODIGO AND PE.IDLOCALESTOQUE = :LOCAL "
        "WHERE I.IDNF = :NF ORDER BY I.CODIGO");
    q->ParamByName("NF").AsInteger(codigo);
    q->ParamByName("LOCAL").AsInteger(local);
    std::vector<std::pair<TItem, TProduto>> itens;
    for (q->Open(); !q->Eof(); q->Next())
      itens.emplace_back(
          TItem{q->FieldByName("CODIGO").AsInteger(), q->FieldByName("CODIGOPRODUTO").AsInteger(),
                q->FieldByName("QUANTIDADE").AsCurrency(), q->FieldByName("ATUALIZAESTOQUE").AsInteger(),
                q->FieldByName("CANCELADOITEM").AsInteger(), q->FieldByName("BASEICMSST").AsCurrency(),
                q->FieldByName("VALORICMSST").AsCurrency(), q->FieldByName("ALIQUOTAICMSST").AsCurrency(),
                q->FieldByName("VALORICMS").AsCurrency()},
          Produto(*q));
    q->Close();
    return itens;
  }

  // Product `produto` with its stock row of place `local` as it stands now.
  TProduto LeProduto(int produto, int local)
  {
    db::Query& q = *m_produto;
    q.ParamByName("LOCAL").AsInteger(local);
    q.ParamByName("PRODUTO").AsInteger(produto);
    q.Open();
    TProduto p;
    if (!q.Eof()) p = Produto(q);
    q.Close();
    return p;
  }

  // The quantity put in the movement's column, or none when the item does not move.
  std::optional<Currency> Move(const TMovimento& m, const TItem& item, const TProduto& p, int local)
  {
    if (m.ExigeAtualiza && item.Atualiza != 1) return std::nullopt;
    if (m.ExigeAtivo && item.Cancelado != 0) return std::nullopt;
    Currency quantidade = item.Quantidade;
    if (m.Entrada) {
      const bool mesmaUnidade = Trim(AsText(p.FieldByName("UNIDADE"))) == Trim(AsText(p.FieldByName("UNSAIDA")));
      const Variant& f = p.FieldByName("FATORCONVERSAO");
      const Currency fator = f.IsNull() ? Currency() : f.AsCurrency();
      if (!mesmaUnidade) quantidade = Currency::Multiply(item.Quantidade, fator, TRoundingMode::HalfEven);
      GuardaST(item, mesmaUnidade, fator);
    }
    db::Query& u = Coluna(m.Coluna);
    const Currency movido = m.Sinal < 0 ? -quantidade : quantidade;
    u.ParamByName("QUANTIDADE").AsCurrency(movido);
    u.ParamByName("PRODUTO").AsInteger(item.Produto);
    u.ParamByName("LOCAL").AsInteger(local);
    u.ExecSQL();
    return movido;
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
    const std::string c(coluna);
    return Q("coluna|" + c, "UPDATE PRODUTO_ESTOQUE SET " + c + " = COALESCE(" + c + ", 0) + :QUANTIDADE " +
                                "WHERE IDPRODUTO = :PRODUTO AND IDLOCALESTOQUE = :LOCAL");
  }

  db::Transaction& m_t;
  TFDConnectionMorv* m_guarda;
  std::vector<std::unique_ptr<db::Query>> m_proprias;
  db::Query *m_produto = nullptr, *m_st = nullptr, *m_producao = nullptr, *m_snapshot = nullptr;
};

}  // namespace

void MovimentaEstoqueNF(db::Transaction& transacao, int codigo) { TMovimentaDocumento(transacao, nullptr).Executa(codigo); }

void MovimentaEstoqueNF(TFDConnectionMorv& conexao, int codigo)
{
  TMovimentaDocumento(conexao.FDTransaction(), &conexao).Executa(codigo);
}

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
