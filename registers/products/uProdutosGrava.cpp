// The product register's checks before a store, the store of a product with its child rows, price
// lists, picture, initial stock and integrity marks in one transaction, and the record operations
// around it: copy, delete, deactivation and activation.

#include "registers/products/uProdutosLogic.h"

#include "registers/people/uCadastros.h"

#include "stock/uAjusteEstoque.h"
#include "stock/uPrecoPacote.h"
#include "stock/uSimilares.h"

#include "core/startup/uConnection.h"
#include "core/routines/uFormulas.h"
#include "core/routines/uFuncoes.h"
#include "core/startup/uIntegridade.h"

#include "platform/db/Query.h"
#include "platform/rtl/SysUtils.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

namespace abas {
constexpr const char* Basicos = "tsBasicos";
constexpr const char* Precos = "tsPrecos";
constexpr const char* Tributacao = "tsTributacao";
constexpr const char* Gerencial = "tsGerencial";
constexpr const char* Medicamento = "tsMedicamento";
} // namespace abas

TFalhaValidacao Aviso(std::string mensagem, const char* aba = "", const char* controle = "")
{
  TFalhaValidacao f;
  f.Mensagem = std::move(mensagem);
  f.Tipo = eMSG::MSG_WAR;
  f.Aba = aba;
  f.Controle = controle;
  return f;
}

// A check that already asked or said why: no second message.
TFalhaValidacao Parada(const char* aba = "", const char* controle = "")
{
  return Aviso({}, aba, controle);
}

// The columns a copy never takes from its source.
bool NaoCopia(const std::string& coluna)
{
  static const char* const kColunas[] = {"CODIGO",        "ESTOQUE",      "MD5",          "CODIGOPRODUTO",
                                         "IDPRODUTOSWEB", "SINCRONIZADO", "DATACADASTRO", "ULTIMACOMPRA",
                                         "ULTIMAVENDA"};
  for (const char* c : kColunas)
    if (coluna == c) return true;
  return false;
}

// The grade child's description: the typed one, then " - " and the colour, then " - " and the size.
std::string DescricaoGrade(const std::string& descricao, const std::string& cor, const std::string& tamanho)
{
  std::string d = descricao;
  if (!cor.empty()) d += " - " + cor;
  if (!tamanho.empty()) d += " - " + tamanho;
  return d;
}

// Upper case, and every backslash followed by a blank.
std::string TextoGravado(const std::string& texto)
{
  std::string out;
  for (char c : UpperCase(texto)) {
    out += c;
    if (c == '\\') out += ' ';
  }
  return out;
}

bool Vazio(const db::TClientField& f)
{
  return f.IsNull() || Trim(f.AsString()).empty();
}

bool Zero(const db::TClientField& f)
{
  return f.IsNull() || f.AsCurrency() == Currency(0);
}

int Inteiro(const db::TClientField& f)
{
  return f.IsNull() ? 0 : f.AsInteger();
}

// A new product gets its stock row, at 0, in every location of the company: the product list shows
// the products of the workstation's location only.
void CriaEstoque(db::Transaction& t, int produto, int empresa)
{
  db::Query q(t.GetConnection(), &t);
  q.SQL("INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDLOCALESTOQUE, IDEMPRESA, ESTOQUE) SELECT :PRODUTO, L.ID, L.IDEMPRESA, 0 "
        "FROM LOCALESTOQUE L WHERE L.IDEMPRESA = :EMPRESA AND NOT EXISTS (SELECT 1 FROM PRODUTO_ESTOQUE E WHERE "
        "E.IDPRODUTO = :PRODUTO AND E.IDLOCALESTOQUE = L.ID)");
  q.ParamByName("PRODUTO").AsInteger(produto);
  q.ParamByName("EMPRESA").AsInteger(empresa);
  q.ExecSQL();
}

// A price-list row's list and product columns come from the list and the product, never typed: only
// VALOR and PERCENTUAL are. They are unlocked while the program itself writes a row.
void TravaListaPreco(db::ClientDataSet& cds, bool trava)
{
  for (const char* campo : {"ID", "DESCRICAO", "IDPRODUTO", "PRODUTO"})
    if (db::TClientField* f = cds.FindField(campo)) f->ReadOnly(trava);
}

class TEscreveListaPreco {
public:
  explicit TEscreveListaPreco(db::ClientDataSet& cds) : m_cds(cds) { TravaListaPreco(m_cds, false); }
  ~TEscreveListaPreco() { TravaListaPreco(m_cds, true); }
  TEscreveListaPreco(const TEscreveListaPreco&) = delete;
  TEscreveListaPreco& operator=(const TEscreveListaPreco&) = delete;

private:
  db::ClientDataSet& m_cds;
};

} // namespace

namespace msgprodutos {
constexpr const char* Solicitacao = "Não foi possível enviar a solicitação!";
constexpr const char* GradePai = "Este produto é grade pai, você precisa remover os filhos para excluir";
constexpr const char* Beneficio = "Código Benefício inválido. Verifique!!!";
constexpr const char* Sincronizar = "Erro ao sincronizar banco de dados!";
constexpr const char* FotoNaoCopiada = "Não foi possível copiar a foto do produto!";
} // namespace msgprodutos

