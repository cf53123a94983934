// Adding the item of the products line to the invoice: the checks that refuse it, the row written
// into cdsProdutosNF with each column's value, package products whose components become rows, the
// grouper, lot, age, import-declaration and export-key steps, the consumer's CPF on the first item,
// and the package-price discounts worked out before payment.

#include "invoices/uNFLogic.h"

#include "core/startup/uConnection.h"
#include "core/routines/uConversoes.h"
#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"
#include "core/routines/uFuncoes.h"
#include "core/screens/uMensagemLogic.h"
#include "core/documents/uRetornaCadastros.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

// A query's or a dataset's field, null read as 0 or empty.
template <class TCampo>
Currency Moeda(const TCampo& f)
{
  return f.IsNull() ? Currency() : f.AsCurrency();
}

template <class TCampo>
int Inteiro(const TCampo& f)
{
  return f.IsNull() ? 0 : f.AsInteger();
}

template <class TCampo>
std::string Texto(const TCampo& f)
{
  return f.IsNull() ? std::string() : f.AsString();
}

// Releases the input blocked for the rows being written, however the launch ends.
struct TLiberaEntrada {
  ~TLiberaEntrada() { LiberaTecladoMouse(); }
};

} // namespace

bool TfrmNFLogic::ValidaProduto()
{
  TdmDataSets& d = dmDataSets();
  if (d.cdsOperacaoNF.Active() && !d.cdsOperacaoNF.IsEmpty()) {
    d.Esvazia(d.cdsOperacaoNF, Conexao(), Transacao());
    d.Esvazia(d.cdsFaturaNF, Conexao(), Transacao());
  }
  const int produto = StrToIntDef(Trim(Tela.CodigoProduto), 0);
  const bool saida = TipoDocumento == TTipoDocumento::tdSaida;
  if (saida && !DAVAprovado && m_ctx.Telas.EstoqueProduto) {
    const Currency quantidade =
        Tela.VendeNegativo ? Currency(-999999999) : ValorDigitado(Tela.QntProduto, Currency(1));
    if (!m_ctx.Telas.EstoqueProduto(produto, quantidade, Tela.IniLocacao, Tela.FimLocacao, Fiscal)) {
      d.cdsProdutosNF.First();
      return false;
    }
  }
  if (!(ConfigInt("NF_DOCUMENTOZERADO") == 1 && saida) && ValorDigitado(Tela.ValorTotalProduto, Currency()) <= Currency()) {
    Tela.Foco = "dbedValorTotalProduto";
    return false;
  }
  if (Trim(Tela.CodigoProduto).empty() || Trim(Tela.DescricaoProduto).empty()) {
    Tela.Foco = "dbedCodigoProduto";
    return false;
  }
  if (ConfigInt("NF_APENASQUANTIDADEEMBALAGEM") == 1) {
    db::Query q(Conexao(), Transacao());
    q.SQL("SELECT P.QUANTIDADEEMBALAGEM FROM PRODUTOS P WHERE P.CODIGO = :PARAM");
    q.ParamByName("PARAM").AsInteger(produto);
    q.Open();
    const Currency embalagem = q.Eof() ? Currency() : Moeda(q.FieldByName("QUANTIDADEEMBALAGEM"));
    if (embalagem > Currency(1)) {
      const Currency vezes = Currency::Divide(TextoParaMoeda(TiraPontos(Tela.QntProduto)), embalagem,
                                              TRoundingMode::HalfEven);
      if (vezes == Currency() || vezes != Currency(static_cast<long long>(vezes.Trunc())))
        throw Exception("A quantidade tem que ser multipla da embalagem!");
    }
  }
  if (saida && ConfigInt("G_LANCAREPETIDO") == 0 && d.cdsProdutosNF.Active() &&
      d.cdsProdutosNF.Locate("CODIGOPRODUTO", {Variant(produto)})) {
    d.cdsProdutosNF.First();
    throw Exception("Você já lançou um produto com esse código, e a configuração do sistema não permite repetir");
  }
  return true;
}

