#include "core/startup/uSincronizacaoWeb.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uFDConnectionMorv.h"

#include "platform/crypto/Digest.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <utility>

namespace {

enum class TTipoMembro { Texto, Decimal, DataHora };

struct TMembro {
  const char* nome;
  TTipoMembro tipo;
};

constexpr TTipoMembro T = TTipoMembro::Texto;
constexpr TTipoMembro D = TTipoMembro::Decimal;

// The members of a branch product, in the order they are read.
constexpr std::array<TMembro, 75> kMembros{{
    {"descricao", T},         {"unidade", T},           {"customedio", D},        {"custovenda", D},
    {"preco", D},             {"ncm", T},               {"tributacao", T},        {"codigobarras", T},
    {"tipoproduto", T},       {"lubrificante", T},      {"codigoanp", T},         {"codigogerencial", T},
    {"empresa", T},           {"grupo", T},             {"subgrupo", T},          {"marca", T},
    {"unsaida", T},           {"fatorconversao", D},    {"precoprazo", D},        {"precoatacado", D},
    {"margemlucro", D},       {"produtosecundario", T}, {"fatorsecundario", D},   {"tipagem", T},
    {"comissao", D},          {"tributacaosuperior", T}, {"isentoipi", T},        {"peso", D},
    {"item", T},              {"estoquef", D},          {"estoqueg", D},          {"g_pontocompra", D},
    {"g_minimo", D},          {"g_maximo", D},          {"locacao", T},           {"descricaoalongada", T},
    {"aplicacao", T},         {"margem1pp", D},         {"margem2pp", D},         {"margem1pa", D},
    {"margem2pa", D},         {"margemlucro2", D},      {"ativo", T},             {"grade_pai", T},
    {"grade_filho", T},       {"d_cor", T},             {"d_tamanho", T},         {"d_largura", T},
    {"d_altura", T},          {"d_profundidade", T},    {"d_capacidade", T},      {"md5", T},
    {"enquadramentoipi", T},  {"controlelote", T},      {"pacote", T},            {"data_atualizacao", TTipoMembro::DataHora},
    {"iat", T},               {"ippt", T},              {"stecf", T},             {"cest", T},
    {"descontomaximo", D},    {"codigobalanca", T},     {"permitemudarvalor", T}, {"idgrupoimpressao", T},
    {"temobscomanda", T},     {"usaprecobalanca", T},   {"validadebalanca", T},   {"codigoservico", T},
    {"produtocompermissao", T}, {"sincronizado", T},    {"estoquesecundario", T}, {"untributada", T},
    {"fatoruntributada", D},  {"precopacote", D},       {"quantidadepacote", D},
}};

// The groups and the tables of their marks.
const std::pair<const char*, const char*> kGrupos[] = {
    {"PRODUTOS", "PRODUTOS"}, {"PESSOAS", "PESSOAS"},     {"DUPLICATAS", "DUPLICATAS"}, {"MOVIMENTOS", "MOVIMENTO"},
    {"DOCUMENTOS", "NF"},     {"OPERACOES", "OPERACOES"}, {"CAIXA", "CAIXA"},           {"PLANOVENDA", "PLANOVENDA"},
    {"DELIVERY", "DELIVERY"}};

int InteiroJSON(const nlohmann::json& objeto, const char* membro)
{
  const std::string texto = TrataTextoJSON(objeto.at(membro).dump(), false);
  return StrToInt(texto);
}

// A GET whose failure is not reported: the body is read whatever the status; a request that got no
// reply gives an empty one.
std::string Pede(net::THttpClient& cliente, const std::string& url, const net::THeaders& cabecalhos)
{
  try {
    net::THttpRequest r;
    r.Url = url;
    r.Headers = cabecalhos;
    r.ValidateReturnCode = false;
    return cliente.Send(r).Body;
  } catch (const std::exception&) {
    return {};
  }
}

} // namespace

std::string TrataTextoJSON(std::string texto, bool decimal)
{
  std::string r;
  for (char c : texto)
    if (c != '"') r += decimal && c == '.' ? ',' : c;
  return r;
}

TDateTime ConverteDataHoraJSON(std::string texto)
{
  texto = TrataTextoJSON(std::move(texto), false);
  auto parte = [&](size_t de, size_t n) {
    const std::string p = de - 1 < texto.size() ? texto.substr(de - 1, n) : std::string();
    return StrToInt(p);
  };
  return EncodeDateTime(parte(1, 4), parte(6, 2), parte(9, 2), parte(12, 2), parte(15, 2), parte(18, 2), 0);
}

bool VerificaConexaoURL(const std::string& url, int modo, const std::string& paginaLogin,
                        const net::THttpOptions& opcoes)
{
  try {
    std::string endereco = modo == 1 ? paginaLogin : url;
    if (endereco.empty()) return false;
    if (modo != 1 && LowerCase(endereco).find("http://") == std::string::npos) endereco = "http://" + endereco;
    net::THttpClient cliente(opcoes);
    net::THttpRequest r;
    r.Url = endereco;
    r.ValidateReturnCode = false;
    r.Headers = {{"User-Agent", "InetURL:/1.0"}, {"Cache-Control", "no-cache"}, {"Pragma", "no-cache"}};
    const int status = cliente.Send(r).StatusCode;
    return status == 200 || status == 302;
  } catch (...) {
    return false;
  }
}