std::string TfrmProdutosLogic::DescricaoDe(const char* sql, const Variant& codigo)
{
  if (codigo.IsNull()) return {};
  db::ClientDataSet r;
  Consulta(r, sql, {codigo});
  if (r.IsEmpty() || r.Fields(0).IsNull()) return {};
  return Trim(r.Fields(0).AsString());
}

std::optional<TFalhaValidacao> TfrmProdutosLogic::Checa()
{
  try {
    std::optional<TFalhaValidacao> f = ChecaCampos();
    db::TClientField& cest = cdsCad.FieldByName("CEST");
    if (Vazio(cest)) {
      const std::string ncm = DescricaoDe("SELECT N.NCM FROM NCM N WHERE N.CODIGO = :CODIGO", cdsCad.FieldByName("NCM").Value());
      const std::string achado = RetornaCEST(m_dm.FDConnection1, &m_dm.FDTransaction1, ncm, m_s.EscolheCEST);
      if (!achado.empty()) cest.AsString(achado);
    }
    if (f) return f;
    db::TClientField& beneficio = cdsCad.FieldByName("CODIGOBENEFICIO");
    const std::string codigo = beneficio.IsNull() ? std::string() : Trim(beneficio.AsString());
    if (!codigo.empty()) {
      if (!ValidaCodigoBeneficio(codigo)) return Aviso(msgprodutos::Beneficio, abas::Tributacao, "dbedBeneficio");
    } else {
      beneficio.AsString(DescricaoDe("SELECT N.CODIGOBENEFICIO FROM NCM N WHERE N.CODIGO = :CODIGO",
                                     cdsCad.FieldByName("NCM").Value()));
    }
    return std::nullopt;
  } catch (const std::exception& e) {
    TFalhaValidacao falha;
    falha.Mensagem = msgprodutos::Solicitacao;
    falha.Tipo = eMSG::ERR_OTHER;
    falha.Detalhes = e.what();
    return falha;
  }
}

