#include "sales/counter/uPDVEntrada.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

// The first `n` characters of UTF-8 `s` (a scanner or a keyboard may bring accented letters).
std::string Primeiros(const std::string& s, size_t n) {
  size_t i = 0, c = 0;
  while (i < s.size() && c < n) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    i += b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    ++c;
  }
  return s.substr(0, std::min(i, s.size()));
}

// The product's columns every step reads, over the catalogue procedure's rows.
constexpr const char* kColunas =
    "SELECT FIRST (:LIMITE) B.CODIGO, B.DESCRICAO, B.UNIDADE, B.PRECO, B.PRECOPRAZO, B.PRECOATACADO, B.ESTOQUE, "
    "B.ESTOQUETOTAL, B.CODIGOGERENCIAL, B.CODIGOBARRAS, B.NCM, P.CODIGOPRODUTO, P.TIPOPRODUTO, P.TRIBUTACAO, "
    "P.CONTROLELOTE, P.CODIGOBALANCA AS CODBALANCA, P.TEMOBSPDV, P.BALANCACHECKOUT, P.PRODUTOCOMPERMISSAO, "
    "P.RESTRITOIDADE, P.GRADE_PAI, P.CEST, P.QUANTIDADEPACOTE, P.PRECOPACOTE, N.NCM AS NCMSTRING, "
    "IIF(P.FOTOSTR STARTING WITH 'http', '', COALESCE(P.FOTOSTR, '')) AS FOTOCAMINHO, "
    "IIF(P.FOTOSTR STARTING WITH 'http', P.FOTOSTR, '') AS FOTOURLSTR, "
    "U.CODIGO AS CODIGO_1, U.DESCRICAO AS DESCRICAO_1, U.ATIVO AS ATIVO_1, U.PERMITEFATORACAO "
    "FROM BUSCA_PRODUTOS(:BUSCA, 'P', 1, :EMPRESA, :LOCAL, :DATAI, :DATAF, 1) B "
    "JOIN PRODUTOS P ON P.CODIGO = B.CODIGO "
    "LEFT JOIN UNIDADES U ON U.CODIGO = B.UNIDADE "
    "LEFT JOIN NCM N ON N.CODIGO = B.NCM WHERE ";

constexpr const char* kExata = "CAST(B.CODIGO AS VARCHAR(20)) = CAST(:TEXTO AS VARCHAR(255))";
constexpr const char* kBarras =
    "(B.CODIGOBARRAS = CAST(:TEXTO AS VARCHAR(255)) OR B.CODIGOGERENCIAL = CAST(:TEXTO AS VARCHAR(255)))";

std::string Tipos(const TConfigBusca& c) {
  static const char* const extras[9] = {"01", "02", "03", "05", "06", "07", "08", "10", "99"};
  std::string t = "COALESCE(P.TIPOPRODUTO, '00') IN ('00', '04', '09'";
  for (int i = 0; i < 9; ++i)
    if (c.TiposNaVenda[i] == 1) t += std::string(", '") + extras[i] + "'";
  return t + ")";
}

}  // namespace

TEntradaCodigo LeEntrada(const std::string& texto) {
  TEntradaCodigo e;
  const size_t p = texto.find('*');
  e.TemAsterisco = p != std::string::npos;
  if (e.TemAsterisco) {
    e.TextoQuantidade = texto.substr(0, p);
    e.Busca = Primeiros(texto.substr(p + 1), 50);
    Currency q;
    if (!e.TextoQuantidade.empty() && TryStrToCurr(e.TextoQuantidade, q)) e.Quantidade = q;
  } else {
    e.Busca = Primeiros(texto, 50);
  }
  return e;
}

int LimiteBusca(const TConfigBusca& config) {
  if (config.PDV_MOSTRAITENSPDV == 0) return 1;
  return std::max(0, StrToIntDef(config.PDV_QTDEITENS, 0));
}