void TfrmNFLogic::InsereProduto()
{
  BloqueiaTecladoMouse();
  {
    TLiberaEntrada libera;
    TdmDataSets& d = dmDataSets();
    if (PermiteInserirProduto && Trim(Tela.CodigoProduto).empty()) {
      Tela.Foco = "dbedCodigoProduto";
    } else if (PermiteInserirProduto && ValidaProduto()) {
      if (d.cdsProdutosNF.Active())
        d.cdsProdutosNF.Locate("IDORDEM", {Variant(Variavel.ORDEMPRODUTO)});
      const Currency quantidade = ValorDigitado(Tela.QntProduto, Currency());
      if (quantidade > Currency::FromRaw(1) ||
          (ConfigInt("NF_DOCUMENTOZERADO") == 1 && TipoDocumento == TTipoDocumento::tdSaida)) {
        DAVAprovado = false;
        const int codigo = StrToIntDef(Trim(Tela.CodigoProduto), 0);
        db::Query p(Conexao(), Transacao());
        p.SQL("SELECT * FROM PRODUTOS P WHERE P.CODIGO = :PARAM");
        p.ParamByName("PARAM").AsInteger(codigo);
        p.Open();
        if (p.Eof())
          throw Exception("Não foi possível localizar o item informado. Verifique!");
        VARCONTROLELOTE = Inteiro(p.FieldByName("CONTROLELOTE"));
        if (VARCONTROLELOTE == 0)
          VARCONTROLELOTE = Inteiro(p.FieldByName("MEDICAMENTO"));
        auto permissao = [this](int direito) {
          return m_ctx.Telas.PermissaoEspecial && m_ctx.Telas.PermissaoEspecial(direito);
        };
        if (Inteiro(p.FieldByName("PRODUTOCOMPERMISSAO")) == 1 && UsuarioInt("PERMITEPRODUTOCONTROLE") == 0 &&
            !permissao(47))
          throw Exception("A venda desse produto necessita permissão especial, verifique seu usuário");
        if (m_ctx.dm->Menor && ConfigInt("ABRERESTRITO18") == 1 && Inteiro(p.FieldByName("RESTRITOIDADE")) == 1) {
          LiberaTecladoMouse();
          const db::TClientField& pessoa = d.cdsNF.FieldByName("IDPESSOAS");
          const bool recusa = m_ctx.Telas.Restricao18 && m_ctx.Telas.Restricao18(pessoa.IsNull() ? 0 : pessoa.AsInteger());
          m_ctx.dm->Menor = recusa;
          if (recusa)
            throw Exception("Produto será removido por falta de permissão");
        }
        if ((TipoDocumento == TTipoDocumento::tdDevolucaoEntrada && ConfigInt("DEV_OBRIGAIMPORTARDE") == 1 &&
             !permissao(33)) ||
            (TipoDocumento == TTipoDocumento::tdDevolucaoSaida && ConfigInt("DEV_OBRIGAIMPORTARDS") == 1 &&
             !permissao(32)))
          throw Exception("Você não pode continuar!");
        Variavel.TEMPACOTE = false;
        if (Inteiro(p.FieldByName("PACOTE")) == 1) {
          p.Close();
          LancaPacote(codigo);
        } else {
          p.Close();
          LancaProduto();
        }
      }
      ProdutoDigitado.clear();
      CalculaTotalNF();
      Variavel.OBSITEM.clear();
    }
    db::ClientDataSet& nf = d.cdsNF;
    if (ValorCampo(nf, "VALORACRESCIMO") > Currency() || ValorCampo(nf, "VALOROUTROS") > Currency() ||
        ValorCampo(nf, "VALORFRETE") > Currency())
      RecalculaTributos();
  }
  db::ClientDataSet& itens = dmDataSets().cdsProdutosNF;
  if (ConfigInt("NF_ABREPRECOLANCAITEMENTRADA") == 1 && TipoDocumento == TTipoDocumento::tdEntradaTerceiros &&
      m_ctx.Telas.AlteraPrecosProduto && itens.Active() && !itens.IsEmpty())
    m_ctx.Telas.AlteraPrecosProduto(itens.FieldByName("CODIGOPRODUTO").AsInteger());
  if (ConfigInt("NF_ABREPRDUTOSAPOSINSERIR") == 1 && m_ctx.Telas.PesquisaProduto) {
    std::string codigo = Tela.CodigoProduto;
    m_ctx.Telas.PesquisaProduto(TipoDocumento == TTipoDocumento::tdSaida, codigo);
    Tela.CodigoProduto = codigo;
    if (!Trim(codigo).empty())
      PesquisaProdutos();
  }
}