std::optional<TFalhaValidacao> TfrmProdutosLogic::ChecaCampos()
{
  db::ClientDataSet& c = cdsCad;
  auto campo = [&](const char* nome) -> db::TClientField& { return c.FieldByName(nome); };
  auto texto = [&](const char* nome) { return Vazio(campo(nome)) ? std::string() : Trim(campo(nome).AsString()); };
  bool seguir = true;  // checks 3 and 4 warn and let the others run

  if (const std::string barras = texto("CODIGOBARRAS"); !barras.empty()) {
    db::ClientDataSet r;
    Consulta(r, "SELECT P.CODIGO, P.DESCRICAO FROM PRODUTOS P WHERE P.CODIGOBARRAS = :CODIGO AND P.ATIVO = 1 AND "
                "P.CODIGOBARRAS <> 'SEM GTIN' ORDER BY P.CODIGO",
             {Variant(barras)});
    if (!r.IsEmpty() && r.FieldByName("CODIGO").AsInteger() != IDProduto)
      return Aviso("O Produto " + r.FieldByName("CODIGO").AsString() + " - " + r.FieldByName("DESCRICAO").AsString() +
                       " possui o mesmo código de barras que está sendo usado nesse cadastro",
                   abas::Basicos, "dbedCodigoBarras");
  }
  const std::string balanca = texto("CODIGOBALANCA");
  if (!balanca.empty()) {
    db::ClientDataSet r;
    Consulta(r, "SELECT P.CODIGO, P.DESCRICAO FROM PRODUTOS P WHERE P.CODIGOBALANCA = :CODIGO AND P.ATIVO = 1 AND "
                "P.CODIGO <> :PARAM AND P.CODIGOBALANCA <> '0' ORDER BY P.CODIGO",
             {Variant(balanca), Variant(IDProduto)});
    if (!r.IsEmpty())
      return Aviso("O Produto " + r.FieldByName("CODIGO").AsString() + " - " + r.FieldByName("DESCRICAO").AsString() +
                       " possui o mesmo código de BALANÇA que está sendo usado nesse cadastro",
                   abas::Gerencial, "dbedBalanca");
  }
  const bool pacote = Inteiro(campo("PACOTE")) != 0;
  // The tax rule's CST is read before the other checks: a rule or CST that is no number stops here.
  const std::string cst = DescricaoDe("SELECT T.CST FROM TRIBUTACAO T WHERE T.CODIGO = :PARAM", Variant(Inteiro(campo("TRIBUTACAO"))));
  const int cstNumero = cst.empty() ? -1 : StrToInt(cst);
  if (!pacote && texto("CEST").empty()) {
    for (int st : {10, 30, 60, 70, 201, 202, 203, 500})
      if (cstNumero == st) {
        MostraMensagem(eMSG::MSG_WAR, "Numero de CEST é obrigatório para produtos substituição tributária, verifique se "
                                      "o NCM está correto ou a tributação");
        seguir = false;
        break;
      }
  }
  const std::string ncm = DescricaoDe("SELECT N.NCM FROM NCM N WHERE N.CODIGO = :CODIGO", campo("NCM").Value());
  if (ncm == "00" && !pacote && TipoProduto == "P")
    MostraMensagem(eMSG::MSG_WAR, "Este NCM não deve ser utilizado em todos os produtos, ele é apenas para tipos "
                                  "específicos de itens. O uso deste código pode acarretar em problemas fiscais que "
                                  "são de responsabilidade exclusiva da empresa!");
  if (texto("DESCRICAO").empty()) return Aviso("O campo DESCRIÇÃO é obrigatório!", abas::Basicos, "dbedDescricao");
  if (texto("TIPOPRODUTO") == "09" && texto("CODIGOSERVICO").empty())
    return Aviso("O campo código de serviço é obrigatório");
  const char* unidade = "SELECT U.DESCRICAO FROM UNIDADES U WHERE U.CODIGO = :CODIGO";
  auto semUnidade = [&](const char* coluna) {
    return texto(coluna).empty() || DescricaoDe(unidade, Variant(texto(coluna))).empty();
  };
  if (semUnidade("UNSAIDA")) return Aviso("O campo UNIDADE é obrigatório!", abas::Basicos, "dbedUnSaida");
  if (!campo("QUANTIDADEPACOTE").IsNull() && campo("QUANTIDADEPACOTE").AsCurrency() == Currency(1))
    return Aviso("Quantidade de pacote deve ser igual ou superior a 2", abas::Precos, "dbedQuantidadePacote");
  const bool checkout = Inteiro(campo("BALANCACHECKOUT")) == 1;
  if (balanca.empty() && checkout)
    return Aviso("Informe código de balança, caso não tenha utilize \"0\"", abas::Gerencial, "dbedBalanca");
  const int digitos = Config("G_DIGITOSBALANCA");
  if (Inteiro(campo("BALANCAUNIDADE")) == 0 && !balanca.empty() && !checkout &&
      static_cast<int>(Utf8ToCodePoints(balanca).size()) != digitos)
    return Aviso("O Código da Balança : " + balanca + " é inválido.\r\nA quantidade de dígitos deve ser igual a utilizada "
                 "nas configurações.\r\n\r\nConfiguração : " + std::to_string(digitos) + "\r\nQuantidade digitada : " +
                 std::to_string(Utf8ToCodePoints(balanca).size()),
                 abas::Gerencial, "dbedBalanca");
  if (semUnidade("UNIDADE")) return Aviso("O campo UNIDADE é obrigatório!", abas::Basicos, "dbedUnEntrada");
  if (semUnidade("UNTRIBUTADA")) return Aviso("O campo UNIDADE é obrigatório!", abas::Basicos, "dbedUnTributada");
  auto semDescricao = [&](const char* sql, const char* coluna) {
    return DescricaoDe(sql, Variant(Inteiro(campo(coluna)))).empty();
  };
  // The groupings are typed on the management tab: their box takes the focus with the message.
  if (semDescricao("SELECT M.DESCRICAO FROM MARCA M WHERE M.ID = :ID", "MARCA"))
    return Aviso("O campo MARCA é obrigatório!", abas::Gerencial, "edCadMarca");
  if (semDescricao("SELECT G.DESCRICAO FROM GRUPO G WHERE G.ID = :ID", "GRUPO"))
    return Aviso("O campo GRUPO é obrigatório!", abas::Gerencial, "edCadGrupo");
  if (semDescricao("SELECT S.DESCRICAO FROM \"SUB-GRUPO\" S WHERE S.ID = :ID", "SUBGRUPO"))
    return Aviso("O campo SUBGRUPO é obrigatório!", abas::Gerencial, "edCadSubGrupo");
  if (texto("UNSAIDA") != texto("UNIDADE") && Zero(campo("FATORCONVERSAO")))
    return Aviso("Para unidade de entrada diferente de saída, o valor de conversão não pode ser ZERO", abas::Basicos,
                 "dbedFator");
  if (Zero(campo("FATORUNTRIBUTADA"))) return Aviso("O campo fator tributável é obrigatório!");
  if (campo("DESCONTOMAXIMO").IsNull())
    return Aviso("O campo DESCONTO MÁXIMO não pode ser vazio, preencha com ZERO para liberar até 100% de desconto!",
                 abas::Precos, "dbedDescontoMaximo");
  if (campo("CUSTOVENDA").IsNull()) return Aviso("O campo CUSTO é obrigatório!", abas::Precos, "dbedCusto");
  if (campo("PRECO").IsNull()) return Aviso("O campo VALOR é obrigatório!", abas::Precos, "dbedValor");
  if (Inteiro(campo("NCM")) == 0) return Aviso("O campo NCM é obrigatório!", abas::Tributacao, "edNCM");
  if (Inteiro(campo("LUBRIFICANTE")) == 0 && texto("CODIGOANP").empty())
    return Aviso("O campo ANP é obrigatório para lubrificantes!", abas::Tributacao, "dbedCodigoANP");
  if (semDescricao("SELECT T.DESCRICAO FROM TRIBUTACAO T WHERE T.CODIGO = :CODIGO", "TRIBUTACAO"))
    return Aviso("O campo Tributação é obrigatório!", abas::Tributacao, "dbedTributacao");
  if (!campo("COMISSAO").IsNull() && campo("COMISSAO").AsCurrency() > Currency(100))
    return Aviso("O valor de base para comissão não pode ser superior a 100%!", abas::Gerencial, "dbedComissao");
  if (!campo("PRECO").IsNull() && !campo("CUSTOVENDA").IsNull() &&
      campo("PRECO").AsCurrency() < campo("CUSTOVENDA").AsCurrency() &&
      m_mensagem.MostraMensagem(eMSG::CONF_OTHER, "Valor de custo está maior que o preço de venda, deseja continuar?") !=
          MsgSim)
    return Parada();
  if (Inteiro(campo("DRUG_CONTROLADO")) == 1) {
    if (texto("DRUG_NUMEROREGISTRO").empty())
      return Aviso("Obrigatório o preenchimento do campo \"Número de Registro\" do medicamento!", abas::Medicamento,
                   "dbedNumeroRegistro");
    if (Zero(campo("DRUG_PRECOMAXIMO")))
      return Aviso("Obrigatório o preenchimento do campo \"Preço máximo\" do medicamento!", abas::Medicamento,
                   "dbedPrecoMaximo");
    if (Inteiro(campo("IDTABDCB")) == 0)
      return Aviso("Obrigatório o preenchimento do campo \"DCB\" do medicamento!", abas::Medicamento, "dbedDCB");
    if (texto("DRUG_APRESENTACAO").empty())
      return Aviso("Obrigatório o preenchimento do campo \"Apresentação\" do medicamento!", abas::Medicamento,
                   "dbedApresentacao");
  }
  const std::string descricao = TextoGravado(texto("DESCRICAO"));
  if (Config("PROD_VALIDARMESMADESCRICAO") == 1 && descricao != m_descricaoAberta) {
    db::ClientDataSet r;
    Consulta(r, "SELECT FIRST 1 PRODUTOS.CODIGO, PRODUTOS.DESCRICAO FROM PRODUTOS WHERE PRODUTOS.DESCRICAO = :DESCRICAO",
             {Variant(descricao)});
    if (!r.IsEmpty()) {
      MostraMensagem(eMSG::MSG_WAR, "Já existe um produto com essa descrição.\r\n\r\nCod. Produto: " +
                                        r.FieldByName("CODIGO").AsString() + "\r\nDescrição : " +
                                        r.FieldByName("DESCRICAO").AsString());
      if (m_mensagem.MostraMensagem(eMSG::MSG_CONF, "Deseja gravar mesmo assim?") != MsgSim)
        return Parada(abas::Basicos, "dbedDescricao");
    }
  }
  if (!seguir) return Parada();
  return std::nullopt;
}

