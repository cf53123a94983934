// The search kinds of the document, sale and service screens: documents to return, adjust or
// reference, observations, comandas and deliveries, products that open a comanda, groupings,
// reservations, hotel packages and document models. The choices that do more than hand values over
// (a return, a merge, a reservation's items) run through uBuscasAcoes.

#include "registers/search/uBuscasKinds.h"

namespace {

using namespace buscas;
using R = TTipoRetorno;
using O = TOrigemBusca;

std::string Txt(const db::ClientDataSet& l, const char* coluna)
{
  const Variant v = Valor(l, coluna);
  return v.IsNull() ? std::string() : v.AsString();
}

const TOrigemBusca& Origem(const TContextoBusca& c)
{
  static const TOrigemBusca vazia;
  return c.Origem ? *c.Origem : vazia;
}

constexpr const char* kColunasNF = "NF.CODIGO, NF.DOCUMENTO, NF.DATAENTRADA, NF.NOMEPESSOA, NF.VALORPRODUTO, NF.VALORTOTAL";

// The documents offered to each screen; a typed number is compared whole, a name or key by part.
TConsultaBusca ConsultaDocumentos(const TContextoBusca& c)
{
  const bool texto = !c.Texto.empty();
  TConsultaBusca q;
  auto porTexto = [&](const char* numero, const char* nome) {
    q.Parametros.push_back({"NUMERO", c.Texto});
    q.Parametros.push_back({"PARAM", Contem(c.Texto)});
    return std::string("((CAST(") + numero + " AS VARCHAR(20)) = :NUMERO) OR (" + nome + " LIKE :PARAM))";
  };
  switch (c.Retorno) {
  case R::trMDFE: {
    std::string cte, nf;
    if (texto) {
      q.Parametros = {{"NUMERO", c.Texto}, {"PARAM", Contem(c.Texto)}};
      cte = "WHERE ((C.CHAVE LIKE :PARAM) OR (P.NOME LIKE :PARAM) OR (CAST(C.DOCUMENTO AS VARCHAR(20)) = :NUMERO)) "
            "AND C.CHAVE <> ''\n";
      nf = "WHERE ((C.CHAVENFE LIKE :PARAM) OR (C.NOMEPESSOA LIKE :PARAM) OR (CAST(C.DOCUMENTO AS VARCHAR(20)) = :NUMERO)) "
           "AND C.CHAVENFE <> '' AND C.MODELO in ('55','65') AND C.CANCELADA = 0\n";
    } else {
      // With no text only the company's own NF-e and NFC-e are offered.
      q.Parametros = {{"EMPRESA", c.Empresa}};
      cte = "WHERE 1 = 0\n";
      nf = "WHERE C.CHAVENFE <> '' AND C.MODELO in ('55','65') AND C.CANCELADA = 0 AND C.EMPRESA = :EMPRESA\n";
    }
    q.SQL = "SELECT FIRST 70 DOCUMENTO, CHAVE AS CHAVENFE, DATAEMISSAO AS DATAENTRADA, TOMADOR AS NOMEPESSOA, DESTINATARIO\n"
            "FROM (SELECT C.DOCUMENTO, C.CHAVE, C.DATAEMISSAO, P.NOME AS TOMADOR, P1.NOME AS DESTINATARIO\nFROM CTE_CTE C\n"
            "INNER JOIN PESSOAS P ON C.IDTOMADOR = P.CODIGO\nINNER JOIN PESSOAS P1 ON C.IDDESTINATARIO = P1.CODIGO\n" +
            cte +
            "UNION ALL\nSELECT C.DOCUMENTO, C.CHAVENFE AS CHAVE, CAST(C.DATAEMISSAO AS TIMESTAMP), C.NOMEPESSOA AS TOMADOR, C.NOMEPESSOA AS DESTINATARIO\n"
            "FROM NF C\nINNER JOIN PESSOAS P ON C.IDPESSOAS = P.CODIGO\n" +
            nf + ") D\nORDER BY 3 DESC ";
    return q;
  }
  case R::trDevEntrada:
    q.SQL = std::string("SELECT FIRST 70 ") + kColunasNF + ", NF.CHAVENFE FROM NF\n" +
            (texto ? "WHERE " + porTexto("NF.DOCUMENTO", "NF.NOMEPESSOA") + " AND NF.TIPO IN ('ET','EP') AND NF.CANCELADA = 0 "
                     "ORDER BY CODIGO DESC"
                   : "WHERE NF.TIPO IN ('ET','EP') AND NF.CANCELADA = 0 ORDER BY CODIGO DESC");
    return q;
  case R::trDevSaida:
  case R::trDevSaidaRetirada: {
    const std::string tipo = c.Retorno == R::trDevSaida ? "NF.TIPO IN ('SP')" : "NF.TIPO IN ('SP') AND NF.ENTREGAFUTURA = 1";
    q.SQL = std::string("SELECT FIRST 70 ") + kColunasNF + ", NF.CHAVENFE\n FROM NF\n" +
            (texto ? "WHERE " + porTexto("NF.DOCUMENTO", "NF.NOMEPESSOA") + "\n  AND " + tipo : "WHERE " + tipo) +
            "\n  AND NF.CANCELADA = 0\nORDER BY CODIGO DESC";
    return q;
  }
  case R::trCadProdPacote:
    q.SQL = std::string("SELECT FIRST 70 ") + kColunasNF +
            ", NF.CHAVENFE FROM NF WHERE NF.CANCELADA = 0 AND POSITION(NF.TIPO, '|ET|') > 0\n"
            "AND NF.DATAEMISSAO BETWEEN :DATAI AND :DATAF\nORDER BY NF.DATAEMISSAO DESC";
    q.Parametros = {{"DATAI", DateOf(c.DataI)}, {"DATAF", DateOf(c.DataF) + 0.99999}};
    return q;
  default:
    q.SQL = std::string("SELECT FIRST 70 ") + kColunasNF +
            " FROM NF WHERE ((CAST(NF.DOCUMENTO AS VARCHAR(255)) LIKE :PARAM) OR (NF.NOMEPESSOA LIKE :PARAM)) AND "
            "NF.TIPO = 'ET' AND NF.CANCELADA = 0 ORDER BY 3 DESC";
    q.Parametros = {{"PARAM", Contem(c.Texto)}};
    return q;
  }
}

TConsultaBusca ConsultaObservacao(const TContextoBusca& c)
{
  const TOrigemBusca& o = Origem(c);
  std::string sql = "SELECT OBS.* FROM OBSERVACOES OBS WHERE 1=1 \n";
  switch (o.NFTipoDocumento) {
  case O::TDocumentoNF::tdSaida: sql += "AND OBS.SAIDANF = 1\n"; break;
  case O::TDocumentoNF::tdEntradaPropria: sql += "AND OBS.ENTRADAPROPRIA = 1\n"; break;
  case O::TDocumentoNF::tdDevolucaoSaida: sql += "AND OBS.DEVOLUCAOSAIDA = 1\n"; break;
  case O::TDocumentoNF::tdDevolucaoEntrada: sql += "AND OBS.DEVOLUCAOENTRADA = 1\n"; break;
  default: break;
  }
  if (o.PDVAberto) sql += "AND OBS.PDV = 1\n";
  switch (o.TipoDAV) {
  case O::TDAV::tDTPreVenda: sql += "AND OBS.DAVPREVENDA = 1\n"; break;
  case O::TDAV::tDTOrcamento: sql += "AND OBS.DAVORCAMENTO = 1\n"; break;
  case O::TDAV::tDTPedido: sql += "AND OBS.DAVPEDIDO = 1\n"; break;
  case O::TDAV::tDTOrdemServico: sql += "AND OBS.DAVOS = 1\n"; break;
  default: break;
  }
  if (o.ComandaItensAberta) sql += "AND OBS.DELIVERY = 1\n";
  return {sql, {}};
}

// The observation after what the memo already holds, joined with ". ".
TDefinicaoBusca::TEfeito Observacao(const char* form, const char* memo)
{
  TDefinicaoBusca::TEfeito ef;
  ef.Formulario = form;
  ef.EscreveContexto = [memo](const db::ClientDataSet& l, const TContextoBusca& c, std::vector<TEscrita>& e) {
    const std::string atual = Origem(c).MemoObservacao;
    const std::string obs = Txt(l, "OBSERVACAO");
    e.push_back({TTipoEscrita::Texto, memo, atual.empty() ? obs : atual + ". " + obs});
  };
  return ef;
}

TDefinicaoBusca::TEfeito ComandaItens()
{
  return {"frmComandaItens", [](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
            e.push_back({TTipoEscrita::Texto, "edPesquisaProduto", Txt(l, "CODIGO")});
            e.push_back({TTipoEscrita::Metodo, "Seleciona", {}});
            e.push_back({TTipoEscrita::Texto, "edPesquisaProduto", std::string()});
          }};
}

TDefinicaoBusca::TEfeito Agrupador(const char* form)
{
  return Efeito(form, {CampoInteiro("Variavel.IDAGRUPADORES", "ID"), Campo("Variavel.NOMEAGRUPADOR", "DESCRICAO")});
}

} // namespace