bool ZeraSincronizado(TdmConnection& dm, const std::string& grupo)
{
  try {
    const char* tabela = nullptr;
    for (const auto& [g, t] : kGrupos)
      if (grupo == g) tabela = t;
    if (!tabela) return false;
    TFDConnectionMorv conexao(dm);
    const std::string t = NomeTabelaBanco(conexao.FDConnection(), nullptr, tabela);
    if (t.empty()) return false;
    db::Query q(conexao.FDConnection());
    q.SQL("UPDATE " + IdentificadorSQL(t) + " SET SINCRONIZADO = 0");
    q.ExecSQL();
    return true;
  } catch (...) {
    return false;
  }
}

void IniciaSincronizacaoWeb(TdmConnection& dm, TMensagem& msg, ISincronizacaoWebThread& thread, const std::string& grupo)
{
  const TMsgRespostas r = msg.Mostra(eMSG::MSG_INPUT_INT,
                                     "Digite a Opção :\r\n0 = Todos os " + grupo + "\r\n1 = " + grupo + " não sincronizados",
                                     "Sincronização de " + grupo);
  const int opcao = r.MsgResultado == MsgFechar ? -1 : r.MsgInteiro;
  if (opcao != 0 && opcao != 1) return;
  if (opcao == 0) ZeraSincronizado(dm, grupo);
  thread.getDelivery = grupo == "DELIVERY";
  thread.sincPessoas = grupo == "PESSOAS";
  thread.sincProdutos = grupo == "PRODUTOS";
  thread.sincDuplicatas = grupo == "DUPLICATAS";
  thread.sincMovimentos = grupo == "MOVIMENTOS";
  thread.sincDocumentos = grupo == "DOCUMENTOS";
  thread.sincOperacoes = grupo == "OPERACOES";
  thread.sincCaixaMovimento = grupo == "CAIXA";
  thread.sincPlanoVenda = grupo == "PLANOVENDA";
  thread.Start();
}

void BaixaProdutosFiliais(TdmConnection& dm, db::ClientDataSet& destino, IMensagem& msg, const net::THttpOptions& opcoes)
{
  std::string url, login, senha;
  {
    TFDConnectionMorv conexao(dm);
    db::Query q(conexao.FDConnection());
    q.SQL("SELECT CW.URL_BASE, "
          "(SELECT FIRST 1 F.LOGIN FROM FILIAIS F WHERE F.IDEMPRESA = CW.IDEMPRESA ORDER BY F.ID) AS LOGIN, "
          "(SELECT FIRST 1 F.SENHA FROM FILIAIS F WHERE F.IDEMPRESA = CW.IDEMPRESA ORDER BY F.ID) AS SENHA "
          "FROM CONFIG_WEB CW WHERE CW.IDEMPRESA = :IDEMPRESA");
    q.ParamByName("IDEMPRESA").AsInteger(dm.BancoAtual.IDEmpresa);
    q.Open();
    if (q.Eof()) return;
    url = q.FieldByName("URL_BASE").AsString();
    login = q.FieldByName("LOGIN").AsString();
    senha = q.FieldByName("SENHA").AsString();
  }
  if (login.empty()) return;

  try {
    senha = dm.Secret().Reveal(senha);
    net::THttpClient cliente(opcoes);
    const net::THeaders cabecalhos{{"Authorization", "Basic " + crypto::Base64Encode(login + ":" + senha)}};
    const nlohmann::json lista = nlohmann::json::parse(Pede(cliente, url + "get_products_api", cabecalhos));
    const int paginas = InteiroJSON(lista, "total_page");
    const int produtos = InteiroJSON(lista, "total_products");
    if (produtos > 0) {
      for (int pagina = 1; pagina <= paginas; ++pagina) {
        const nlohmann::json resposta =
            nlohmann::json::parse(Pede(cliente, url + "get_products_api?page=" + std::to_string(pagina), cabecalhos));
        for (const nlohmann::json& elemento : resposta.at("products")) {
          const nlohmann::json& item = elemento.at("item");
          destino.Append();
          for (const TMembro& m : kMembros) {
            const std::string texto = item.at(m.nome).dump();
            db::TClientField& campo = destino.FieldByName(m.nome);
            if (texto == "null")
              campo.Clear();
            else if (m.tipo == TTipoMembro::DataHora)
              campo.AsDateTime(ConverteDataHoraJSON(TrataTextoJSON(texto, false)));
            else
              campo.AsString(TrataTextoJSON(texto, m.tipo == TTipoMembro::Decimal));
          }
          destino.Post();
        }
      }
    }
  } catch (const std::exception& e) {
    if (destino.State() != db::TDataSetState::dsBrowse) destino.Cancel();
    msg.MostraMensagem(eMSG::MSG_ERR, e.what());
  }
  if (!destino.IsEmpty()) destino.First();
}