void TfrmProdutosLogic::Normaliza()
{
  db::ClientDataSet& c = cdsCad;
  auto texto = [&](const char* nome) { return c.FieldByName(nome).IsNull() ? std::string() : c.FieldByName(nome).AsString(); };
  if (!Trim(texto("FOTOURL")).empty()) c.FieldByName("FOTOSTR").AsString("");
  c.FieldByName("IAT").AsString("T");
  c.FieldByName("IPPT").AsString("T");
  if (Inteiro(c.FieldByName("PRODUTOSECUNDARIO")) == 0) c.FieldByName("ESTOQUESECUNDARIO").AsInteger(0);
  for (const char* nome : {"APLICACAO", "DESCRICAO", "DESCRICAOALONGADA"}) c.FieldByName(nome).AsString(TextoGravado(texto(nome)));
  if (c.FieldByName("LOCACAO").IsNull()) c.FieldByName("LOCACAO").AsString("");
  const std::string ecf = DescricaoDe("SELECT T.ALIQUOTAECF FROM TRIBUTACAO T WHERE T.CODIGO = :PARAM",
                                      Variant(Inteiro(c.FieldByName("TRIBUTACAO"))));
  c.FieldByName("STECF").AsString(ecf);
  if (Inteiro(c.FieldByName("GRADE_PAI")) == 1) {
    for (const char* nome : {"ESTOQUEF", "ESTOQUEG", "QUANTIDADEPACOTE"}) c.FieldByName(nome).AsCurrency(Currency(0));
    const bool novo = m_gravandoNovo || c.State() == db::TDataSetState::dsInsert;
    c.FieldByName(novo ? "PRECOATACADO" : "PRECOPACOTE").AsCurrency(Currency(0));
    c.FieldByName("GRADE_FILHO").AsInteger(0);
  }
  c.FieldByName("FOTO").Clear();
}

std::string TfrmProdutosLogic::MensagemGravado(bool novo) const
{
  (void)novo;
  return m_gravandoNovo ? "PRODUTO: " + std::to_string(m_codigoGravado) + " inserido com sucesso!"
                        : std::string(msgcadastro::Alterado);
}

int TfrmProdutosLogic::GravaProduto(db::Transaction& t, bool novo)
{
  db::ClientDataSet& c = cdsCad;
  c.Post();
  if (!novo) {
    c.ApplyUpdates(t, "PRODUTOS", {"CODIGO"});
    return c.FieldByName("CODIGO").AsInteger();
  }
  // The database gives the code; it comes back from the insertion itself.
  std::string colunas, valores;
  std::vector<std::pair<std::string, Variant>> parametros;
  for (const db::TFieldDef& d : c.FieldDefs()) {
    if (!d.InUpdate || d.Name == "CODIGO" || c.FieldByName(d.Name).IsNull()) continue;
    colunas += (colunas.empty() ? "" : ", ") + d.Name;
    valores += (valores.empty() ? ":" : ", :") + d.Name;
    parametros.emplace_back(d.Name, c.FieldByName(d.Name).Value());
  }
  db::Query q(m_dm.FDConnection1, &t);
  q.SQL("INSERT INTO PRODUTOS (" + colunas + ") VALUES (" + valores + ") RETURNING CODIGO");
  for (const auto& [nome, valor] : parametros) q.ParamByName(nome).Value(valor);
  q.ExecSQL();
  const int codigo = q.FieldByName("CODIGO").AsInteger();
  c.Edit();
  c.FieldByName("CODIGO").AsInteger(codigo);
  c.Post();
  CriaEstoque(t, codigo, m_empresa);
  return codigo;
}

