#include "registers/products/uProdutosPesquisa.h"

#include "core/documents/uPadroesEmpresa.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

using produtos::TTipoBusca;
using produtos::TTipoRetorno;

namespace {

const char* const kSelect1 =
    "SELECT P.CODIGO, P.DESCRICAO, P.UNIDADE, P.UNSAIDA AS UNIDADEENTRADA, P.UNTRIBUTADA, P.FATORUNTRIBUTADA, "
    "P.FATORCONVERSAO AS FATOR, P.CUSTOMEDIO, P.CUSTOVENDA, P.CUSTOORIGINAL, P.PRECO, COALESCE(PE.ESTOQUE, 0) AS ESTOQUE, "
    "P.G_MINIMO AS ESTOQUE_MINIMO, P.G_MAXIMO AS ESTOQUE_MAXIMO,\n";

const char* const kSelect2 =
    "P.MARGEMLUCRO, P.MARGEMLUCRO2, P.MARGEM1PP, P.MARGEM2PP, P.MARGEM1PA, P.MARGEM2PA, "
    "N.VIGENCIAI AS NCMVIGENCIAI, N.VIGENCIAF AS NCMVIGENCIAF, P.NCM, P.CONTROLELOTE, P.CODIGOBARRAS, "
    "P.TIPOPRODUTO, P.LUBRIFICANTE, P.CODIGOANP, P.CODIGOGERENCIAL, P.PRECOPRAZO, P.PRECOATACADO, "
    "G.DESCRICAO AS GRUPO, M.DESCRICAO AS MARCA, SB.DESCRICAO AS SUBGRUPO, P.ATIVO, "
    "COALESCE(PE.VENDASSNF, 0) AS VENDASSNF, COALESCE(PE.VENDASDAV, 0) AS VENDASDAV, "
    "COALESCE(PE.VENDASPRE, 0) AS VENDASPRE, COALESCE(PE.VENDASPEDIDO, 0) AS VENDASPEDIDO, "
    "COALESCE(PE.VENDASOS, 0) AS VENDASOS, COALESCE(PE.VENDASHOTEL, 0) AS VENDASHOTEL, P.IAT, P.IPPT, P.STECF, P.LOCACAO AS LOCALESTOQUE, "
    "P.TRIBUTACAO, P.CODIGOBALANCA AS CODBALANCA, N.NCM AS NCMSTRING, P.CEST, P.APLICACAO, "
    "P.DESCRICAOALONGADA AS DESCRICAOLONGA, P.GRADE_FILHO AS ITEMGRADE, T.CST AS CST_CODIGO, P.ULTIMACOMPRA, "
    "P.ULTIMAVENDA, P.DATACADASTRO, P.USERCADASTRO AS USERNAMECADASTRO, P.FOTOSTR AS FOTOCAMINHO, "
    "P.FOTOURL AS FOTOURLSTR, P.IDPESSOA, P.GRUPO AS IDGRUPO, P.SUBGRUPO AS IDSUBGRUPO, P.MARCA AS IDMARCA, "
    "P.TEMOBSCOMANDA, P.BALANCACHECKOUT, P.PRODUTOCOMPERMISSAO, P.RESTRITOIDADE, P.CODIGOPRODUTO, "
    "P.QUANTIDADEPACOTE, P.PRECOPACOTE, P.TEMOBSPDV, P.PACOTE, CAST(:LOCALESTOQUE AS INTEGER) AS IDLOCALESTOQUE, P.ITEM, PP.NOME AS NOMEFORNECEDOR,\n";

// The product's stock row in the workstation's location, and its brand, group and sub-group, each
// when it has one: a product stored with no stock has no stock row anywhere until its stock first
// moves, and a product imported or stored before those were asked has no groupings.
const char* const kFrom =
    "FROM PRODUTOS P\n"
    "LEFT JOIN PRODUTO_ESTOQUE PE ON P.CODIGO = PE.IDPRODUTO AND PE.IDLOCALESTOQUE = :LOCALESTOQUE\n"
    "LEFT JOIN GRUPO G ON P.GRUPO = G.ID\n"
    "LEFT JOIN \"SUB-GRUPO\" SB ON P.SUBGRUPO = SB.ID\n"
    "LEFT JOIN MARCA M ON P.MARCA = M.ID\n"
    "INNER JOIN NCM N ON P.NCM = N.CODIGO\n"
    "INNER JOIN TRIBUTACAO T ON (P.TRIBUTACAO = T.CODIGO)\n"
    "LEFT JOIN PESSOAS PP ON P.IDPESSOA = PP.CODIGO\n";

// The widest text a LIKE pattern of the list can hold once escaped (255 characters, each doubled).
const char* const kPadrao = "VARCHAR(510)";

bool Liga(db::ClientDataSet* config, const char* coluna)
{
  return ConfigInteiro(config, coluna) == 1;
}

// The integer a text reads as (digits with an optional sign, nothing else).
std::optional<long long> Inteiro(const std::string& t)
{
  if (t.empty()) return std::nullopt;
  long long v = 0;
  const char* b = t.data();
  const char* e = t.data() + t.size();
  if (*b == '+') ++b;
  auto [p, ec] = std::from_chars(b, e, v);
  if (ec != std::errc() || p != e || b == e) return std::nullopt;
  return v;
}

// The text is the decimal text of a product code, as CODIGO cast to text would read.
std::optional<int> CodigoCanonico(const std::string& t)
{
  const std::optional<long long> v = Inteiro(t);
  if (!v || *v < INT32_MIN || *v > INT32_MAX || std::to_string(*v) != t) return std::nullopt;
  return static_cast<int>(*v);
}

int InteiroOu(const std::string& t, int padrao)
{
  const std::optional<long long> v = Inteiro(Trim(t));
  return (v && *v >= INT32_MIN && *v <= INT32_MAX) ? static_cast<int>(*v) : padrao;
}

std::string EstoqueTotal(const TFiltroProdutos& f, db::ClientDataSet* config,
                         std::vector<std::pair<std::string, Variant>>& ps)
{
  const bool sn = ConfigTexto(config, "ESTOQUE") == "SN";
  const bool dav = Liga(config, "ESTOQUE_DAV"), pre = Liga(config, "ESTOQUE_PRE"), ped = Liga(config, "ESTOQUE_PED"),
             os = Liga(config, "ESTOQUE_OS"), hotel = Liga(config, "PROD_ESTOQUEHOTEL");
  const bool locacao = Liga(config, "DAV_LOCACAO") || Liga(config, "NF_LOCACAO");
  if (!sn && !dav && !pre && !ped && !os && !hotel && !locacao)
    return "CAST((COALESCE(PE.ESTOQUE, 0) + COALESCE(PE.VENDASSNF, 0)) AS NUMERIC(18,4)) AS ESTOQUETOTAL,\n";
  std::string s = sn ? "CAST((COALESCE(PE.ESTOQUE, 0) " : "CAST(((COALESCE(PE.ESTOQUE, 0) + COALESCE(PE.VENDASSNF, 0)) ";
  if (dav) s += "- ABS(COALESCE(PE.VENDASDAV, 0)) ";
  if (pre) s += "- ABS(COALESCE(PE.VENDASPRE, 0)) ";
  if (ped) s += "- ABS(COALESCE(PE.VENDASPEDIDO, 0)) ";
  if (os) s += "- ABS(COALESCE(PE.VENDASOS, 0)) ";
  if (hotel) s += "- ABS(COALESCE(PE.VENDASHOTEL, 0)) ";
  if (locacao) {
    // The largest quantity reserved on one day of the reservation period.
    s += " - (SELECT COALESCE(ABS(MAX(QUANTIDADE)), 0)\n"
         "    FROM (\n"
         "            SELECT PR.DATARESERVA, SUM(PR.QUANTIDADE) AS QUANTIDADE\n"
         "                FROM PRODUTO_RESERVA PR\n"
         "                WHERE PR.IDPRODUTO = P.CODIGO\n"
         "                AND PR.DATARESERVA BETWEEN CAST(:DATARESERVAI AS DATE) AND CAST(:DATARESERVAF AS DATE)\n"
         "                GROUP BY 1))";
    ps.emplace_back("DATARESERVAI", Variant::Date(f.DataReservaInicio));
    ps.emplace_back("DATARESERVAF", Variant::Date(f.DataReservaFim));
  }
  return s + ") AS NUMERIC(18,4)) AS ESTOQUETOTAL,\n";
}

std::string TextoMoeda(const TFiltroProdutos& f, std::vector<std::pair<std::string, Variant>>& ps)
{
  std::string s;
  int n = 0;
  for (const TCotacaoMoeda& c : f.Cotacoes) {
    if (!(c.Cotacao > 0)) continue;
    ++n;
    const std::string k = std::to_string(n);
    char cotacao[64];
    std::snprintf(cotacao, sizeof cotacao, "%.6f", c.Cotacao);
    s += "|| ' ' || CAST(:MOEDA" + k + " AS VARCHAR(60)) || ' ' || '(' || CAST(:SIMBOLO" + k +
         " AS VARCHAR(10)) || ')' || ': ' || CAST((COALESCE(P.PRECO,0.001) / CAST(:COTACAO" + k +
         " AS NUMERIC(18,6))) AS VARCHAR(20)) ";
    ps.emplace_back("MOEDA" + k, Variant(c.Descricao));
    ps.emplace_back("SIMBOLO" + k, Variant(c.Simbolo));
    ps.emplace_back("COTACAO" + k, Variant(std::string(cotacao)));
  }
  if (f.Cotacoes.empty()) return "'' AS DESCRICAOMOEDA\n";
  return " TRIM( ' ' " + s + ") AS DESCRICAOMOEDA\n";
}

std::string TiposDaLista(const TFiltroProdutos& f, db::ClientDataSet* config)
{
  if (!CallerDeVenda(f.TipoRetorno)) return "'00','04','09','01','02','03','05','06','07','08','10','99'";
  std::string s = "'00','04','09'";
  const std::pair<const char*, const char*> vendidos[] = {
      {"PROD_MATERIAPRIMANAVENDA", "'01'"},  {"PROD_EMBALAGENSNAVENDA", "'02'"},   {"PROD_EMPROCESSONAVENDA", "'03'"},
      {"PROD_SUBPRODUTONAVENDA", "'05'"},    {"PROD_INTERMEDIARIONAVENDA", "'06'"}, {"PROD_USOCONSUMONAVENDA", "'07'"},
      {"PROD_IMOBILIZADONAVENDA", "'08'"},   {"PROD_INSUMOSNAVENDA", "'10'"},       {"PROD_OUTROSNAVENDA", "'99'"}};
  for (const auto& [coluna, tipo] : vendidos)
    if (Liga(config, coluna)) s += std::string(",") + tipo;
  return s;
}

// The text searched as a code, a barcode, the start of the description or of the management code,
// or an extra code. The extra code sits inside the same condition, so that a product found by it
// still meets every other filter of the list (and is listed once).
std::string CondicaoTexto(const TFiltroProdutos& f, bool curinga, bool multiplos,
                          std::vector<std::pair<std::string, Variant>>& ps)
{
  const std::string& t = f.Texto;
  std::vector<std::string> ou;
  if (const std::optional<int> codigo = CodigoCanonico(t)) {
    ou.push_back("(P.CODIGO = :PARAM_CODIGO)");
    ps.emplace_back("PARAM_CODIGO", Variant(*codigo));
  }
  if (curinga && t.find('%') != std::string::npos) {
    // Spaces typed as wildcards: the "%" the search box put in matches anything.
    ou.push_back("(P.DESCRICAO LIKE CAST(:VAR_PARAM AS " + std::string(kPadrao) + ") ESCAPE '\\')");
    ou.push_back("(P.CODIGOGERENCIAL LIKE CAST(:VAR_PARAM AS " + std::string(kPadrao) + ") ESCAPE '\\')");
    ps.emplace_back("VAR_PARAM", Variant(EscapaLike(t, true) + "%"));
  } else {
    // The start of the text as typed (a "%" or "_" in it is itself), on the columns' indexes; a text
    // longer than a column cannot start it.
    if (t.size() <= 255) {
      ou.push_back("(P.DESCRICAO STARTING WITH :VAR_PARAM)");
      ps.emplace_back("VAR_PARAM", Variant(t));
    }
    if (t.size() <= 60) {
      ou.push_back("(P.CODIGOGERENCIAL STARTING WITH :VAR_GERENCIAL)");
      ps.emplace_back("VAR_GERENCIAL", Variant(t));
    }
  }
  if (t.size() <= 20) {
    ou.push_back("(P.CODIGOBARRAS = :PARAM)");
    ps.emplace_back("PARAM", Variant(t));
  }
  if (multiplos && f.TemCodigoExtra && t.size() <= 100) {
    ou.push_back("(P.CODIGO IN (SELECT PC.IDPRODUTO FROM PRODUTO_CODIGOS PC WHERE PC.TEXTOCODIGO = :PARAM_EXTRA))");
    ps.emplace_back("PARAM_EXTRA", Variant(t));
  }
  std::string s = "AND (";
  for (size_t i = 0; i < ou.size(); ++i) s += (i ? "\n       OR " : "") + ou[i];
  return s + ")\n";
}

std::string Contem(const std::string& texto, bool curinga)
{
  return "%" + EscapaLike(texto, curinga) + "%";
}

} // namespace