std::vector<TPassoBusca> PassosBusca(const TConfigBusca& c, const pdv::TContextoBusca& ctx, const std::string& busca,
                                     TDateTime hoje) {
  // A description is matched from its start, or anywhere with the contains-search.
  std::string texto = busca;
  int numero = 0;
  const bool comoNumero = TryStrToInt(busca, numero) && numero != 0;
  if (c.PDV_PESQUISALIKE == 1 && !comoNumero) texto = "%" + texto;
  const std::string codigoOuDescricao =
      c.PDV_PESQUISAEXATA == 1 ? std::string(kExata)
                               : std::string("(") + kExata + " OR (B.DESCRICAO LIKE CAST(:PADRAO AS VARCHAR(255)) AND " + Tipos(c) + "))";
  const std::string codigoOuDescricaoT =
      c.PDV_PESQUISAEXATA == 1 ? codigoOuDescricao + " AND " + Tipos(c) : codigoOuDescricao;
  const int limite = LimiteBusca(c);
  const std::string porCodigo = " ORDER BY B.CODIGO", porBarras = " ORDER BY B.CODIGOBARRAS, B.CODIGO";

  std::vector<std::string> condicoes;
  if (ctx.VarGrade || ctx.Etiqueta)
    condicoes.push_back(std::string(kExata) + " AND " + Tipos(c) + porCodigo);
  else if (c.PROD_ORDEM1 >= 2)
    condicoes.push_back(std::string(kBarras) + porBarras);
  else
    condicoes.push_back(codigoOuDescricaoT + porCodigo);
  condicoes.push_back(codigoOuDescricaoT);
  condicoes.push_back(c.PROD_ORDEM1 == 1 && !ctx.VarGrade ? std::string(kBarras) + porBarras
                                                          : std::string(kExata) + porCodigo);
  if (c.PROD_UTILIZAMULTIPLOSCODIGO == 1) condicoes.push_back(Tipos(c) + porCodigo);
  condicoes.push_back(std::string(kBarras) + " AND " + Tipos(c) + porBarras);

  std::vector<TPassoBusca> passos;
  for (const std::string& w : condicoes) {
    TPassoBusca p;
    p.SQL = kColunas + w;
    // FIRST with no limit: as many rows as an integer holds.
    p.Parametros = {{"LIMITE", Variant(limite > 0 ? limite : 2147483647)},
                    {"BUSCA", Variant(busca)},
                    {"EMPRESA", Variant(ctx.Empresa)},
                    {"LOCAL", Variant(ctx.LocalEstoque)},
                    {"DATAI", Variant(hoje)},
                    {"DATAF", Variant(hoje)}};
    if (p.SQL.find(":TEXTO") != std::string::npos) p.Parametros.emplace_back("TEXTO", Variant(busca));
    if (p.SQL.find(":PADRAO") != std::string::npos) p.Parametros.emplace_back("PADRAO", Variant(texto + "%"));
    passos.push_back(std::move(p));
  }
  return passos;
}

Currency PrecoComPercentual(Currency preco, Currency percentual) {
  const Int128 n = static_cast<Int128>(preco.Raw()) * (Currency(100) - percentual).Raw();
  return Currency::FromRaw(static_cast<int64_t>(RoundDivide(n, 1000000, TRoundingMode::HalfEven)));
}

Currency TotalEntrada(Currency q, Currency u) { return Currency::Multiply(q, u, TRoundingMode::HalfEven); }

Currency TotalItem(Currency q, Currency u) {
  const Int128 centavos = RoundDivide(static_cast<Int128>(q.Raw()) * u.Raw(), 1000000, TRoundingMode::HalfEven);
  return Currency::FromRaw(static_cast<int64_t>(centavos * 100));
}

Currency LeCaixa(const std::string& texto) {
  std::string t;
  for (char ch : texto)
    if (ch != '.') t += ch;
  return StrToCurrDef(t, Currency());
}

bool QuantidadeInteira(Currency q) { return q.Raw() % 10000 == 0; }

TEscolhaPreco EscolhePreco(Currency preco, Currency prazo, Currency atacado, Currency valorLista, Currency percentualLista,
                           const TRegraPreco& r, pdv::TNFPrecoVista& vista,
                           const std::function<bool(const std::string&)>& pergunta) {
  TEscolhaPreco e;
  const Currency zero;
  if ((valorLista > zero || percentualLista > zero) &&
      ((!(prazo > zero) && preco > prazo) || r.PROD_EXIBELISTADELISTAS == 1) && !r.Atacado) {
    e.Valor = percentualLista > zero ? PrecoComPercentual(preco, percentualLista) : valorLista;
    return e;
  }
  if (r.Atacado) {
    e.Valor = atacado > zero ? atacado : preco;
    return e;
  }
  if (prazo > zero && prazo > preco) {
    if (vista.PrecoVista && !vista.Perguntou) {
      e.MudouMenu = true;
      if (r.Enter) {
        const bool porItem = r.PDV_SOLICITAPRAZO == 1;
        const bool sim = pergunta && pergunta(porItem ? "Existe preço a prazo, deseja utilizar a prazo para esse item?"
                                                      : "Existe preço a prazo, deseja utilizar a prazo para todas as vendas?");
        if (sim) {
          vista.PrecoVista = porItem;
          e.Valor = prazo;
          e.ItemPrazo = true;
          e.MenuVistaHabilitado = true;
        } else {
          vista.PrecoVista = true;
          e.Valor = preco;
        }
        vista.Perguntou = !porItem;
      } else {
        vista.PrecoVista = true;
        e.Valor = preco;
      }
      return e;
    }
    e.Valor = vista.PrecoVista ? preco : prazo;
    return e;
  }
  e.Valor = preco;
  return e;
}