int TfrmProdutosLogic::ClonaProdutoGrade(db::Transaction& t, int IDClone, const std::string& descricao,
                                         const std::string& cor, const std::string& tamanho, const std::string& barras)
{
  db::Query q(m_dm.FDConnection1, &t);
  q.SQL("SELECT * FROM PRODUTOS P WHERE P.CODIGO = :PARAM");
  q.ParamByName("PARAM").AsInteger(IDClone);
  db::ClientDataSet fonte;
  fonte.Open(q);
  if (fonte.IsEmpty()) return 0;
  std::vector<std::pair<std::string, Variant>> valores;
  for (const db::TFieldDef& d : fonte.FieldDefs()) {
    const db::TClientField& f = fonte.FieldByName(d.Name);
    if (NaoCopia(d.Name) || f.IsNull()) continue;
    valores.emplace_back(d.Name, f.Value());
  }
  const int pai = Inteiro(fonte.FieldByName("GRADE_PAI"));
  auto define = [&](const std::string& coluna, Variant v) {
    for (auto& [c, valor] : valores)
      if (c == coluna) {
        valor = std::move(v);
        return;
      }
    valores.emplace_back(coluna, std::move(v));
  };
  define("CLONE", Variant(1));
  define("GRADE_PAI", Variant(pai == 1 ? 0 : 1));
  define("GRADE_FILHO", Variant(1));
  define("DESCRICAO", Variant(DescricaoGrade(descricao, cor, tamanho)));
  define("D_COR", Variant(cor));
  define("D_TAMANHO", Variant(tamanho));
  define("CODIGOBARRAS", Variant(barras));
  define("DATACADASTRO", Variant(Now()));
  std::string colunas, marcadores;
  for (const auto& [c, v] : valores) {
    colunas += (colunas.empty() ? "" : ", ") + c;
    marcadores += (marcadores.empty() ? ":" : ", :") + c;
  }
  db::Query ins(m_dm.FDConnection1, &t);
  ins.SQL("INSERT INTO PRODUTOS (" + colunas + ") VALUES (" + marcadores + ") RETURNING CODIGO");
  for (const auto& [c, v] : valores) ins.ParamByName(c).Value(v);
  ins.ExecSQL();
  const int codigo = ins.FieldByName("CODIGO").AsInteger();
  CriaEstoque(t, codigo, m_empresa);
  return codigo;
}

void TfrmProdutosLogic::GravaFilhos(db::Transaction& t, int codigo, bool novo)
{
  TdmCadastros& m = *m_cadastros;
  auto dono = [&](db::ClientDataSet& cds, const char* campo) {
    if (!cds.Active()) return;
    for (cds.First(); !cds.Eof(); cds.Next()) {
      cds.Edit();
      cds.FieldByName(campo).AsInteger(codigo);
      cds.Post();
    }
  };
  auto aplica = [&](TCadeiaCadastro& cadeia, const char* campo) {
    dono(cadeia.cds, campo);
    if (cadeia.cds.Active()) cadeia.cds.ApplyUpdates(t, cadeia.Tabela(), {"ID"});
  };
  aplica(m.Similar, "P1");
  if (!novo) {
    aplica(m.CodigosProduto, "IDPRODUTO");
    aplica(m.IBSCBS, "IDPRODUTO");
  }
  if (m_s.AgruparLotes) m_s.AgruparLotes(t, codigo);
  aplica(m.Lote, "IDPRODUTO");
  // Grade rows: a row without its child makes it as a copy of this product, whose typed stock an
  // adjustment then sets.
  db::ClientDataSet& grade = m.cdsGrade;
  if (grade.Active()) {
    std::vector<int> novosFilhos;
    for (grade.First(); !grade.Eof(); grade.Next()) {
      auto texto = [&](const char* c) { return grade.FieldByName(c).IsNull() ? std::string() : UpperCase(Trim(grade.FieldByName(c).AsString())); };
      if (texto("DESCRICAO").empty()) continue;
      grade.Edit();
      if (Inteiro(grade.FieldByName("IDPRODUTO")) == 0) {
        novosFilhos.push_back(
            ClonaProdutoGrade(t, codigo, texto("DESCRICAO"), texto("D_COR"), texto("D_TAMANHO"), texto("CODIGOBARRAS")));
        grade.FieldByName("IDPRODUTO").AsInteger(novosFilhos.back());
      }
      grade.FieldByName("IDGRADE").AsInteger(codigo);
      for (const char* c : {"DESCRICAO", "D_COR", "D_TAMANHO", "OBSERVACAO", "CODIGOBARRAS"})
        if (!grade.FieldByName(c).IsNull()) grade.FieldByName(c).AsString(texto(c));
      if (grade.FieldByName("ESTOQUE").IsNull()) grade.FieldByName("ESTOQUE").AsCurrency(Currency(0));
      grade.Post();
    }
    grade.ApplyUpdates(t, m.Grade.Tabela(), {"ID"});
    AjusteEstoqueGrade(t, codigo, m_s.IDFuncionario, m_empresa, m_s.LocalEstoque, novosFilhos, {});
  }
  if (novo) {
    aplica(m.CodigosProduto, "IDPRODUTO");
    aplica(m.IBSCBS, "IDPRODUTO");
  }
  aplica(m.Pacote, "IDPRODUTO");
  if (m.cdsPacote.Active() && !m.cdsPacote.IsEmpty()) AtualizaPrecoPacote(t, m_s.Config, codigo);
  aplica(m.Formula, "IDPRODUTO");
}