void TfrmNFLogic::LancaPacote(int pacote)
{
  Variavel.TEMPACOTE = true;
  db::Query q(Conexao(), Transacao());
  q.SQL("SELECT PP.IDPRODUTOPRODUTO, P.DESCRICAO, PP.QUANTIDADE, PP.VALORUNITARIO, P.PRECO FROM PRODUTO_PACOTE PP "
        "INNER JOIN PRODUTOS P ON PP.IDPRODUTOPRODUTO = P.CODIGO WHERE PP.IDPRODUTO = :PARAM");
  q.ParamByName("PARAM").AsInteger(pacote);
  q.Open();
  struct TComponente {
    int Produto;
    std::string Descricao;
    Currency Quantidade, Unitario;
  };
  const bool precoDoProduto = ConfigInt("CAD_USAPRECOPRODPACOTE") == 1;
  std::vector<TComponente> componentes;
  for (; !q.Eof(); q.Next())
    componentes.push_back({Inteiro(q.FieldByName("IDPRODUTOPRODUTO")), Texto(q.FieldByName("DESCRICAO")),
                           Moeda(q.FieldByName("QUANTIDADE")),
                           Moeda(q.FieldByName(precoDoProduto ? "PRECO" : "VALORUNITARIO"))});
  q.Close();
  const Currency vezes = ValorDigitado(Tela.QntProduto, Currency(1));
  auto texto = [](Currency v) { return FormatCurr("0.####", v); };
  for (const TComponente& c : componentes) {
    varIDPRODUTOGRADEPACOTE = pacote;
    const Currency quantidade = Currency::Multiply(c.Quantidade, vezes, TRoundingMode::HalfEven);
    Tela.DescontoProduto = "0,00";
    Tela.DescricaoProduto = c.Descricao;
    Tela.CodigoProduto = std::to_string(c.Produto);
    Tela.QntProduto = texto(quantidade);
    Tela.UndProduto = texto(c.Unitario);
    Tela.ValorTotalProduto = texto(Currency::Multiply(c.Unitario, quantidade, TRoundingMode::HalfEven));
    BloqueiaTecladoMouse();
    LancaProduto();
  }
}