const std::vector<std::string>& TiposItem()
{
  static const std::vector<std::string> tipos = {
      "00 - MERCADORIA PARA REVENDA", "01 - MATÉRIA-PRIMA",  "02 - EMBALAGEM",        "03 - PRODUTO EM PROCESSO",
      "04 - PRODUTO ACABADO",         "05 - SUBPRODUTO",     "06 - PRODUTO INTERMEDIÁRIO", "07 - USO E CONSUMO",
      "08 - ATIVO IMOBILIZADO",       "09 - SERVIÇOS",       "10 - OUTROS INSUMOS",   "99 - OUTROS"};
  return tipos;
}

const std::vector<std::string>& ColunasPesquisaProdutos()
{
  static const std::vector<std::string> colunas = {
      "CODIGO", "DESCRICAO", "UNIDADE", "UNIDADEENTRADA", "UNTRIBUTADA", "FATORUNTRIBUTADA", "FATOR", "CUSTOMEDIO",
      "CUSTOVENDA", "CUSTOORIGINAL", "PRECO", "ESTOQUE", "ESTOQUE_MINIMO", "ESTOQUE_MAXIMO", "ESTOQUETOTAL",
      "MARGEMLUCRO", "MARGEMLUCRO2", "MARGEM1PP", "MARGEM2PP", "MARGEM1PA", "MARGEM2PA", "NCMVIGENCIAI",
      "NCMVIGENCIAF", "NCM", "CONTROLELOTE", "CODIGOBARRAS", "TIPOPRODUTO", "LUBRIFICANTE", "CODIGOANP",
      "CODIGOGERENCIAL", "PRECOPRAZO", "PRECOATACADO", "GRUPO", "MARCA", "SUBGRUPO", "ATIVO", "VENDASSNF",
      "VENDASDAV", "VENDASPRE", "VENDASPEDIDO", "VENDASOS", "VENDASHOTEL", "IAT", "IPPT", "STECF", "LOCALESTOQUE",
      "TRIBUTACAO", "CODBALANCA", "NCMSTRING", "CEST", "APLICACAO", "DESCRICAOLONGA", "ITEMGRADE", "CST_CODIGO",
      "ULTIMACOMPRA", "ULTIMAVENDA", "DATACADASTRO", "USERNAMECADASTRO", "FOTOCAMINHO", "FOTOURLSTR", "IDPESSOA",
      "IDGRUPO", "IDSUBGRUPO", "IDMARCA", "TEMOBSCOMANDA", "BALANCACHECKOUT", "PRODUTOCOMPERMISSAO",
      "RESTRITOIDADE", "CODIGOPRODUTO", "QUANTIDADEPACOTE", "PRECOPACOTE", "TEMOBSPDV", "PACOTE", "IDLOCALESTOQUE",
      "ITEM", "NOMEFORNECEDOR", "DESCRICAOMOEDA"};
  return colunas;
}