void TfrmProdutosLogic::GravaListaPreco(db::Transaction& t, int codigo)
{
  db::Query q(m_dm.FDConnection1, &t);
  q.SQL("DELETE FROM LISTAPRECOITENS LI WHERE LI.IDLISTAPRECO = :IDLISTA AND LI.IDPRODUTO = :IDPRODUTO");
  for (const TDELPROLISTAPRECO& d : DelProdListaPreco) {
    q.ParamByName("IDLISTA").AsInteger(d.IDLISTA);
    q.ParamByName("IDPRODUTO").AsInteger(d.IDPRODUTO);
    q.ExecSQL();
  }
  if (!cdsLISTAPRECO.Active()) return;
  q.SQL("UPDATE OR INSERT INTO LISTAPRECOITENS (IDLISTAPRECO, IDPRODUTO, VALOR, PERCENTUAL) VALUES (:IDLISTAPRECO, "
        ":IDPRODUTO, :VALOR, :PERCENTUAL) MATCHING (IDLISTAPRECO, IDPRODUTO)");
  for (int r = 1; r <= cdsLISTAPRECO.RecordCount(); ++r) {
    auto valor = [&](const char* c) {
      const Variant& v = cdsLISTAPRECO.ValueAt(r, c);
      return v.IsNull() ? Currency(0) : v.AsCurrency();
    };
    q.ParamByName("IDLISTAPRECO").Value(cdsLISTAPRECO.ValueAt(r, "ID"));
    q.ParamByName("IDPRODUTO").AsInteger(codigo);
    q.ParamByName("VALOR").AsCurrency(valor("VALOR"));
    q.ParamByName("PERCENTUAL").AsCurrency(valor("PERCENTUAL"));
    q.ExecSQL();
  }
}

std::optional<std::string> TfrmProdutosLogic::CopiaFoto(int codigo, bool novo)
{
  const db::TClientField& url = cdsCad.FieldByName("FOTOURL");
  if (varOrigemFOTOSTR.empty() || varOrigemFOTOSTR == varPathFOTOSTR || (!url.IsNull() && !Trim(url.AsString()).empty()))
    return std::nullopt;
  const std::string extensao = novo ? std::string(".png") : fs::path(varOrigemFOTOSTR).extension().string();
  const std::string destino = m_s.PastaFotos + std::to_string(codigo) + extensao;
  std::error_code ec;
  if (!m_s.PastaFotos.empty()) fs::create_directories(m_s.PastaFotos, ec);
  ec.clear();
  if (fs::exists(destino, ec)) fs::remove(destino, ec);
  if (!ec) fs::copy_file(varOrigemFOTOSTR, destino, ec);
  if (ec) {
    // The row keeps the picture it had: a path to a file that was never copied would show nothing.
    MostraMensagem(eMSG::MSG_WAR, msgprodutos::FotoNaoCopiada, varOrigemFOTOSTR + ": " + ec.message());
    return std::nullopt;
  }
  return destino;
}

void TfrmProdutosLogic::Aplica()
{
  const bool novo = m_gravandoNovo = m_gravandoNovo || cdsCad.State() == db::TDataSetState::dsInsert;
  TdmCadastros& m = *m_cadastros;
  std::optional<std::string> foto;
  try {
    db::TTransactionScope t(m_dm.FDConnection1);
    if (!novo && varNCMExpirado >= 1) {
      db::Query q(m_dm.FDConnection1, &t.GetTransaction());
      q.SQL("UPDATE PRODUTOS P SET P.NCM = :NCM_NOVO WHERE P.NCM = :NCM_VELHO");
      q.ParamByName("NCM_NOVO").AsInteger(Inteiro(cdsCad.FieldByName("NCM")));
      q.ParamByName("NCM_VELHO").AsInteger(varNCMExpirado);
      q.ExecSQL();
    }
    DescProduto = cdsCad.FieldByName("DESCRICAO").AsString();
    const int codigo = GravaProduto(t, novo);
    GravaFilhos(t, codigo, novo);
    GravaListaPreco(t, codigo);
    std::string saida;
    AtualizaSimilares(t, codigo, saida);
    if (!DeletarProdSimilar.empty()) {
      TStringList codigos;
      for (int p : DeletarProdSimilar) codigos.Add(std::to_string(p));
      ExcluiSimilares(t, codigos);
    }
    foto = CopiaFoto(codigo, novo);
    if (foto) {
      db::Query q(m_dm.FDConnection1, &t.GetTransaction());
      q.SQL("UPDATE PRODUTOS P SET P.FOTOSTR = :FOTOSTR WHERE P.CODIGO = :CODIGO");
      q.ParamByName("FOTOSTR").AsString(*foto);
      q.ParamByName("CODIGO").AsInteger(codigo);
      q.ExecSQL();
    }
    if (novo) {
      const Currency estoque = TextoParaMoeda(TiraPontos(EstoqueInicial));
      if (estoque > Currency(0)) AjusteEstoque(t, codigo, m_empresa, m_s.LocalEstoque, m_s.IDFuncionario, estoque);
    }
    TIntegridade integridade(m_dm.FDConnection1, &t.GetTransaction(), m_mensagem);
    integridade.GravaIntegridade("P", codigo);
    integridade.GravaMD5Tabela("PRODUTOS", "CODIGO", codigo);
    if (m_s.Confirma) m_s.Confirma(t);
    else t.Commit();
    m_codigoGravado = IDProduto = codigo;
  } catch (...) {
    if (foto) {
      std::error_code ec;
      fs::remove(*foto, ec);
    }
    throw;
  }
  cdsCad.MergeChangeLog();
  for (db::ClientDataSet* cds : {&m.cdsSimilar, &m.cdsCodigosProduto, &m.cdsIBSCBS, &m.cdsLote, &m.cdsGrade,
                                 &m.cdsPacote, &m.cdsFormula})
    if (cds->Active()) cds->MergeChangeLog();
  DelProdListaPreco.clear();
  DeletarProdSimilar.clear();
  if (foto) varOrigemFOTOSTR = varPathFOTOSTR = *foto;
  m_dm.FDConnection1AfterCommit();
}

