#include "core/documents/uRetornaCadastros.h"

#include "core/documents/uPadroesEmpresa.h"

#include "platform/db/Query.h"
#include "platform/rtl/SysUtils.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using TValoresSql = std::vector<std::pair<const char*, Variant>>;

// Runs `sql` with `parametros` on the working connection and hands its first row to `le`; false
// when there is none.
bool LeLinha(TdmConnection& dm, const std::string& sql, const TValoresSql& parametros,
             const std::function<void(const db::Query&)>& le)
{
  return dm.Executa([&] {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome).Value(valor);
    q.Open();
    if (q.Eof()) return false;
    le(q);
    return true;
  });
}

std::string Texto(const db::Query& q, const char* campo) { return q.FieldByName(campo).AsString(); }
int Inteiro(const db::Query& q, const char* campo) { return q.FieldByName(campo).AsInteger(); }

// The description of row `id` of a register keyed by ID.
void Descricao(TdmConnection& dm, const std::string& tabela, int id, TMetDiversos& r)
{
  if (!LeLinha(dm, "SELECT DESCRICAO FROM " + tabela + " WHERE ID = :ID", {{"ID", Variant(id)}},
               [&](const db::Query& q) { r.Descricao = Texto(q, "DESCRICAO"); }))
    r.Descricao.clear();
}

// A register looked up by its ID when `id` > 0, else by its code column.
void PorIdOuCodigo(TdmConnection& dm, const std::string& select, const char* colunaCodigo, int id,
                   const std::string& codigo, TMetDiversos& r)
{
  const bool porId = id > 0;
  const std::string sql = select + (porId ? " WHERE ID = :CHAVE" : std::string(" WHERE ") + colunaCodigo + " = :CHAVE");
  if (!LeLinha(dm, sql, {{"CHAVE", porId ? Variant(id) : Variant(codigo)}}, [&](const db::Query& q) {
        r.ID = Inteiro(q, "ID");
        r.Codigo = Texto(q, "CODIGO");
        r.Descricao = Texto(q, "DESCRICAO");
      })) {
    r.ID = 0;
    r.Codigo.clear();
    r.Descricao.clear();
  }
}

void Pessoa(TdmConnection& dm, int id, bool vendedor, TMetPessoas& r)
{
  const std::string sql = std::string(
                              "SELECT P.NOME FROM PESSOAS P INNER JOIN CIDADE C ON C.CODIGO = P.CIDADE "
                              "WHERE P.CODIGO = :ID") +
                          (vendedor ? " AND P.VENDEDOR = 1" : "");
  if (!LeLinha(dm, sql, {{"ID", Variant(id)}}, [&](const db::Query& q) { r.Nome = Texto(q, "NOME"); })) r.Nome.clear();
}

}  // namespace

void RetornaTributacao(TdmConnection& dm, int id, TMetTributacao& r)
{
  if (!LeLinha(dm, "SELECT DESCRICAO FROM TRIBUTACAO WHERE CODIGO = :ID", {{"ID", Variant(id)}},
               [&](const db::Query& q) { r.Descricao = Texto(q, "DESCRICAO"); }))
    r.Descricao.clear();
}

void RetornaNCMVigente(TdmConnection& dm, const std::string& ncm, TMetDiversos& r)
{
  if (!LeLinha(dm,
               "SELECT FIRST 1 CODIGO, DESCRICAO FROM NCM WHERE NCM = :NCM "
               "AND (VIGENCIAF IS NULL OR VIGENCIAF >= CURRENT_DATE) ORDER BY CODIGO",
               {{"NCM", Variant(ncm)}}, [&](const db::Query& q) {
                 r.ID = Inteiro(q, "CODIGO");
                 r.Descricao = Texto(q, "DESCRICAO");
               })) {
    r.ID = 0;
    r.Descricao.clear();
  }
}

void RetornaModelo(TdmConnection& dm, const std::string& codigo, TMetDiversos& r)
{
  if (!LeLinha(dm, "SELECT CODIGO, MODELO, DESCRICAO FROM MODELO WHERE CODIGO = :CODIGO", {{"CODIGO", Variant(codigo)}},
               [&](const db::Query& q) {
                 r.ID = Inteiro(q, "CODIGO");
                 r.Codigo = Texto(q, "MODELO");
                 r.Descricao = Texto(q, "DESCRICAO");
               })) {
    r.ID = 0;
    r.Codigo = "02";
    r.Descricao.clear();
  }
}