void TfrmNFLogic::LancaProduto()
{
  const bool tributosCorrentes = TributosCorrentes();
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& nf = d.cdsNF;
  db::ClientDataSet& itens = d.cdsProdutosNF;
  const bool saida = TipoDocumento == TTipoDocumento::tdSaida;

  // 1. The goods of a foreign supplier not picked up here come under an import declaration.
  const bool comDI = VAR_UFPESSOA == "EX" && Tela.Retira == 1 &&
                     (TipoDocumento == TTipoDocumento::tdEntradaPropria || TipoDocumento == TTipoDocumento::tdDevolucaoSaida);
  if (comDI && (!d.cdsAdicaoNF.Active() || d.cdsAdicaoNF.IsEmpty())) {
    LiberaTecladoMouse();
    Mostra(eMSG::INF_OTHER, "É necessário informar primeiramente os dados de Exportação - DI.");
    Tela.CodigoProduto.clear();
    Tela.AbaDIVisivel = true;
    Tela.AbaReferenciados = "TabSheet5";
    Pagina("pnReferenciados", "edDI");
    return;
  }
  // 2. A new item drops the document's own discount and keeps the items' ones.
  nf.FieldByName("VALORDESCONTO").AsCurrency(ValorCampo(nf, "VALORDESCONTOS_PROD"));
  if (ValorCampo(nf, "VALORDESCONTOS_NF") > Currency()) {
    nf.FieldByName("VALORDESCONTOS_NF").AsCurrency(Currency());
    Variavel.DESCONTO = Currency();
    RecalculaTributos();
  }
  // 3. The lowest unit price of an exit.
  const Currency unitario = ValorDigitado(Tela.UndProduto, Currency());
  if (saida && !Variavel.TEMPACOTE && Variavel.ALTERAVALORUNITARIO > Currency() && FocoValor != TFocoValor::Unitario &&
      unitario < Variavel.ALTERAVALORUNITARIO) {
    LiberaTecladoMouse();
    Mostra(eMSG::MSG_WAR, "Não é permitido lançar um valor menor do que o preço de venda.\r\n\r\nPreço de Venda  : " +
                              FormatCurr("#,##0.00", Variavel.ALTERAVALORUNITARIO) +
                              "\r\nValor informado : " + FormatCurr("#,##0.00", unitario));
    Tela.Foco = "dbedUndProduto";
    return;
  }
  // 4. The grouper.
  if (Tela.Agrupador == 1) {
    Variavel.NOMEAGRUPADOR.clear();
    Variavel.IDAGRUPADORES = 0;
  } else {
    LiberaTecladoMouse();
    if (m_ctx.Telas.Agrupador)
      if (std::optional<std::pair<int, std::string>> a = m_ctx.Telas.Agrupador()) {
        Variavel.IDAGRUPADORES = a->first;
        Variavel.NOMEAGRUPADOR = a->second;
      }
    if (Variavel.IDAGRUPADORES == 0)
      return;
    BloqueiaTecladoMouse();
  }
  // 5. The row: one left unposted by a failed launch is filled again.
  const db::TDataSetState estado = itens.State();
  if (estado != db::TDataSetState::dsEdit && estado != db::TDataSetState::dsInsert)
    itens.Append();
  const int produto = StrToIntDef(Trim(Tela.CodigoProduto), 0);
  // 6. Import taxes of a foreign supplier's goods; the export key of an export.
  if (TipoDocumento == TTipoDocumento::tdEntradaPropria && VAR_UFPESSOA == "EX" && m_ctx.Telas.ImpostoImportacao) {
    LiberaTecladoMouse();
    m_ctx.Telas.ImpostoImportacao();
  }
  db::ClientDataSet& cfops = d.fdqCFOP;
  const std::string cfop =
      cfops.Active() && !cfops.IsEmpty() && cfops.FindField("CFOP") ? Trim(cfops.FieldByName("CFOP").AsString()) : "";
  if (saida && (cfop == "7501" || cfop == "3503")) {
    LiberaTecladoMouse();
    std::string chave = Texto(itens.FieldByName("CHAVEEXPORTA"));
    if (!m_ctx.Telas.ChaveExportacao || !m_ctx.Telas.ChaveExportacao(produto, Tela.DescricaoProduto, chave))
      throw Exception("Erro ao buscar chaves de importação/exportação");
    itens.FieldByName("CHAVEEXPORTA").AsString(chave);
    if (Trim(chave).empty()) {
      Tela.Foco = "dbedCodigoProduto";
      throw Exception("Selecione uma chave válida!");
    }
  }
  // 7. The values of the line.
  ++Variavel.ORDEMPRODUTO;
  const Currency quantidade = TextoParaMoeda(TiraPontos(Tela.QntProduto));
  const Currency total = ValorDigitado(Tela.ValorTotalProduto, Currency()).RoundTo(2, TRoundingMode::HalfEven);
  itens.FieldByName("CODIGO").AsInteger(ChaveProvisoriaItem());
  itens.FieldByName("CODIGOPRODUTO").AsInteger(produto);
  itens.FieldByName("DESCRICAO").AsString(Tela.DescricaoProduto);
  itens.FieldByName("QUANTIDADE").AsCurrency(quantidade);
  itens.FieldByName("VALORUNITARIO").AsCurrency(unitario);
  itens.FieldByName("VALORTOTAL").AsCurrency(total);
  itens.FieldByName("CANCELADOITEM").AsInteger(0);
  itens.FieldByName("IDORDEM").AsInteger(Variavel.ORDEMPRODUTO);
  itens.FieldByName("IDAGRUPADORES").AsInteger(Variavel.IDAGRUPADORES);
  db::TClientField& obs = itens.FieldByName("OBS");
  if (!Variavel.NOMEAGRUPADOR.empty())
    obs.AsString(Trim(Trim(Texto(obs)) + " " + Variavel.NOMEAGRUPADOR));
  Variavel.NOMEAGRUPADOR.clear();
  // 8. The quantities launched per product, for the package prices.
  db::ClientDataSet& pacotes = d.cdsDescontoPacote;
  if (pacotes.Locate("CODIGO", {Variant(produto)})) {
    pacotes.Edit();
    pacotes.FieldByName("QUANTIDADE").AsFloat(pacotes.FieldByName("QUANTIDADE").AsFloat() + quantidade.ToDouble());
  } else {
    pacotes.Append();
    pacotes.FieldByName("CODIGO").AsInteger(produto);
    pacotes.FieldByName("QUANTIDADE").AsFloat(quantidade.ToDouble());
  }
  pacotes.Post();
  // 9.
  if (!Variavel.OBSITEM.empty())
    obs.AsString(Trim(Trim(Texto(obs)) + " " + Variavel.OBSITEM));
  for (const char* c : {"REQUISITANTE", "ENTREGADOR", "IDTANQUE"})
    itens.FieldByName(c).AsInteger(0);
  // 10. The discount: an amount rounded to centavos, or a percentage of the total cut to centavos.
  const Currency digitado = ValorDigitado(Tela.DescontoProduto, Currency());
  const Currency desconto =
      Tela.Desconto == 1
          ? digitado.RoundTo(2, TRoundingMode::HalfEven)
          : Currency::Divide(Currency::Multiply(digitado, total, TRoundingMode::HalfEven), Currency(100),
                             TRoundingMode::HalfEven)
                .RoundTo(2, TRoundingMode::Truncate);
  itens.FieldByName("DESCONTOS").AsCurrency(desconto);
  // 11. Taxes typed by hand.
  db::TClientField& digitada = itens.FieldByName("TRIBUTACAODIGITADA");
  if (Tela.Tributacao == 0 || Inteiro(digitada) == 1) {
    digitada.AsInteger(1);
    if (m_ctx.Telas.LancaTributacao) {
      LiberaTecladoMouse();
      m_ctx.Telas.LancaTributacao(TipoDocumento,
                                  "Tributação - Produto: " + std::to_string(produto) + " - " + Tela.DescricaoProduto,
                                  total - desconto, total);
      BloqueiaTecladoMouse();
    }
  } else {
    digitada.AsInteger(0);
  }
  // 12. What the register says of the product.
  db::Query p(Conexao(), Transacao());
  p.SQL("SELECT P.*, N.NCM AS CODNCM FROM PRODUTOS P LEFT JOIN NCM N ON P.NCM = N.CODIGO WHERE P.CODIGO = :PARAM");
  p.ParamByName("PARAM").AsInteger(produto);
  p.Open();
  Currency descontoMaximo;
  if (!p.Eof()) {
    const std::string gerencial = Texto(p.FieldByName("CODIGOGERENCIAL"));
    itens.FieldByName("COD_PRODUTO").AsString(!gerencial.empty() ? gerencial : Texto(p.FieldByName("CODIGOPRODUTO")));
    itens.FieldByName("UNIDADE").AsString(Texto(p.FieldByName("UNSAIDA")));
    itens.FieldByName("NCM").AsString(Texto(p.FieldByName("CODNCM")));
    const Currency peso = Currency::Multiply(Moeda(p.FieldByName("PESO")), quantidade, TRoundingMode::HalfEven);
    itens.FieldByName("PESO").AsCurrency(peso);
    if (!p.FieldByName("CODIGOBENEFICIO").IsNull())
      itens.FieldByName("CODIGOBENEFICIO").AsString(p.FieldByName("CODIGOBENEFICIO").AsString());
    if (ConfigInt("G_PESOAUTOMATICO") == 1)
      nf.FieldByName("PESOLVOLUME").AsCurrency(ValorCampo(nf, "PESOLVOLUME") + peso);
    descontoMaximo = Moeda(p.FieldByName("DESCONTOMAXIMO"));
  }
  p.Close();
  // 13. The highest discount the register allows.
  const Currency percentual = total == Currency() ? Currency()
                                                  : Currency::Divide(Currency::Multiply(desconto, Currency(100),
                                                                                        TRoundingMode::HalfEven),
                                                                     total, TRoundingMode::HalfEven);
  if (descontoMaximo < percentual && !DAVAprovado) {
    LiberaTecladoMouse();
    Mostra(eMSG::MSG_WAR, "Desconto acima do permitido no cadastro do PRODUTO, desconto máximo de " +
                              FormatCurr("0.##", descontoMaximo) + "%");
    if (!(m_ctx.Telas.PermissaoEspecial && m_ctx.Telas.PermissaoEspecial(19))) {
      itens.Cancel();
      Tela.Foco = "dbedCodigoProduto";
      return;
    }
    BloqueiaTecladoMouse();
  }
  // 14.
  Variavel.TOTALNF = ValorCampo(nf, "VALORPRODUTO") + total;
  if (Variavel.ATUALIZAESTOQUE)
    itens.FieldByName("ATUALIZAESTOQUE").AsInteger(1);
  // 15. The measures of an area or volume product.
  for (const char* c : {"CALCULO1_M2", "CALCULO2_M2", "CALCULO1_M3", "CALCULO2_M3", "CALCULO3_M3"})
    itens.FieldByName(c).AsCurrency(Currency());
  if (varM2.Total > Currency()) {
    itens.FieldByName("CALCULO1_M2").AsCurrency(varM2.Medida1);
    itens.FieldByName("CALCULO2_M2").AsCurrency(varM2.Medida2);
    varM2 = TMedidasCalculo{};
  }
  if (varM3.Total > Currency()) {
    itens.FieldByName("CALCULO1_M3").AsCurrency(varM3.Medida1);
    itens.FieldByName("CALCULO2_M3").AsCurrency(varM3.Medida2);
    itens.FieldByName("CALCULO3_M3").AsCurrency(varM3.Medida3);
    varM3 = TMedidasCalculo{};
  }
  // 16. The taxes of the row.
  try {
    CalculaImposto();
  } catch (const std::exception& e) {
    LiberaTecladoMouse();
    Mostra(eMSG::MSG_ERR, e.what());
    itens.Cancel();
    return;
  }
  // 17.
  itens.FieldByName("IDPRODUTOGRADEPACOTE").AsInteger(varIDPRODUTOGRADEPACOTE);
  varIDPRODUTOGRADEPACOTE = 0;
  itens.Post();
  ItemLancadoComTributos(tributosCorrentes);
  const int ordem = Variavel.ORDEMPRODUTO;
  // 18. The consumer's CPF, asked on the first item of a consumer's document.
  int pessoa = 0;
  if (Variavel.ORDEMPRODUTO == 1 && (!TryStrToInt(Trim(Tela.PessoaCodigo), pessoa) || pessoa == 0) &&
      ConfigInt("DOC_IDENTIFICACPFNOVAVENDA") == 1) {
    LiberaTecladoMouse();
    if (m_ctx.Mensagem->MostraMensagem(eMSG::MSG_CONF, "Deseja informar o CPF na Venda?", "IDENTIFICA CLIENTE") == MsgSim)
      btnCPFNotaClick();
  }
  // 19. The lots of the item.
  if (VARCONTROLELOTE == 1 && ConfigInt("G_NAOSOLICITALOTESAIDA") == 0) {
    const bool entrada = TipoDocumento == TTipoDocumento::tdEntradaTerceiros;
    const bool temLote = m_ctx.Telas.TemLote ? m_ctx.Telas.TemLote(produto)
                                             : VerificaLoteProduto(*m_ctx.dm, *m_ctx.Config, produto);
    if (!entrada && !temLote) {
      LiberaTecladoMouse();
      Mostra(eMSG::ERR_OTHER, "Produto sem lote cadastrado.");
      if (itens.Locate("IDORDEM", {Variant(ordem)}))
        itens.Delete();
      return;
    }
    if (m_ctx.Telas.LoteProduto) {
      LiberaTecladoMouse();
      m_ctx.Telas.LoteProduto(TLoteItemNF{entrada, produto, ordem - 1, Tela.DescricaoProduto, quantidade,
                                          ConfigInt("NF_OBRIGALOTE") == 1});
    }
  }
  // 20. The item's line under its import declaration.
  if (comDI) {
    db::ClientDataSet& adicoes = d.cdsAdicaoNF;
    if (adicoes.RecordCount() < 2) {
      adicoes.First();
      VAR_NUMERODI = Inteiro(adicoes.FieldByName("NUMERO"));
    } else if (m_ctx.Telas.EscolheDI) {
      LiberaTecladoMouse();
      VAR_NUMERODI = m_ctx.Telas.EscolheDI();
    }
    db::ClientDataSet& linhas = d.cdsAdicaoItensNF;
    linhas.Append();
    linhas.FieldByName("CODIGO").AsInteger(ChaveProvisoriaItem());
    linhas.FieldByName("NUMERO").AsInteger(ordem);
    linhas.FieldByName("DESCONTO").AsCurrency(Currency());
    linhas.FieldByName("NUMEROPEDIDO").AsString("0");
    linhas.FieldByName("ITEMPEDIDO").AsString("0");
    linhas.FieldByName("IDPRODUTO").AsInteger(produto);
    linhas.FieldByName("NUMERODI").AsString(std::to_string(VAR_NUMERODI));
    linhas.FieldByName("EMPRESA").AsInteger(m_ctx.Empresa);
    linhas.Post();
  }
  // 21.
  AbreProduto();
}

