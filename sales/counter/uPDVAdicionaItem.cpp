// Adding the found product to the sale in memory: the checks a counter sale needs, the item row, the
// kitchen print list and the sale-in-progress file.

#include "sales/counter/uPDVLogic.h"

#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/screens/uMensagemLogic.h"
#include "core/documents/uRetornaCadastros.h"
#include "core/screens/uRotinasGerais.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/SysUtils.h"

#include <filesystem>

namespace {

void Poe(db::ClientDataSet& cds, const char* nome, const Variant& v) {
  if (db::TClientField* f = cds.FindField(nome)) f->SetValue(v);
}

bool Editando(const db::ClientDataSet& cds) {
  return cds.State() == db::TDataSetState::dsEdit || cds.State() == db::TDataSetState::dsInsert;
}

std::string Texto(db::ClientDataSet& cds, const char* nome) {
  const db::TClientField* f = cds.FindField(nome);
  return !f || f->IsNull() ? std::string() : f->AsString();
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

void TfrmPDVLogic::SelecionaProduto(bool LancaPacote) {
  ProdutoStr.clear();
  if (!fdqProdutos.Active() || fdqProdutos.IsEmpty()) return;
  try {
    AdicionaItem(LancaPacote);
  } catch (const std::exception& ex) {
    const std::string erro = ex.what();
    const int produto = InteiroCampo(fdqProdutos, "CODIGO");
    if (erro.find("deadlock") != std::string::npos) {
      Mostra(eMSG::MSG_WAR, "#08 Erro ao lançar o Produto.\r\nO Produto : " + std::to_string(produto) + " - " +
                                TextoCampo("DESCRICAO") + " está em uso em outro terminal.");
    } else if (m_ctx.Mensagem) {
      m_ctx.Mensagem->MostraMensagem(eMSG::ERR_OTHER, "#08 - Erro ao lançar Produto.", "OPS, ALGO DEU ERRADO!", erro);
    }
    DescartaItem();
    RecalculaSemErro();
  }
}

void TfrmPDVLogic::RecalculaSemErro() {
  try {
    RecalculaNF();
  } catch (const std::exception& e) {
    Mostra(eMSG::MSG_ERR, e.what());
  }
}

void TfrmPDVLogic::AdicionaItem(bool LancaPacote) {
  const std::string ops = "OPS, ALGO DEU ERRADO!";
  // 1. The price gate: a product without price is sold only at a typed price.
  const Currency preco = ValorCampo(fdqProdutos, "PRECO");
  bool pode = LancaPacote || preco > Currency();
  if (!pode && m_itens.G_PERMITEMUDARVALOR == 1) {
    ProdutoDigitaValor();
    pode = true;
  }
  if (!pode) {
    if (m_ctx.Mensagem)
      m_ctx.Mensagem->MostraMensagem(eMSG::ERR_OTHER, "Não foi possível encontrar um preço para este produto!", ops);
    if (!cdsProdutosNF.IsEmpty()) cdsProdutosNF.Last();
    ResetaEntrada();
    return;
  }
  m_tela.edResumo = "Inserindo informação, aguarde...";
  EscreveAberturaCupom(false);

  // 2. The grouper, asked once per opening of the screen.
  if (Visibilidade(m_config).rgAgrupador) {
    if (PerguntaAgrupador) {
      rgAgrupadorIndex = Confirma("Deseja informar Agrupador para todos os itens?") ? 0 : 1;
      PerguntaAgrupador = false;
    }
    if (rgAgrupadorIndex == 0) {
      AbreJanela("TfrmBuscas", {{"TipoBusca", "tAgrupadores"}, {"TipoRetorno", "trPDVNovo"}});
      if (Variavel.IDAGRUPADORES == 0) return;
    }
  }

  // 3. A sale without customer is the consumer's.
  if (Texto(cdsNF, "NOMEPESSOA").empty()) {
    Poe(cdsNF, "IDPESSOAS", Variant(0));
    Poe(cdsNF, "NOMEPESSOA", Variant(std::string("DIVERSOS")));
    m_tela.lbCliente = "Cliente: DIVERSOS";
    m_tela.lbCpf = LinhaDocumento({});
  }

  auto agrupador = [this] {
    Poe(cdsProdutosNF, "IDAGRUPADORES", Variant(Variavel.IDAGRUPADORES));
    Poe(cdsProdutosNF, "OBS", Variant(Trim(Texto(cdsProdutosNF, "OBS") + " " + Variavel.NOMEAGRUPADOR)));
  };
  auto dasCaixas = [this] {
    Poe(cdsProdutosNF, "QUANTIDADE", Variant(LeCaixa(m_tela.edQuantidadeProduto)));
    Poe(cdsProdutosNF, "VALORUNITARIO", Variant(LeCaixa(m_tela.edUnitarioProduto)));
  };
  if (!LancaPacote) {
    cdsProdutosNF.Append();
    dasCaixas();
  } else if (!Editando(cdsProdutosNF)) {
    cdsProdutosNF.Edit();
  }
  agrupador();
  Poe(cdsProdutosNF, "ORIGEMPRECOLISTA", Variant(0));

  // 4. A product sold in a grade is sold by the variant chosen in the similar products.
  const int pai = LancaPacote ? InteiroCampo(cdsProdutosNF, "CODIGOPRODUTO") : InteiroCampo(fdqProdutos, "CODIGO");
  if (ProdutoTemGrade(pai)) {
    varIDPRODUTOGRADEPACOTE = pai;
    AbreJanela("TfrmSimilares", {{"TipoTela", "9"}, {"IDProduto", std::to_string(pai)}, {"Descricao", TextoCampo("DESCRICAO")}});
  }

  // 5. The checkout scale weighs the product and searches it again with its weight.
  if (!LancaPacote && InteiroCampo(fdqProdutos, "BALANCACHECKOUT") == 1 && m_terminal.BalancaAtiva && BuscaPesoCheckout &&
      m_tela.edCodProduto.find('*') == std::string::npos) {
    m_tela.edCodProduto = std::to_string(InteiroCampo(fdqProdutos, "CODIGO"));
    ProdutoStr = BuscaPesoCheckout(InteiroCampo(fdqProdutos, "CODIGO"));
    if (m_tela.edCodProduto != ProdutoStr && ProdutoStr != "ERRO") {
      m_tela.edCodProduto = ProdutoStr;
      PesquisaProduto(true);
    } else {
      m_tela.edResumo = "Verifique se o produto está sobre a balança e tente novamente!";
      const std::string codigo = m_tela.edCodProduto;
      if (ProdutoStr != "ERRO") DescartaItem();
      m_tela.edCodProduto = codigo;
      return;
    }
  }

  // 6. The special right of a controlled product, and the age restriction.
  if (InteiroCampo(fdqProdutos, "PRODUTOCOMPERMISSAO") == 1 && !m_permiteProdutoControle &&
      !Permissao(47, "A venda desse produto necessita permissão especial, Digite a liberação!"))
    throw Exception("A venda desse produto necessita permissão especial, verifique seu usuário");
  if (m_ctx.dm && m_ctx.dm->Menor && m_itens.ABRERESTRITO18 == 1 && !LancaPacote &&
      InteiroCampo(fdqProdutos, "RESTRITOIDADE") == 1) {
    m_ctx.dm->BloqueiaItem18 = false;
    const bool aberta = AbreJanela("TfrmRestricao18", {{"IDPessoa", std::to_string(InteiroCampo(cdsNF, "IDPESSOAS"))}});
    m_ctx.dm->Menor = false;
    // Without the restriction dialog nobody released the product.
    if (!aberta || m_ctx.dm->BloqueiaItem18) {
      m_ctx.dm->Menor = true;
      throw Exception("Produto será removido por falta de permissão");
    }
  }

  // 7. A typed price, with right 21 and the price dialog.
  if (DigitaValor) {
    if (auto* m = dynamic_cast<TMensagem*>(m_ctx.Mensagem)) m->FechaMensagem();
    if (!Permissao(21, "Para modificar valores no PDV é necessário ter permissão.")) {
      DescartaItem();
      return;
    }
    const TEntradaCodigo e = LeEntrada(m_tela.edCodProduto);
    if (e.TemAsterisco) {
      m_tela.edQuantidadeProduto = FormatCurr("#,####0.0000", e.Quantidade);
      Poe(cdsProdutosNF, "QUANTIDADE", Variant(e.Quantidade));
    }
    const Currency q = ValorCampo(cdsProdutosNF, "QUANTIDADE");
    ValoresDigitados = {};
    if (!AbreJanela("TfrmPrecoNF", {{"dbedQntProduto", FormatCurr("#,####0.0000", q)},
                                    {"dbedUndProduto", FormatCurr(",#0.00", preco)},
                                    {"dbedValorTotalProduto", FormatCurr(",#0.00", TotalEntrada(q, preco))},
                                    {"dbedDescontoProduto", "0,00"}})) {
      DescartaItem();
      return;
    }
    const TDigitaValor& v = ValoresDigitados;
    Poe(cdsProdutosNF, "QUANTIDADE", Variant(v.Quantidade > Currency() ? v.Quantidade : Currency()));
    Poe(cdsProdutosNF, "VALORUNITARIO", Variant(v.Unitario > Currency() ? v.Unitario : preco));
    Poe(cdsProdutosNF, "DESCONTOS",
        Variant(v.Desconto > Currency() ? v.Desconto.RoundTo(2, TRoundingMode::HalfEven) : Currency()));
    DigitaValor = false;
  } else if (!LancaPacote) {
    dasCaixas();
    agrupador();
  }

  // 8. The line number only grows within a sale.
  VarGrade = 0;
  ++Variavel.ORDEMPRODUTO;
  Poe(cdsProdutosNF, "IDORDEM", Variant(Variavel.ORDEMPRODUTO));

  // 9. The item's note, when the product asks for one (a kit asked it for each component already).
  if (!LancaPacote && InteiroCampo(fdqProdutos, "TEMOBSPDV") == 1) {
    MsgTexto.clear();
    if (m_ctx.Mensagem)
      m_ctx.Mensagem->MostraMensagem(eMSG::MSG_INPUT_TEXT, "Informe a observação do item: " + TextoCampo("CODIGO") +
                                                               " - " + TextoCampo("DESCRICAO"));
    Poe(cdsProdutosNF, "OBS", Variant(MsgTexto));
  }

  // A kit's component is the product of its item.
  const int produto = LancaPacote ? InteiroCampo(cdsProdutosNF, "CODIGOPRODUTO") : InteiroCampo(fdqProdutos, "CODIGO");
  if (!LancaPacote) {
    const std::string gerencial = TextoCampo("CODIGOGERENCIAL");
    Poe(cdsProdutosNF, "CODIGOPRODUTO", Variant(produto));
    Poe(cdsProdutosNF, "COD_PRODUTO", Variant(!gerencial.empty() ? gerencial : TextoCampo("CODIGOPRODUTO")));
    Poe(cdsProdutosNF, "DESCRICAO", Variant(TextoCampo("DESCRICAO")));
    Poe(cdsProdutosNF, "IDITEMCOMANDA", Variant(Variavel.IDCOMANDA));
    Poe(cdsProdutosNF, "ENTREGADOR", Variant(Variavel.IDENTREGADOR));
    Poe(cdsProdutosNF, "ATUALIZAESTOQUE", Variant(1));
    Poe(cdsProdutosNF, "TIPONF", Variant(std::string("SP")));
  }

  // 10. A grade parent is never sold: no variant was chosen.
  if (ProdutoTemGrade(LancaPacote ? InteiroCampo(cdsProdutosNF, "CODIGOPRODUTO") : produto)) {
    DescartaItem();
    return;
  }

  const Currency quantidade = ValorCampo(cdsProdutosNF, "QUANTIDADE");
  Poe(cdsProdutosNF, "VALORTOTAL", Variant(TotalItem(quantidade, ValorCampo(cdsProdutosNF, "VALORUNITARIO"))));

  // 11. Stock and values.
  if (m_ctx.VerificaEstoque && m_dmConfig && !m_ctx.VerificaEstoque(*m_dmConfig, produto, quantidade, Fiscal)) {
    DescartaItem();
    if (m_ctx.Mensagem)
      m_ctx.Mensagem->MostraMensagem(
          eMSG::ERR_OTHER,
          "Não foi possível inserir o produto - PROBLEMA NA VALIDAÇÃO DO PRODUTO (VERIFIQUE ESTOQUE E VALORES)", "ERRO");
    return;
  }
  for (const char* c : {"CANCELADOITEM", "COMB_ENCERRANTEF", "COMB_ENCERRANTEI", "IDBICO"}) Poe(cdsProdutosNF, c, Variant(0));
  Variavel.OBSITEM.clear();

  // 12. What the product table adds: unit, classification, weight and ticket.
  {
    db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());
    q.SQL("SELECT P.PESO, P.IMPRIMEFICHA, P.IDGRUPOIMPRESSAO FROM PRODUTOS P WHERE P.CODIGO = :PARAM");
    q.ParamByName("PARAM").AsInteger(produto);
    q.Open();
    Poe(cdsProdutosNF, "UNIDADE", Variant(TextoCampo("UNIDADE")));
    if (!LancaPacote || Texto(cdsProdutosNF, "NCM").empty()) Poe(cdsProdutosNF, "NCM", Variant(TextoCampo("NCMSTRING")));
    const Currency peso = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
    const Currency pesoItem = Currency::Multiply(peso, quantidade, TRoundingMode::HalfEven);
    Poe(cdsProdutosNF, "PESO", Variant(pesoItem));
    Poe(cdsProdutosNF, "IMPRIMEFICHA", Variant(q.Eof() || q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger()));
    if (m_itens.G_PESOAUTOMATICO == 1) Poe(cdsNF, "PESOLVOLUME", Variant(ValorCampo(cdsNF, "PESOLVOLUME") + pesoItem));
    Variavel.TOTALNF = ValorCampo(cdsNF, "VALORPRODUTO") + ValorCampo(cdsProdutosNF, "VALORTOTAL");
    if (TemListaItem) Poe(cdsProdutosNF, "ORIGEMPRECOLISTA", Variant(1));
    VARCONTROLELOTE = InteiroCampo(fdqProdutos, "CONTROLELOTE") == 1;

    // 13. The taxes, then the kitchen print list for an item not brought by a restaurant order.
    CalculaImposto();
    const int grupo = q.Eof() || q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    if (InteiroCampo(cdsProdutosNF, "IDITEMCOMANDA") == 0 && grupo > 0) {
      cdsImprime.Append();
      Poe(cdsImprime, "IDPRODUTO", Variant(produto));
      Poe(cdsImprime, "IDNF", Variant(InteiroCampo(cdsNF, "CODIGO")));
      Poe(cdsImprime, "DESCRICAO", Variant(Texto(cdsProdutosNF, "DESCRICAO")));
      Poe(cdsImprime, "QUANTIDADE", Variant(quantidade));
      Poe(cdsImprime, "OBS", Variant(Texto(cdsProdutosNF, "OBS")));
      Poe(cdsImprime, "IDORDEM", Variant(Variavel.ORDEMPRODUTO));
      Poe(cdsImprime, "IDGRUPO", Variant(grupo));
      cdsImprime.Post();
    }
  }

  const int cliente = InteiroCampo(cdsNF, "IDPESSOAS");
  m_tela.edResumo = m_tela.edQuantidadeProduto + " X " + Texto(cdsProdutosNF, "DESCRICAO");
  Poe(cdsProdutosNF, "IDPRODUTOGRADEPACOTE", Variant(varIDPRODUTOGRADEPACOTE));
  varIDPRODUTOGRADEPACOTE = 0;

  // 14. No item with a quantity of zero or less stays in the sale.
  if (!(quantidade > Currency())) throw Exception("A quantidade não pode ser zerada");

  GravaItemVendaPDV();
  cdsProdutosNF.Post();
  const TTelaPDV::TItemNaTela adicionado{FormatCurr("#,####0.0000", quantidade),
                                         FormatCurr("#,####0.0000", ValorCampo(cdsProdutosNF, "VALORUNITARIO")),
                                         FormatCurr("#,##0.00", ValorCampo(cdsProdutosNF, "VALORTOTAL"))};

  // 15. The pack counters count every item that got here.
  if (!cdsDescontoPacote.Locate("CODIGO", {Variant(produto)})) {
    cdsDescontoPacote.Append();
    Poe(cdsDescontoPacote, "CODIGO", Variant(produto));
    Poe(cdsDescontoPacote, "QUANTIDADE", Variant(Currency()));
  } else {
    cdsDescontoPacote.Edit();
  }
  Poe(cdsDescontoPacote, "QUANTIDADE", Variant(ValorCampo(cdsDescontoPacote, "QUANTIDADE") + quantidade));
  cdsDescontoPacote.Post();

  // 16. A batch-controlled product is spread over its batches; without any it leaves the sale.
  if (VARCONTROLELOTE && m_itens.G_NAOSOLICITALOTESAIDA == 0 && m_ctx.dm && m_dmConfig) {
    if (!VerificaLoteProduto(*m_ctx.dm, *m_dmConfig, produto)) {
      Mostra(eMSG::ERR_OTHER, "Produto sem lote cadastrado.");
      const int ordem = InteiroCampo(cdsProdutosNF, "IDORDEM");
      cdsProdutosNF.Delete();
      if (std::filesystem::exists(ArquivoVendaPDV())) ApagaItemVendaPDV(ArquivoVendaPDV(), "ITEM==" + std::to_string(ordem));
      RecalculaSemErro();
      if (!cdsProdutosNF.IsEmpty()) cdsProdutosNF.First();
      ResetaEntrada();
      return;
    }
    AbreJanela("TfrmNFProdutoControle",
               {{"TipoTela", "1"}, {"VARIDProduto", std::to_string(produto)},
                {"VarIDOrdem", std::to_string(InteiroCampo(cdsProdutosNF, "IDORDEM"))},
                {"VARDescricaoProduto", Texto(cdsProdutosNF, "DESCRICAO")},
                {"VARQuantidade", CurrToStr(quantidade)}, {"VARObrigaLote", std::to_string(m_itens.NF_OBRIGALOTE)},
                {"VarNF", "0"}});
  }

  ResetaEntrada();
  Variavel.OBSITEM.clear();
  Variavel.IDCOMANDA = Variavel.IDENTREGADOR = 0;
  TemBalanca = false;
  CupomAberto = true;
  // The entry boxes show the item until the next code; the status line's summary of the last payment
  // belonged to that sale.
  m_tela.ItemAdicionado = adicionado;
  vTroco.clear();

  // 17. The first item of a consumer's sale offers to identify him.
  // An identification given up ends there; the item stays in the sale.
  if (cliente == 0 && Variavel.ORDEMPRODUTO == 1 && m_itens.PDV_IDENTIFICACPFNOVAVENDA == 1 && m_ctx.Mensagem &&
      m_ctx.Mensagem->MostraMensagem(eMSG::MSG_CONF, "Deseja informar o CPF na Venda?", "IDENTIFICA CLIENTE") == MsgSim) {
    try {
      btnSelecionaIdentificaClick();
    } catch (const EAbort&) {
    }
  }
}