void RetornaCClassTrib(TdmConnection& dm, int id, const std::string& codigo, TMetDiversos& r)
{
  PorIdOuCodigo(dm, "SELECT ID, CCLASS_COD AS CODIGO, CCLASS_DESC AS DESCRICAO FROM CCLASS_TRIB", "CCLASS_COD", id,
                codigo, r);
}

void RetornaTipoDFe(TdmConnection& dm, int id, const std::string& codigo, TMetDiversos& r)
{
  PorIdOuCodigo(dm, "SELECT ID, CODIGO, DESCRICAO FROM TIPO_DFE", "CODIGO", id, codigo, r);
}

void RetornaUnidade(TdmConnection& dm, const std::string& codigo, TMetDiversos& r)
{
  if (!LeLinha(dm, "SELECT DESCRICAO FROM UNIDADES WHERE CODIGO = :CODIGO", {{"CODIGO", Variant(codigo)}},
               [&](const db::Query& q) { r.Descricao = Texto(q, "DESCRICAO"); }))
    r.Descricao.clear();
}

void RetornaNCM(TdmConnection& dm, const std::string& texto, TMetNCM& r)
{
  // POSITION, not LIKE: a "%" or "_" typed is a character to find, not a pattern.
  if (!LeLinha(dm, "SELECT FIRST 1 NCM, DESCRICAO FROM NCM WHERE POSITION(:TEXTO IN NCM) > 0 ORDER BY CODIGO",
               {{"TEXTO", Variant(texto)}}, [&](const db::Query& q) {
                 r.Codigo = Texto(q, "NCM");
                 r.Descricao = Texto(q, "DESCRICAO");
               })) {
    r.Codigo.clear();
    r.Descricao.clear();
  }
}

void RetornaRota(TdmConnection& dm, int id, TvarROTAS& r)
{
  r.ID = -1;
  r.DESCRICAO.clear();
  r.FRETE = Currency();
  const std::string sql = id > 0 ? "SELECT ID, DESCRICAO, FRETE FROM ROTAS WHERE ID = :ID"
                                 : "SELECT FIRST 1 ID, DESCRICAO, FRETE FROM ROTAS WHERE ID > 0 ORDER BY ID";
  LeLinha(dm, sql, id > 0 ? TValoresSql{{"ID", Variant(id)}} : TValoresSql{}, [&](const db::Query& q) {
    r.ID = Inteiro(q, "ID");
    r.DESCRICAO = Texto(q, "DESCRICAO");
    r.FRETE = q.FieldByName("FRETE").AsCurrency();
  });
}

void RetornaGrupo(TdmConnection& dm, int id, TMetDiversos& r) { Descricao(dm, "GRUPO", id, r); }
void RetornaSubGrupo(TdmConnection& dm, int id, TMetDiversos& r) { Descricao(dm, "\"SUB-GRUPO\"", id, r); }
void RetornaMarca(TdmConnection& dm, int id, TMetDiversos& r) { Descricao(dm, "MARCA", id, r); }
void RetornaEspecie(TdmConnection& dm, int id, TMetDiversos& r) { Descricao(dm, "ESPECIE", id, r); }

void RetornaRaca(TdmConnection& dm, int id, TMetDiversos& r)
{
  if (!LeLinha(dm, "SELECT DESCRICAO, PELOS, IDESPECIE FROM RACA WHERE ID = :ID", {{"ID", Variant(id)}},
               [&](const db::Query& q) {
                 r.ID = id;
                 r.Descricao = Texto(q, "DESCRICAO");
                 r.OutroBoolean = Inteiro(q, "PELOS") == 1;
                 r.OutroInteger = Inteiro(q, "IDESPECIE");
               })) {
    r.ID = -1;
    r.Descricao.clear();
    r.OutroBoolean = false;
    r.OutroInteger = -1;
  }
}