void TfrmNFLogic::CalculaPacote()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& pacotes = d.cdsDescontoPacote;
  if (TipoDocumento != TTipoDocumento::tdSaida || !pacotes.Active() || pacotes.IsEmpty())
    return;
  db::ClientDataSet& itens = d.cdsProdutosNF;
  db::ClientDataSet& nf = d.cdsNF;
  for (pacotes.First(); !pacotes.Eof(); pacotes.Next()) {
    const int produto = pacotes.FieldByName("CODIGO").AsInteger();
    db::Query p(Conexao(), Transacao());
    p.SQL("SELECT * FROM PRODUTOS P WHERE P.CODIGO = :PARAM");
    p.ParamByName("PARAM").AsInteger(produto);
    p.Open();
    Currency quantidadePacote, precoPacote;
    if (!p.Eof() && Moeda(p.FieldByName("QUANTIDADEPACOTE")) > Currency(1)) {
      quantidadePacote = Moeda(p.FieldByName("QUANTIDADEPACOTE"));
      if (Moeda(p.FieldByName("PRECOPACOTE")) > Currency())
        precoPacote = Moeda(p.FieldByName("PRECOPACOTE"));
    }
    p.Close();
    if (precoPacote <= Currency() || quantidadePacote.ToDouble() > pacotes.FieldByName("QUANTIDADE").AsFloat())
      continue;
    for (itens.First(); !itens.Eof(); itens.Next()) {
      if (itens.FieldByName("CODIGOPRODUTO").AsInteger() != produto)
        continue;
      itens.Edit();
      const Currency q = ValorCampo(itens, "QUANTIDADE"), u = ValorCampo(itens, "VALORUNITARIO");
      const Currency desconto = Currency::Multiply(u - precoPacote, q, TRoundingMode::HalfEven);
      itens.FieldByName("DESCONTOS").AsCurrency(desconto);
      db::TClientField& obs = nf.FieldByName("OBSERVACAO");
      obs.AsString(Texto(obs) + " Desconto Prod: " + std::to_string(itens.FieldByName("IDORDEM").AsInteger()) + " - " +
                   Texto(itens.FieldByName("DESCRICAO")) + " Valor: R$" + FormatCurr("#,##0.00", desconto) + " ");
      itens.FieldByName("VALORTOTAL").AsCurrency(Currency::Multiply(q, u, TRoundingMode::HalfEven).RoundTo(2, TRoundingMode::HalfEven));
      CalculaImposto();
      itens.Post();
    }
  }
  CalculaTotalNF();
}
