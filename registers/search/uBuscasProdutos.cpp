// The search kinds that list products and services, their classifications, price lists, saved label
// sets, price and stock adjustments and the veterinary registers: caption, statement, columns and the
// effect of each return kind.

#include "registers/search/uBuscasKinds.h"

#include "core/routines/uConversoes.h"
#include "core/documents/uPadroesEmpresa.h"

#include "platform/rtl/SysUtils.h"

namespace {

using namespace buscas;
using R = TTipoRetorno;

TConsultaBusca Simples(std::string sql, std::string param)
{
  return {std::move(sql), {{"PARAM", std::move(param)}}};
}

// A classification register (brand, group, sub-group, unit, print group) searched by description.
TDefinicaoBusca::TTipoConsulta Classificacao(std::string tabela)
{
  return [tabela = std::move(tabela)](const TContextoBusca& c) {
    return Simples("SELECT * FROM " + tabela + " M WHERE M.DESCRICAO LIKE :PARAM ORDER BY 1", Contem(c.Texto));
  };
}

// What the brand, group and sub-group searches write, by return kind; `qual` picks the edits of each.
struct TEditsClassificacao {
  const char* Etiqueta;        // the label printing's variable
  const char* Consulta[2];     // the product register's search panel
  const char* Cadastro[2];     // the product register's record
  const char* Relatorio[2];    // the products-per-classification report
};

std::map<TTipoRetorno, TDefinicaoBusca::TEfeito> EfeitosClassificacao(const TEditsClassificacao& e)
{
  return {{R::trAjustePreco, Efeito("frmAjustePrecos", {Campo("varIDProduto", "ID")})},
          {R::trEtiqueta, Efeito("frmEtiqueta", {Campo(e.Etiqueta, "ID")})},
          {R::trConsultaProduto, Efeito("frmProdutos", {Texto(e.Consulta[0], "ID"), Texto(e.Consulta[1], "DESCRICAO")})},
          {R::trCadastraProduto, Efeito("frmProdutos", {Texto(e.Cadastro[0], "ID"), Texto(e.Cadastro[1], "DESCRICAO")})},
          {R::trRelAcumuladoresProd, Efeito("frmRelAcumuladoresProd", {Texto(e.Relatorio[0], "ID"),
                                                                       Texto(e.Relatorio[1], "DESCRICAO"),
                                                                       Foco(e.Relatorio[0])})}};
}

TDefinicaoBusca DefClassificacao(std::string caption, std::string tabela,
                                 std::map<TTipoRetorno, TDefinicaoBusca::TEfeito> efeitos)
{
  return {std::move(caption), Classificacao(std::move(tabela)), {{.Campo = "DESCRICAO", .Largura = 300}}, false,
          std::move(efeitos)};
}

// A product's code and description into two edits of the product register, then the focus.
TDefinicaoBusca::TEfeito ProdutoEm(const char* codigo, const char* descricao, const char* foco)
{
  return Efeito("frmProdutos", {Texto(codigo, "CODIGO"), Texto(descricao, "DESCRICAO"), Foco(foco)});
}

// A package item: the product with its price as unit and total, quantity 1.
TDefinicaoBusca::TEfeito Pacote()
{
  return {"frmProdutos", [](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
            const Variant preco = Valor(l, "PRECO");
            const std::string valor = FormatCurr("#,##0.00", preco.IsNull() ? Currency() : preco.AsCurrency());
            Aplica(l, {Texto("edCodigoPacote", "CODIGO"), Texto("edDescricaoPacote", "DESCRICAO"),
                       Constante("edUnitarioPacote", valor), Constante("edTotalPacote", valor),
                       Constante("edQuantidadePacote", "1,00"), Foco("edQuantidadePacote")},
                   e);
          }};
}

const std::vector<TColunaBusca> kDescricao = {{.Campo = "DESCRICAO", .Largura = 300}};

} // namespace