void TfrmProdutosLogic::imGravarClick()
{
  Grava();
  if (ValidaCampos != 1) return;
  const bool novo = m_gravandoNovo;
  m_gravandoNovo = false;
  cdsCad.Cancel();
  cdsCad.Close();
  AbreTela();
  FiltroAposGravar = novo ? std::exchange(DescProduto, std::string()) : std::string();
  if (IDProduto <= 0 || !m_s.ReplicaCadastroBancos) return;
  try {
    m_s.ReplicaCadastroBancos(0, IDProduto);
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::MSG_WAR, msgprodutos::Sincronizar, e.what());
  }
}

bool TfrmProdutosLogic::ValidaDelete(int idProduto)
{
  try {
    db::ClientDataSet r;
    Consulta(r, "SELECT FIRST 1 G.ID FROM PRODUTO_GRADE G WHERE G.IDGRADE = :PARAM", {Variant(idProduto)});
    if (r.IsEmpty()) return true;
    MostraMensagem(eMSG::ERR_OTHER, msgprodutos::Solicitacao, msgprodutos::GradePai);
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::ERR_OTHER, msgprodutos::Solicitacao, e.what());
  }
  return false;
}

void TfrmProdutosLogic::Deleta()
{
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) {
    MostraMensagem(eMSG::INF_OTHER, msgcadastro::SemRegistroExcluir);
    return;
  }
  if (m_mensagem.MostraMensagem(eMSG::CONF_OTHER, msgcadastro::ConfirmaExcluir) != MsgSim) return;
  const int codigo = ChaveAtual().AsInteger();
  if (!ValidaDelete(codigo)) return;
  try {
    db::TTransactionScope t(m_dm.FDConnection1);
    db::Query q(m_dm.FDConnection1, &t.GetTransaction());
    q.SQL("DELETE FROM PRODUTOS P WHERE P.CODIGO = :CODIGO");
    q.ParamByName("CODIGO").AsInteger(codigo);
    q.ExecSQL();
    t.Commit();
    MostraMensagem(eMSG::INF_OTHER, msgcadastro::Excluido);
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::FalhaExcluir, e.what());
  }
}

void TfrmProdutosLogic::ClonaProduto(int IDClone)
{
  try {
    Avanca();
    Novo();
    db::ClientDataSet fonte;
    Consulta(fonte, "SELECT * FROM PRODUTOS P WHERE P.CODIGO = :PARAM", {Variant(IDClone)});
    if (fonte.IsEmpty()) return;
    for (const db::TFieldDef& d : fonte.FieldDefs()) {
      if (NaoCopia(d.Name)) continue;
      if (db::TClientField* f = cdsCad.FindField(d.Name)) f->SetValue(fonte.FieldByName(d.Name).Value());
    }
    cdsCad.FieldByName("CLONE").AsInteger(1);
    cdsCad.FieldByName("CODIGO").AsInteger(1);  // a placeholder: the database gives the copy its code
    CarregaPrecos();
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::ERR_OTHER, msgprodutos::Solicitacao, e.what());
  }
}

void TfrmProdutosLogic::AtivaDesativa(int estado)
{
  if (estado == 0) Desativar1Click();
  else Ativar1Click();
}