void RetornaAnimal(TdmConnection& dm, int id, TMetDiversos& r)
{
  if (!LeLinha(dm, "SELECT NOME, PESO, IDPESSOAS FROM ANIMAIS WHERE ID = :ID", {{"ID", Variant(id)}},
               [&](const db::Query& q) {
                 r.ID = id;
                 r.Descricao = Texto(q, "NOME");
                 r.OutroCurrency = q.FieldByName("PESO").AsCurrency();
                 r.OutroInteger = Inteiro(q, "IDPESSOAS");
               })) {
    r.ID = -1;
    r.Descricao.clear();
    r.OutroCurrency = Currency();
    r.OutroInteger = 0;
  }
}

void RetornaExame(TdmConnection& dm, int id, TMetDiversos& r)
{
  if (!LeLinha(dm, "SELECT DESCRICAO FROM PRODUTOS WHERE CODIGO = :ID AND EXAME = 1", {{"ID", Variant(id)}},
               [&](const db::Query& q) {
                 r.ID = id;
                 r.Descricao = Texto(q, "DESCRICAO");
               })) {
    r.ID = -1;
    r.Descricao.clear();
  }
}

void RetornaProdutoVacina(TdmConnection& dm, int id, TMetDiversos& r)
{
  if (!LeLinha(dm, "SELECT DESCRICAO, IDVACINA FROM PRODUTOS WHERE CODIGO = :ID", {{"ID", Variant(id)}},
               [&](const db::Query& q) {
                 r.ID = id;
                 r.Descricao = Texto(q, "DESCRICAO");
                 const int vacina = Inteiro(q, "IDVACINA");
                 r.OutroInteger = vacina > 0 ? vacina : -1;
               })) {
    r.ID = -1;
    r.Descricao.clear();
    r.OutroInteger = -1;
  }
}

void RetornaVacina(TdmConnection& dm, int id, TMetDiversos& r)
{
  if (!LeLinha(dm, "SELECT ID, DESCRICAO FROM VACINAS WHERE ID = :ID AND ATIVO = 1", {{"ID", Variant(id)}},
               [&](const db::Query& q) {
                 r.ID = Inteiro(q, "ID");
                 r.Descricao = Texto(q, "DESCRICAO");
               })) {
    r.ID = -1;
    r.Descricao.clear();
  }
}

void RetornaDCB(TdmConnection& dm, int id, TMetDCB& r)
{
  if (!LeLinha(dm, "SELECT NUMDCB, DESCRICAODCB FROM TAB_DCB WHERE ID = :ID", {{"ID", Variant(id)}},
               [&](const db::Query& q) {
                 r.ID = id;
                 r.Code = Texto(q, "NUMDCB");
                 r.Nome = Texto(q, "DESCRICAODCB");
               })) {
    r.ID = -1;
    r.Code.clear();
    r.Nome.clear();
  }
}

void RetornaPessoa(TdmConnection& dm, int id, TMetPessoas& r) { Pessoa(dm, id, false, r); }
void RetornaVendedor(TdmConnection& dm, int id, TMetPessoas& r) { Pessoa(dm, id, true, r); }

void RetornaProduto(TdmConnection& dm, int id, TMetProdutos& r)
{
  if (!LeLinha(dm, "SELECT CODIGOGERENCIAL, DESCRICAO FROM PRODUTOS WHERE CODIGO = :ID", {{"ID", Variant(id)}},
               [&](const db::Query& q) {
                 r.CodigoGerencial = Texto(q, "CODIGOGERENCIAL");
                 r.Descricao = Texto(q, "DESCRICAO");
               })) {
    r.CodigoGerencial.clear();
    r.Descricao.clear();
  }
}