void RegistraBuscasProdutos()
{
  using T = TTipoBusca;

  RegistraBusca(T::tProdutos, {
      "Consulta de Produtos",
      [](const TContextoBusca& c) {
        return TConsultaBusca{
            "SELECT P.CODIGO, P.CODIGOGERENCIAL, P.DESCRICAO, P.UNIDADE, P.PRECO, P.ESTOQUETOTAL AS ESTOQUE, "
            "P.PRECOPRAZO, P.PRECOATACADO, P.CODIGOBARRAS, N.NCM AS CODIGONCM "
            "FROM BUSCA_PRODUTOS(:PARAM,:PARAM_TIPO, :PARAM_ATIVO, :PARAM_EMPRESA, :PARAM_IDLOCALESTOQUE, :DATAI, "
            ":DATAF, 1)P INNER JOIN NCM N ON P.NCM = N.CODIGO",
            {{"PARAM", c.Texto},
             {"PARAM_TIPO", "P"},
             {"PARAM_ATIVO", 1},
             {"PARAM_EMPRESA", c.Empresa},
             {"PARAM_IDLOCALESTOQUE", c.LocalEstoque},
             {"DATAI", c.DataI},
             {"DATAF", c.DataF}}};
      },
      {{.Campo = "CODIGOGERENCIAL", .Largura = 100},
       {.Campo = "DESCRICAO", .Largura = 300},
       {.Campo = "PRECO", .Formato = "#,###0.000"},
       {.Campo = "ESTOQUE", .Formato = "#,###0.000", .Vermelho = true},
       {.Campo = "PRECOPRAZO", .Formato = "#,###0.000"},
       {.Campo = "PRECOATACADO", .Formato = "#,###0.000"}},
      false,
      {{R::trSimilar, ProdutoEm("dbedCodigoProduto", "dbedDescricaoProduto", "btnAddProduto")},
       {R::trGrade, ProdutoEm("dbedCodGrade", "dbedDescriGrade", "btnAddGrade")},
       {R::trPacote, Pacote()},
       {R::trSecundario, Efeito("frmProdutos", {Campo("cdsCadProdutosPRODUTOSECUNDARIO", "CODIGO"),
                                                Texto("edSecundario", "DESCRICAO"), Foco("dbedConversaoProd")})},
       {R::trFormula, Efeito("frmProdutos", {Texto("edFormulaProd", "CODIGO"), Texto("edFormulaDescri", "DESCRICAO"),
                                             Constante("edFormulaQuant", "1,00"), Foco("edFormulaQuant")})},
       {R::trConfigGeral, Efeito("frmConfigGeral", {Texto("edIDPODUTO_COUVERT", "CODIGO"),
                                                    Texto("edDescProdCouvert", "DESCRICAO")})},
       {R::trReservaProdutosItens, Efeito("frmReservaProdutos", {Texto("edCodItem", "CODIGO"),
                                                                 Texto("edDescItem", "DESCRICAO"), Foco("edCodItem")})}}});

  RegistraBusca(T::tServicos, {
      "Consulta de Serviços",
      [](const TContextoBusca& c) {
        return Simples("SELECT * FROM PRODUTOS P WHERE P.DESCRICAO LIKE :PARAM AND P.ITEM = 'S' AND P.ATIVO = 1",
                       ComecaCom(c.Texto));
      },
      kDescricao,
      false,
      {{R::trPacote, Pacote()}}});

  auto marca = EfeitosClassificacao({"IDLinha", {"edMarca", "edMarcaDescricao"}, {"edCadMarca", "edCadMarcaDescricao"},
                                     {"edCodMarca", "edMarca"}});
  marca[R::trAjustePrecoAcum_marca] =
      Efeito("frmAjustePrecoAcumuladores", {Texto("edCodigoMarca", "ID"), Texto("edMarca", "DESCRICAO")});
  RegistraBusca(T::tProdutoMarca, DefClassificacao("Consulta de Marca/Linha de produtos", "MARCA", std::move(marca)));

  auto grupo = EfeitosClassificacao({"IDGrupo", {"edGrupo", "edGrupoDescricao"}, {"edCadGrupo", "edCadGrupoDescricao"},
                                     {"edCodGrupo", "edGrupo"}});
  grupo[R::trAjustePrecoAcum_grupo] =
      Efeito("frmAjustePrecoAcumuladores", {Texto("edCodigoGrupo", "ID"), Texto("edGrupo", "DESCRICAO")});
  RegistraBusca(T::tProdutoGrupo, DefClassificacao("Consulta de Grupo de Produtos", "GRUPO", std::move(grupo)));

  auto subGrupo = EfeitosClassificacao({"IDSubGrupo", {"edSubGrupo", "edSubGrupoDescricao"},
                                        {"edCadSubGrupo", "edCadSubGrupoDescricao"}, {"edCodSubGrupo", "edSubGrupo"}});
  subGrupo[R::trAjustePrecoAcum_SubGrupo] =
      Efeito("frmAjustePrecoAcumuladores", {Texto("edCodigoSubGrupo", "ID"), Texto("edSubGrupo", "DESCRICAO")});
  subGrupo[R::trRelComissao] = Efeito("frmRelComissao", {Texto("edSubGrupo", "ID"), Texto("edNomeSubgrupo", "DESCRICAO")});
  subGrupo[R::trComissaoRepresentante] =
      Efeito("frmComissaoRepresentante", {Texto("edSubGrupo", "ID"), Texto("edNomeSubgrupo", "DESCRICAO"),
                                          {TTipoEscrita::Metodo, "CalculaComissão"}});
  // The table's name carries a hyphen: the statement quotes it.
  RegistraBusca(T::tProdutoSubGrupo,
                DefClassificacao("Consulta de Sub-grupo de Produtos", "\"SUB-GRUPO\"", std::move(subGrupo)));

  RegistraBusca(T::tUnidade,
                DefClassificacao("Consulta de Unidades", "UNIDADES",
                                 {{R::trUnSaidaCad, ProdutoEm("edCadUNSaida", "edCadUNSaidaDescricao", "edCadUNSaida")},
                                  {R::trUnEntradaCad, ProdutoEm("edCadUNEntrada", "edCadUNEntradaDescricao", "edCadUNEntrada")},
                                  {R::trUnTributadaCad,
                                   ProdutoEm("edCadUNTributada", "edCadUNTributadaDescri", "dbedConversao")}}));

  RegistraBusca(T::tProdutoGrupoImpressao,
                DefClassificacao("Consulta Grupos de Impressão", "GRUPOIMPRESSAO",
                                 {{R::trCadastraProduto, Efeito("frmProdutos", {Texto("edGrupoImpressao", "ID"),
                                                                                Texto("edDescricaoImpressao", "DESCRICAO")})}}));

  RegistraBusca(T::tNCM, {
      "Consulta de NCMs",
      [](const TContextoBusca& c) {
        // Only the codes still valid today.
        return Simples("SELECT M.NCM, M.DESCRICAO, M.* FROM NCM M WHERE ((UPPER(M.NCM) LIKE :PARAM) or "
                       "(UPPER(M.DESCRICAO) LIKE :PARAM)) AND ((NOT M.VIGENCIAF < CURRENT_DATE) OR "
                       "(M.VIGENCIAF IS NULL)) ORDER BY 1",
                       Contem(c.Texto));
      },
      {{.Campo = "NCM", .Largura = 100}, {.Campo = "DESCRICAO", .Largura = 400}},
      false,
      {{R::trCadastraProduto, Efeito("frmProdutos", {Texto("dbedNCM", "CODIGO"), Texto("edNCMDescri", "DESCRICAO"),
                                                     Texto("edNCM", "NCM"), Foco("edTributacao")})},
       {R::trProdutos, Efeito("frmProdutos", {Texto("edCodNCM", "NCM"), Texto("edDescNCM", "DESCRICAO")})}}});

  RegistraBusca(T::tTributacao, {
      "Consulta Tributação",
      [](const TContextoBusca& c) {
        return Simples("SELECT * FROM TRIBUTACAO T WHERE T.DESCRICAO LIKE :PARAM ORDER BY 3", ComecaCom(c.Texto));
      },
      kDescricao,
      false,
      {{R::trCadastraProduto, Efeito("frmProdutos", {Texto("edTributacao", "CODIGO"),
                                                     Texto("edTributacaoDescricao", "DESCRICAO"),
                                                     FocoSePossivel("cbTipoProduto")})},
       {R::trProdutos, Efeito("frmProdutos", {Texto("edBuscaCST", "CODIGO"), Texto("edBuscaCSTDescricao", "DESCRICAO")})}}});

  RegistraBusca(T::tEtiqueta, {
      "Consulta de etiquetas salvas",
      [](const TContextoBusca& c) {
        return Simples("SELECT * FROM ETIQUETAS M WHERE M.DESCRICAO LIKE :PARAM ORDER BY DATA DESC", Contem(c.Texto));
      },
      kDescricao,
      false,
      {{R::trEtiqueta, Efeito("frmEtiqueta", {Campo("IDEtiqueta", "ID")})}}});

  RegistraBusca(T::tAjusteEstoque, {
      "Consulta de Ajustes de Estoque",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT * FROM AJUSTE WHERE (AJUSTE.ID LIKE :PARAM1) ORDER BY AJUSTE.ID DESC",
                              {{"PARAM1", Contem(c.Texto)}}};
      },
      {},
      false,
      {{R::trAjustePreco, Efeito("frmAjustePrecos", {Campo("IDAjusteEstoque", "ID")})}}});

  RegistraBusca(T::tbAjustePreco, {
      "Consulta de Ajustes de Preços",
      [](const TContextoBusca&) {
        return TConsultaBusca{"SELECT P.ID, P.DATA, P.HORA, PP.NOME FROM PRECOS P "
                              "INNER JOIN PESSOAS PP ON (P.IDPESSOA = PP.CODIGO) ORDER BY P.DATA DESC",
                              {}};
      },
      {{.Campo = "NOME", .Largura = 300}},
      false,
      {{R::trEtiqueta, Efeito("frmEtiqueta", {Campo("IDAJUSTEPRECO", "ID")})}}});

  RegistraBusca(T::tbListaPreco, {
      "Selecione uma Lista de Preço de Produtos",
      [](const TContextoBusca& c) {
        // Choosing a list to print or to attach: the active lists.
        if (c.Retorno == R::trEtiqueta || c.Retorno == R::trProdutos)
          return TConsultaBusca{"SELECT L.ID, L.DESCRICAO FROM LISTAPRECO L WHERE L.ATIVO = 1 AND L.ID > 0", {}};
        // A sale screen asking which price applies: the cash and term prices above 0, then the lists
        // still valid today with a value or a percentage for the product.
        return TConsultaBusca{"SELECT -9999 AS ID, 'PRECO A VISTA' AS DESCRICAO, P.PRECO AS VALOR, 0 AS PERCENTUAL "
                              "FROM PRODUTOS P WHERE P.CODIGO = :PARAM AND P.PRECO > 0 "
                              "UNION ALL "
                              "SELECT 9998 AS ID, 'PRECO A PRAZO' AS DESCRICAO, P.PRECOPRAZO AS VALOR, 0 AS PERCENTUAL "
                              "FROM PRODUTOS P WHERE P.CODIGO = :PARAM AND P.PRECOPRAZO > 0 "
                              "UNION ALL "
                              "SELECT L.ID, L.DESCRICAO, LI.VALOR, LI.PERCENTUAL FROM LISTAPRECO L "
                              "INNER JOIN LISTAPRECOITENS LI ON L.ID = LI.IDLISTAPRECO "
                              "WHERE LI.IDPRODUTO = :PARAM AND L.ATIVO = 1 AND L.DATA >= CURRENT_DATE "
                              "AND ((LI.VALOR > 0) OR (LI.PERCENTUAL > 0))",
                              {{"PARAM", TextoParaInteiro(c.ListaIDProduto)}}};
      },
      {{.Campo = "DESCRICAO", .Largura = 300},
       {.Campo = "VALOR", .Formato = "#,###0.000"},
       {.Campo = "PERCENTUAL", .Formato = "#,##0.00"}},
      true,
      // Every return kind first leaves the chosen ID for the screen that asked (the form does it);
      // the product register also gets the list added to the product.
      {{R::trEtiqueta, Efeito("frmEtiqueta", {Campo("IDLISTAPRECO", "ID")})}, {R::trProdutos, {"frmProdutos", {}}}}});

  RegistraBusca(T::tDCB, {
      "Selecione um item do DCB",
      [](const TContextoBusca& c) {
        return Simples("SELECT * FROM TAB_DCB B WHERE B.DESCRICAODCB LIKE :PARAM", Contem(c.Texto));
      },
      {{.Campo = "DESCRICAODCB", .Largura = 400}},
      false,
      {{R::trCadastraProduto, {"frmProdutos", [](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
                                 Aplica(l, {Campo("cdsCadProdutosIDTABDCB", "ID")}, e);
                                 e.push_back({TTipoEscrita::Texto, "edDescricaoDCB",
                                              Valor(l, "NUMDCB").AsString() + " - " + Valor(l, "DESCRICAODCB").AsString()});
                                 Aplica(l, {FocoSePossivel("dbedApresentacaoMedicamento")}, e);
                               }}}}});

  RegistraBusca(T::tIBSCBS, {
      "Consulta de Classificações Fiscais",
      [](const TContextoBusca& c) {
        return Simples("SELECT  C.CST_COD, C.CST_DESCR, C.CCLASS_COD, C.CCLASS_DESC, C.TIPO_ALIQUOTA_COD, "
                       "C.TIPO_ALIQUOTA_DESC, C.DFES_RELACIONADOS, C.NUM_ANEXO FROM CCLASS_TRIB C "
                       "WHERE ((C.CCLASS_COD LIKE :PARAM) OR (C.CCLASS_DESC LIKE :PARAM)) "
                       "AND ((C.DFES_RELACIONADOS LIKE '%NFE%') OR (C.DFES_RELACIONADOS LIKE 'NFCE') OR "
                       "(C.DFES_RELACIONADOS LIKE '%NFSE%'))",
                       Contem(c.Texto));
      },
      {{.Campo = "CCLASS_DESC", .Largura = 400}},
      false,
      {{R::trCadastraProduto, Efeito("frmProdutos", {Texto("edIBSCBS", "CCLASS_COD"),
                                                     Texto("edIBSCBSDescricao", "CCLASS_DESC"), Foco("edTributacao")})}}});

  RegistraBusca(T::tbVacinas, {
      "Consulta de Vacinas",
      [](const TContextoBusca& c) {
        return Simples("SELECT * FROM VACINAS B WHERE B.DESCRICAO LIKE :PARAM", Contem(c.Texto));
      },
      kDescricao,
      false,
      {{R::trCadastraProduto, Efeito("frmProdutos", {Campo("cdsCadProdutosIDVACINA", "ID"),
                                                     Texto("dbedVacinaDescricao", "DESCRICAO")})},
       {R::trDAV, Efeito("frmDAV", {Texto("edVacinaCodigo", "ID"), Texto("edVacinaDescricao", "DESCRICAO")})},
       {R::trAnimais, Efeito("frmAnimais", {Texto("edVacinaCodigo", "ID"), Texto("edVacinaDescricao", "DESCRICAO")})}}});

  RegistraBusca(T::tbEspecies, {
      "Consulta de Espécies de Animais",
      [](const TContextoBusca& c) {
        return Simples("SELECT * FROM ESPECIE M WHERE M.DESCRICAO LIKE :PARAM ORDER BY DESCRICAO DESC", Contem(c.Texto));
      },
      kDescricao,
      false,
      {{R::trRacas, Efeito("frmRaca", {Campo("cdsCadRacasIDESPECIE", "ID"), Texto("dbedEspecieDescricao", "DESCRICAO"),
                                       Foco("dbcbPelos")})},
       {R::trAnimais, Efeito("frmAnimais", {Campo("cdsCadPetShopIDESPECIE", "ID"),
                                            Texto("dbedEspecieDescricao", "DESCRICAO"), Foco("dbedPeso")})}}});

  RegistraBusca(T::tbRacas, {
      "Consulta de Raças de Animais",
      [](const TContextoBusca& c) {
        return Simples("SELECT * FROM RACA P WHERE P.DESCRICAO LIKE :PARAM", ComecaCom(c.Texto));
      },
      kDescricao,
      false,
      {{R::trAnimais, Efeito("frmAnimais", {Campo("cdsCadPetShopIDRACA", "ID"), Texto("dbedRacaDescricao", "DESCRICAO"),
                                            FocoSePossivel("dbedPelagem"), FocoSePossivel("btnEspecie")})}}});

  RegistraBusca(T::tbAnimais, {
      "Consulta de Animais",
      [](const TContextoBusca& c) {
        TConsultaBusca q{"SELECT A.NOME, P.NOME AS PROPRIETARIO, A.IDPESSOAS, A.PESO,R.DESCRICAO AS RACA, "
                         "E.DESCRICAO AS ESPECIE, A.PELAGEM, A.SEXO, A.NASCIMENTO, A.OBS, A.VIVO, A.* FROM ANIMAIS A "
                         "INNER JOIN PESSOAS P ON A.IDPESSOAS = P.CODIGO INNER JOIN RACA R ON A.IDRACA = R.ID "
                         "INNER JOIN ESPECIE E ON A.IDESPECIE = E.ID WHERE A.NOME LIKE :PARAM",
                         {{"PARAM", Contem(c.Texto)}}};
        // Called from a screen with a customer: only that customer's animals.
        int n = 0;
        for (const std::string& codigo : c.Origem->CodigosDono) {
          const int dono = TextoParaInteiro(codigo);
          if (dono <= 0) continue;
          const std::string nome = "DONO" + std::to_string(++n);
          q.SQL += " AND A.IDPESSOAS = :" + nome;
          q.Parametros.emplace_back(nome, dono);
        }
        return q;
      },
      {{.Campo = "NOME", .Largura = 200}, {.Campo = "PROPRIETARIO", .Largura = 200}},
      false,
      {{R::trDAV, Efeito("frmDAV", {Texto("edPetCodigo", "ID"), Texto("edPetDescricao", "NOME"),
                                    Texto("dbedPessoa", "IDPESSOAS"), Texto("edPetPeso", "PESO")})},
       {R::trConsultaDAV, Efeito("frmConsultaDAV", {Texto("edAnimalCodigo", "ID"), Texto("edAnimalDescricao", "NOME")})},
       {R::trReceitas, {"frmReceitas", [](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
                          Aplica(l, {Campo("cdsCadastroIDANIMAL", "ID"), Texto("edPetDescricao", "NOME")}, e);
                          const Variant peso = Valor(l, "PESO");
                          e.push_back({TTipoEscrita::Campo, "cdsCadastroPESO", peso.IsNull() ? Currency() : peso.AsCurrency()});
                        }}}}});
}