void TfrmProdutosLogic::Desativar1Click()
{
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  if (m_mensagem.MostraMensagem(eMSG::CONF_OTHER, "Deseja realmente DESATIVAR o produto?") != MsgSim) return;
  const int codigo = ChaveAtual().AsInteger();
  if (codigo <= 1) return;
  auto permite = [&](int direito) { return m_s.VerificaPermissaoEspecial && m_s.VerificaPermissaoEspecial(direito); };
  if (!permite(72)) return;
  const Variant total = cdsPesquisa.ValueAt(cdsPesquisa.RecNo(), "ESTOQUETOTAL");
  const Currency estoque = total.IsNull() ? Currency(0) : total.AsCurrency();
  if (estoque != Currency(0)) {
    const std::string pergunta = std::string(estoque < Currency(0) ? "Esse produto está com estoque negativo!"
                                                                    : "Esse produto possui estoque!") +
                                 " Deseja realizar um ajuste para poder desativá-lo??";
    if (m_mensagem.MostraMensagem(eMSG::MSG_CONF, pergunta) != MsgSim || !permite(99)) return;
    // The zeroing adjustment and the deactivation are one change: both or neither.
    try {
      db::TTransactionScope t(m_dm.FDConnection1);
      AjusteEstoque(t, codigo, m_empresa, m_s.LocalEstoque, m_s.IDFuncionario, Currency(0));
      db::Query q(m_dm.FDConnection1, &t.GetTransaction());
      q.SQL("UPDATE PRODUTOS P SET P.ATIVO = 0 WHERE P.CODIGO = :CODIGO");
      q.ParamByName("CODIGO").AsInteger(codigo);
      q.ExecSQL();
      t.Commit();
    } catch (const std::exception& e) {
      MostraMensagem(eMSG::MSG_ERR, e.what());
      return;
    }
  } else if (!AtualizaAtivo(m_dm, 0, codigo, "PRODUTOS", "CODIGO")) {
    return;
  }
  try {
    if (m_s.ReplicaCadastroBancos) m_s.ReplicaCadastroBancos(0, codigo);
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::MSG_WAR, msgprodutos::Sincronizar, e.what());
  }
  Pesquisa(TextoPesquisa(), VarColuna, VarColunaOrdem, false);
  if (cdsPesquisa.Active()) cdsPesquisa.Locate("CODIGO", {Variant(codigo - 1)});
}

void TfrmProdutosLogic::Ativar1Click()
{
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return;
  if (m_mensagem.MostraMensagem(eMSG::CONF_OTHER, "Deseja realmente ATIVAR o produto?") != MsgSim) return;
  const int codigo = ChaveAtual().AsInteger();
  if (!m_s.VerificaPermissaoEspecial || !m_s.VerificaPermissaoEspecial(72)) return;
  if (!AtualizaAtivo(m_dm, 1, codigo, "PRODUTOS", "CODIGO")) return;
  try {
    if (m_s.ReplicaCadastroBancos) m_s.ReplicaCadastroBancos(0, codigo);
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::MSG_WAR, msgprodutos::Sincronizar, e.what());
  }
  Pesquisa(TextoPesquisa(), VarColuna, VarColunaOrdem, false);
}

void TfrmProdutosLogic::AdicionaListaPreco(int id, const std::string& descricao)
{
  if (cdsLISTAPRECO.Locate("ID", {Variant(id)})) return;
  TEscreveListaPreco escreve(cdsLISTAPRECO);
  cdsLISTAPRECO.Append();
  cdsLISTAPRECO.FieldByName("ID").AsInteger(id);
  cdsLISTAPRECO.FieldByName("DESCRICAO").AsString(descricao);
  cdsLISTAPRECO.FieldByName("IDPRODUTO").AsInteger(IDProduto);
  cdsLISTAPRECO.FieldByName("PRODUTO").AsString(cdsCad.Active() ? cdsCad.FieldByName("DESCRICAO").AsString() : "");
  cdsLISTAPRECO.FieldByName("VALOR").AsCurrency(Currency(0));
  cdsLISTAPRECO.FieldByName("PERCENTUAL").AsCurrency(Currency(0));
  cdsLISTAPRECO.Post();
}

void TfrmProdutosLogic::RemoveListaPreco()
{
  if (!cdsLISTAPRECO.Active() || cdsLISTAPRECO.IsEmpty()) return;
  if (IDProduto > 0) DelProdListaPreco.push_back({cdsLISTAPRECO.FieldByName("ID").AsInteger(), IDProduto});
  cdsLISTAPRECO.Delete();
}

void TfrmProdutosLogic::AbreListaPreco(int codigo)
{
  DelProdListaPreco.clear();
  db::ClientDataSet r;
  // The item's product description comes from the product itself (the items keep none).
  Consulta(r, "SELECT L.ID, L.DESCRICAO, LI.IDPRODUTO, P.DESCRICAO AS PRODUTO, LI.VALOR, LI.PERCENTUAL FROM LISTAPRECO L "
              "INNER JOIN LISTAPRECOITENS LI ON (L.ID = LI.IDLISTAPRECO) INNER JOIN PRODUTOS P ON (P.CODIGO = "
              "LI.IDPRODUTO) WHERE L.ATIVO = 1 AND LI.IDPRODUTO = :IDPRODUTO ORDER BY L.ID",
           {Variant(codigo)});
  std::vector<db::TFieldDef> defs = r.FieldDefs();
  cdsLISTAPRECO.CreateDataSet(defs);
  for (r.First(); !r.Eof(); r.Next()) {
    cdsLISTAPRECO.Append();
    for (const db::TFieldDef& d : defs) cdsLISTAPRECO.FieldByName(d.Name).SetValue(r.FieldByName(d.Name).Value());
    cdsLISTAPRECO.Post();
  }
  cdsLISTAPRECO.MergeChangeLog();
  cdsLISTAPRECO.First();
  TravaListaPreco(cdsLISTAPRECO, true);
}

void TfrmProdutosLogic::AbreFilhos(int codigo)
{
  TdmCadastros& m = *m_cadastros;
  for (TCadeiaCadastro* c : {&m.Similar, &m.Formula, &m.Grade, &m.Lote, &m.CodigosProduto}) c->Abre(Variant(codigo));
  m.AbrePacote(codigo);
  m.AbreIBSCBS(codigo, m_empresa);
}