void RegistraBuscasDocumentos()
{
  using T = TTipoBusca;

  RegistraBusca(T::tDocumentos, {"Busca Documentos", ConsultaDocumentos,
      {{.Campo = "NOMEPESSOA", .Largura = 300}, {.Campo = "CHAVENFE", .Largura = 250}}, false,
      {{R::trAjustePreco, Efeito("frmAjustePrecos", {CampoInteiro("IDNF", "CODIGO")})},
       {R::trEtiqueta, Efeito("frmEtiqueta", {CampoInteiro("IDNF", "CODIGO")})},
       {R::trCadProdPacote, Efeito("frmProdutos", {CampoInteiro("vIDNFPacote", "CODIGO")})},
       {R::trMDFE, Efeito("frmEmissorMDFe", {Texto("edChaveCTE", "CHAVENFE")})}}});

  RegistraBusca(T::tbObservacao, {"Selecione uma observação", ConsultaObservacao,
      {{.Campo = "OBSERVACAO", .Largura = 500}}, false,
      {{R::trDAV, Observacao("frmDAV", "dbmmObs")},
       {R::trComanda, Observacao("frmComandaItens", "mmObservacao")},
       {R::trNOTAFISCAL, Observacao("frmNF", "dbmmObs")},
       {R::trPAFPDV, Observacao("frmFechaPaf", "dbmmObservacao")}}});

  RegistraBusca(T::tbComandas, {"Consulta Comandas Vazias",
      [](const TContextoBusca& c) {
        std::string sql = "SELECT C.ID, C.CODIGO, C.NOMEPESSOA, C.IDPESSOA, C.OBS, C.* FROM COMANDAS C\n"
                          "WHERE ((CAST(C.CODIGO AS VARCHAR(15)) LIKE :PARAM) OR (C.NOMEPESSOA LIKE :PARAM))\n";
        const auto k = Origem(c).ConsultaComandas;
        if (k == O::TConsultaComandas::tConsultaComandas) sql += "AND C.TIPO = 'C'\n";
        if (k == O::TConsultaComandas::tConsultaDelivery) sql += "AND C.TIPO = 'D'\n";
        if (c.Retorno == R::trComanda) sql += "AND C.ABERTA = 1\n";
        return TConsultaBusca{sql + "ORDER BY C.CODIGO", {{"PARAM", Contem(c.Texto)}}};
      },
      {{.Campo = "ID", .Visivel = false}, {.Campo = "CODIGO", .Largura = 80}, {.Campo = "NOMEPESSOA", .Largura = 300}},
      false, {{R::trComanda, ComandaItens()}}});

  RegistraBusca(T::tbDelivery, {"Consulta Deliveries",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT C.CODIGO, C.NOMEPESSOA, C.OBS FROM COMANDAS C\n"
                              "WHERE ((CAST(C.CODIGO AS VARCHAR(60)) LIKE :PARAM) OR (C.NOMEPESSOA LIKE :PARAM))\n"
                              "AND C.TIPO = 'D'\nAND C.ABERTA = 1",
                              {{"PARAM", Contem(c.Texto)}}};
      },
      {{.Campo = "CODIGO", .Largura = 80}, {.Campo = "NOMEPESSOA", .Largura = 300}}, false,
      {{R::trComanda, ComandaItens()}}});

  RegistraBusca(T::tAbreComanda, {"Consulta itens para abertura de comanda",
      [](const TContextoBusca& c) {
        // The products that open a comanda: active products (not services) with their NCM, the
        // filters the product search applies to one product.
        (void)c;
        return TConsultaBusca{"SELECT P.CODIGO, P.DESCRICAO, P.PRECO, N.NCM AS CODIGONCM\n"
                              "FROM COMANDAABERTURA CA\nINNER JOIN PRODUTOS P ON CA.IDPRODUTO = P.CODIGO\n"
                              "INNER JOIN NCM N ON P.NCM = N.CODIGO\n"
                              "WHERE COALESCE(P.ITEM, 'P') = 'P' AND COALESCE(P.ATIVO, 1) = 1\nORDER BY P.CODIGO",
                              {}};
      },
      {{.Campo = "DESCRICAO", .Largura = 300}}, false,
      {{R::trpAbreComanda, {"frmComandaItens", [](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
                              e.push_back({TTipoEscrita::Texto, "edPesquisaProduto", "1*" + Txt(l, "CODIGO")});
                              e.push_back({TTipoEscrita::Foco, "edPesquisaProduto", {}});
                            }}}}});

  RegistraBusca(T::tAgrupadores, {"Consulta de Agrupadores.",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT * FROM AGRUPADORES WHERE DESCRICAO LIKE :PARAM AND ID > 0 ORDER BY DESCRICAO ASC",
                              {{"PARAM", Contem(c.Texto)}}};
      },
      {{.Campo = "DESCRICAO", .Largura = 300}}, false,
      {{R::trDAV, Agrupador("frmDAV")}, {R::trPDVNovo, Agrupador("frmPDV")}, {R::trNOTAFISCAL, Agrupador("frmNF")},
       {R::trPAFPDV, Agrupador("frmPAFPDV")}}});

  RegistraBusca(T::tbReservaItens, {"Consulta Reserva de Produtos.",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT DISTINCT BR1.* FROM BUSCA_RESERVA_PRODUTO(:DATAI, :DATAF, :PESQUISA, :EMPRESA, :STATUS) BR1",
                              {{"DATAI", DateOf(c.DataI)}, {"DATAF", DateOf(c.DataF)}, {"PESQUISA", Contem(c.Texto)},
                               {"EMPRESA", c.Empresa}, {"STATUS", std::string("A")}}};
      },
      {{.Campo = "ID", .Visivel = false}, {.Campo = "IDPESSOA", .Visivel = false}, {.Campo = "IDFUNCIONARIO", .Visivel = false},
       {.Campo = "IDEMPRESA", .Visivel = false}, {.Campo = "NOMEPESSOA", .Largura = 300}},
      false, {}});

  RegistraBusca(T::tPacotes, {"Selecione um PACOTE",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT * FROM APTO_PACOTES M WHERE M.DESCRICAO LIKE :PARAM ORDER BY 1", {{"PARAM", Contem(c.Texto)}}};
      },
      {{.Campo = "DESCRICAO", .Largura = 300}}, false,
      {{R::trCadRegistro, Efeito("frmRegistros", {Texto("edIDPacotes", "ID"), Texto("edDescPacote", "DESCRICAO")})},
       {R::trCadReserva, Efeito("frmReservas", {Texto("edIDPacotes", "ID"), Texto("edDescPacote", "DESCRICAO")})}}});

  RegistraBusca(T::tbModelo, {"Selecione um Modelo",
      [](const TContextoBusca& c) {
        return TConsultaBusca{"SELECT M.CODIGO, M.MODELO, M.DESCRICAO, M.SERIE FROM MODELO M \n"
                              "WHERE ((M.ATIVO = 1) AND (M.IDEMPRESA = :EMPRESA))\n"
                              "AND ((M.MODELO = '65') OR (M.MODELO = '55'))",
                              {{"EMPRESA", c.Empresa}}};
      },
      {{.Campo = "DESCRICAO", .Largura = 300}}, false,
      {{R::trConsultaDOC, {"TCONVERTER_PARA_NF", [](const db::ClientDataSet& l, std::vector<TEscrita>& e) {
                             e.push_back({TTipoEscrita::Campo, "IDMODELO", Txt(l, "CODIGO")});
                             e.push_back({TTipoEscrita::Campo, "MODELO", Txt(l, "MODELO")});
                             e.push_back({TTipoEscrita::Campo, "SERIE", Txt(l, "SERIE")});
                           }}}}});
}