bool VerificaLoteProduto(TdmConnection& dm, TDMConfig& config, int produto) noexcept
{
  try {
    bool encontrado = false, controlado = false, controlaLote = false, semLote = true;
    LeLinha(dm,
            "SELECT SUM(PC.ESTOQUE) AS ESTOQUE, P.DRUG_CONTROLADO, P.CONTROLELOTE FROM PRODUTOS P "
            "LEFT JOIN PRODUTO_CONTROLE PC ON PC.IDPRODUTO = P.CODIGO WHERE P.CODIGO = :PRODUTO "
            "GROUP BY P.DRUG_CONTROLADO, P.CONTROLELOTE",
            {{"PRODUTO", Variant(produto)}}, [&](const db::Query& q) {
              encontrado = true;
              controlado = Inteiro(q, "DRUG_CONTROLADO") == 1;
              controlaLote = Inteiro(q, "CONTROLELOTE") == 1;
              semLote = q.FieldByName("ESTOQUE").IsNull() || !(q.FieldByName("ESTOQUE").AsCurrency() > Currency());
            });
    if (!encontrado) return false;
    if (controlado && semLote) return false;
    if (ConfigInteiro(&config.fdqConfig, "NF_OBRIGALOTE") == 1 && controlaLote && semLote) return false;
    return true;
  } catch (const std::exception& e) {
    dm.Mensagem().MostraMensagem(eMSG::ERR_OTHER, e.what());
    return false;
  }
}

void RetornaPrecoLista(TdmConnection& dm, TDMConfig& config, int cliente, int produto, TPrecoLista& preco,
                       const TEscolhaListaPreco& escolha) noexcept
{
  auto zera = [&] { preco = TPrecoLista(); };
  zera();
  try {
    dm.Var_ListaIDProduto = IntToStr(produto);
    dm.Var_ListaIDLista = -1;
    db::ClientDataSet listas;
    dm.Executa([&] {
      dm.AbreConexao();
      db::Query q(dm.FDConnection1, &dm.FDTransaction1);
      const std::string colunas =
          "L.ID, L.DESCRICAO, LI.VALOR, LI.PERCENTUAL, P.QUANTIDADEPACOTE, P.PRECOPRAZO, P.PRECOATACADO "
          "FROM LISTAPRECO L INNER JOIN LISTAPRECOITENS LI ON LI.IDLISTAPRECO = L.ID "
          "INNER JOIN PRODUTOS P ON P.CODIGO = LI.IDPRODUTO ";
      if (ConfigInteiro(&config.fdqConfig, "PROD_LISTADEPRECOATIVA") == 1) {
        q.SQL("SELECT " + colunas +
              "WHERE LI.IDPRODUTO = :PRODUTO AND L.DATA >= CURRENT_TIMESTAMP AND L.ATIVO = :ATIVO ORDER BY L.ID");
        q.ParamByName("ATIVO").AsInteger(1);
      } else {
        q.SQL("SELECT FIRST 1 " + colunas +
              "INNER JOIN PESSOAS PS ON PS.IDLISTAPRECO = L.ID WHERE LI.IDPRODUTO = :PRODUTO "
              "AND L.DATA >= CURRENT_TIMESTAMP AND PS.CODIGO = :CLIENTE AND L.ATIVO = 1 ORDER BY L.ID");
        q.ParamByName("CLIENTE").AsInteger(cliente);
      }
      q.ParamByName("PRODUTO").AsInteger(produto);
      listas.Open(q);
    });
    if (!listas.IsEmpty()) {
      listas.First();
      dm.Var_ListaIDLista = listas.FieldByName("ID").AsInteger();
      if (ConfigInteiro(&config.fdqConfig, "PROD_EXIBELISTADELISTAS") == 1 && escolha.Escolhe) {
        if (std::optional<int> escolhida = escolha.Escolhe->EscolheListaPreco(listas, escolha.Retorno))
          dm.Var_ListaIDLista = *escolhida;
      }
    }
    if (dm.Var_ListaIDLista < 0) return;
    if (listas.Locate("ID", {Variant(dm.Var_ListaIDLista)})) {
      const Currency valor = listas.FieldByName("VALOR").AsCurrency();
      const Currency percentual = listas.FieldByName("PERCENTUAL").AsCurrency();
      if (valor > Currency()) preco.Valor = valor;
      if (percentual > Currency()) {
        preco.Valor = Currency();
        preco.Percentual = percentual;
      }
    }
  } catch (const std::exception& e) {
    zera();
    dm.Mensagem().GravaLog("RetornaPrecoLista", "Preço da lista não lido", e.what());
  } catch (...) {
    zera();
  }
}