bool CallerDeVenda(TTipoRetorno r)
{
  return r == TTipoRetorno::trpNFProdutoSaida || r == TTipoRetorno::trpDAV || r == TTipoRetorno::trpComanda ||
         r == TTipoRetorno::trpAbreComanda || r == TTipoRetorno::trpPAFPDV || r == TTipoRetorno::trpPDV;
}

std::string EscapaLike(const std::string& texto, bool curinga)
{
  std::string s;
  s.reserve(texto.size() * 2);
  for (char c : texto) {
    if (c == '\\' || c == '_' || (c == '%' && !curinga)) s += '\\';
    s += c;
  }
  return s;
}

TConsultaProdutos MontaPesquisaProdutos(const TFiltroProdutos& f, db::ClientDataSet* config)
{
  TConsultaProdutos r;
  auto& ps = r.Parametros;
  const bool multiplos = Liga(config, "PROD_UTILIZAMULTIPLOSCODIGO");
  // With spaces typed as wildcards the "%" the search box puts in stays one.
  const bool curinga = !f.Detalhada && Liga(config, "PROD_PREENCHELIKEESPACO");

  std::string s = kSelect1;
  s += EstoqueTotal(f, config, ps);
  s += kSelect2;
  s += TextoMoeda(f, ps);
  s += kFrom;
  s += f.NaoExibeItensGrade ? "WHERE P.GRADE_FILHO = 0\n" : "WHERE 0 = 0\n";
  s += "AND P.TIPOPRODUTO IN (" + TiposDaLista(f, config) + ")\n";
  if (f.TipoRetorno == TTipoRetorno::trpReceitas) s += "AND P.MEDICAMENTO = 1\n";

  if (!f.Texto.empty()) s += CondicaoTexto(f, curinga, multiplos, ps);
  s += "AND P.ITEM = :PARAM_TIPO\nAND P.ATIVO = :ATIVO\n";
  // A product stocked only in other locations is theirs; one stocked nowhere yet (stock 0) is listed
  // in every location.
  s += "AND (PE.IDPRODUTO IS NOT NULL OR NOT EXISTS (SELECT 1 FROM PRODUTO_ESTOQUE PX WHERE PX.IDPRODUTO = P.CODIGO))\n";
  ps.emplace_back("PARAM_TIPO", Variant(f.TipoProduto));
  ps.emplace_back("ATIVO", Variant(f.Ativo));
  ps.emplace_back("LOCALESTOQUE", Variant(f.LocalEstoque));
  if (f.TipoBusca == TTipoBusca::tbproExames) s += "AND P.EXAME = 1\n";

  if (!f.Detalhada) {
    if (Liga(config, "PROD_PESQUISAEXATA") && f.Texto.size() < 10) {
      if (const std::optional<long long> n = Inteiro(f.Texto); n && *n >= INT32_MIN && *n <= INT32_MAX) {
        s += "AND ((P.CODIGO = :EXATO_CODIGO) OR (P.CODIGOGERENCIAL = :EXATO_TEXTO))\n";
        ps.emplace_back("EXATO_CODIGO", Variant(static_cast<int>(*n)));
        ps.emplace_back("EXATO_TEXTO", Variant(f.Texto));
      }
    }
  } else {
    // An empty filter filters nothing (a product whose column is empty or null is still listed).
    const std::pair<const std::string*, const char*> contem[] = {{&f.DescricaoLonga, "P.DESCRICAOALONGADA"},
                                                                 {&f.Aplicacao, "P.APLICACAO"},
                                                                 {&f.Localizacao, "P.LOCACAO"}};
    int n = 7;
    for (const auto& [texto, coluna] : contem) {
      const std::string nome = "PARAM" + std::to_string(n++);
      if (Trim(*texto).empty()) continue;
      s += std::string("AND ") + coluna + " LIKE CAST(:" + nome + " AS " + kPadrao + ") ESCAPE '\\'\n";
      ps.emplace_back(nome, Variant(Contem(*texto, false)));
    }
    if (f.GrupoEscolhido) {
      s += "AND P.GRUPO = :PARAM10\n";
      ps.emplace_back("PARAM10", Variant(InteiroOu(f.Grupo, -1)));
    }
    if (!Trim(f.SubGrupo).empty()) {
      s += "AND P.SUBGRUPO = :PARAM11\n";
      ps.emplace_back("PARAM11", Variant(InteiroOu(f.SubGrupo, -1)));
    }
    if (f.MarcaEscolhida) {
      s += "AND P.MARCA = :PARAM12\n";
      ps.emplace_back("PARAM12", Variant(InteiroOu(f.Marca, -1)));
    }
    const std::vector<std::string>& tipos = TiposItem();
    const int item = (f.TipoItem >= 0 && f.TipoItem < static_cast<int>(tipos.size())) ? f.TipoItem : 0;
    s += "AND P.TIPOPRODUTO = :PARAM13\n";
    ps.emplace_back("PARAM13", Variant(tipos[static_cast<size_t>(item)].substr(0, 2)));
    if (!Trim(f.NCM).empty()) {
      s += "AND N.NCM = :PARAM14\n";
      ps.emplace_back("PARAM14", Variant(Trim(f.NCM).substr(0, 8)));
    }
    if (!Trim(f.CST).empty()) {
      s += "AND P.TRIBUTACAO = :PARAM15\n";
      ps.emplace_back("PARAM15", Variant(InteiroOu(f.CST, -1)));
    }
    if (!Trim(f.Fornecedor).empty()) {
      s += "AND P.IDPESSOA = :PARAM16\n";
      ps.emplace_back("PARAM16", Variant(InteiroOu(f.Fornecedor, 0)));
    }
    if (f.TipoRetorno == TTipoRetorno::trpDAV) s += "AND P.TIPOPRODUTO <> '08'\n";
  }

  const std::vector<std::string>& colunas = ColunasPesquisaProdutos();
  const std::string order = UpperCase(Trim(f.Order));
  const bool valida = !order.empty() && std::find(colunas.begin(), colunas.end(), order) != colunas.end();
  if (order == "ULTIMAVENDA") s += "ORDER BY P.ULTIMAVENDA DESC\n";
  else if (valida) s += "ORDER BY " + order + (UpperCase(Trim(f.TipoOrder)) == "DESC" ? " DESC" : "") + "\n";
  else s += "ORDER BY P.CODIGO\n";
  r.SqlRelatorio = s;

  if (!f.Detalhada) {
    int n = f.LimiteIni;
    if (n < 1) {
      const int quantidade = ConfigInteiro(config, "PESQUISA_QUANTIDADE");
      n = (quantidade > 0 && order != "ULTIMAVENDA") ? quantidade : 0;
    }
    if (n > 0) s += "ROWS 1 TO " + std::to_string(n) + "\n";
  }
  r.SQL = s;
  const std::optional<long long> codigo = Inteiro(Trim(f.Texto));
  r.OrdenaGerencial = !valida && order != "ULTIMAVENDA" && !(codigo && *codigo != 0);
  return r;
}
