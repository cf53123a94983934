// Closing the counter's sale: the payment dialog, the validation and recording, and what follows the
// commit (drawer, prints, fiscal document, next sale).

#include "sales/counter/uPDVImpressoes.h"
#include "sales/counter/uPDVLogic.h"

#include "sales/documents/uGravaDocumento.h"
#include "sales/documents/uNumeracaoDocumento.h"

#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"
#include "core/documents/uPadroesEmpresa.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

constexpr const char* kDocumentos = "DOCUMENTOS";
constexpr const char* kSemDocumento = "Não foi possível emitir o documento eletrônico desta venda.";
constexpr const char* kSemAutorizacaoComunicador =
    "O documento eletrônico desta venda ainda não foi autorizado: a venda está gravada e o documento ainda precisa "
    "ser enviado.";

void Poe(db::ClientDataSet& cds, const char* campo, const Variant& v) {
  if (db::TClientField* f = cds.FindField(campo)) f->SetValue(v);
}

}  // namespace

void TfrmPDVLogic::GeraObsListaPreco() {
  if (!TemLista || !m_terminal.GeraObsLista) return;
  db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());
  q.SQL("SELECT FIRST 1 1 FROM LISTAPRECOITENS");
  q.Open();
  if (q.Eof()) return;
  const bool ativa = m_itens.PROD_LISTADEPRECOATIVA == 1;
  std::string obs = TextoCampoNF("OBSERVACAO");
  for (int i = 1; i <= cdsProdutosNF.RecordCount(); ++i) {
    q.Close();
    q.SQL(ativa ? "SELECT FIRST 1 PRO.PRECO FROM LISTAPRECO L JOIN LISTAPRECOITENS LI ON LI.IDLISTA = L.CODIGO "
                  "JOIN PRODUTOS PRO ON PRO.CODIGO = LI.IDPRODUTO WHERE LI.IDPRODUTO = :P AND L.DATA >= CURRENT_TIMESTAMP "
                  "AND L.ATIVO = 1"
                : "SELECT FIRST 1 PRO.PRECO FROM LISTAPRECO L JOIN LISTAPRECOITENS LI ON LI.IDLISTA = L.CODIGO "
                  "JOIN PRODUTOS PRO ON PRO.CODIGO = LI.IDPRODUTO JOIN PESSOAS P ON P.IDLISTAPRECO = L.CODIGO "
                  "WHERE LI.IDPRODUTO = :P AND L.DATA >= CURRENT_TIMESTAMP AND P.CODIGO = :C");
    q.ParamByName("P").AsInteger(cdsProdutosNF.ValueAt(i, "CODIGOPRODUTO").AsInteger());
    if (!ativa) q.ParamByName("C").AsInteger(InteiroCampo(cdsNF, "IDPESSOAS"));
    q.Open();
    if (q.Eof() || q.Fields(0).IsNull()) continue;
    obs += " Desco. Prod: " + cdsProdutosNF.ValueAt(i, "IDORDEM").AsString() + " R$" +
           FormatCurr("#,##0.00", q.Fields(0).AsCurrency() - cdsProdutosNF.ValueAt(i, "VALORUNITARIO").AsCurrency()) + " ";
  }
  Poe(cdsNF, "OBSERVACAO", Variant(obs));
}

void TfrmPDVLogic::NumeraDocumento() {
  if (!fdqModelo.Active() || !fdqModelo.Locate("MODELO", {Variant(m_tela.Modelo)})) return;
  const int idModelo = fdqModelo.FieldByName("CODIGO").AsInteger();
  Poe(cdsNF, "MODELO", Variant(m_tela.Modelo));
  Poe(cdsNF, "IDMODELO", Variant(idModelo));
  if (const std::optional<TNumeroModelo> n = ::BuscaNumero(Conexao(), m_tela.Modelo, m_ctx.Empresa, idModelo)) {
    Poe(cdsNF, "DOCUMENTO", Variant(n->Documento));
    Poe(cdsNF, "SERIE", Variant(n->Serie));
    Poe(cdsNF, "AMBIENTE", Variant(n->Ambiente));
    m_tela.lbDocumento = std::to_string(n->Documento);
  }
}

void TfrmPDVLogic::DesfazPagamento() {
  Variavel.VALOROUTROS = Variavel.DESCONTO = Variavel.DESCONTO_NF = Variavel.VALORFRETE = Variavel.VALORACRESCIMO =
      Variavel.VALORCOUVERT = Variavel.FRETE_NF = Variavel.ACRESCIMO_NF = Variavel.OUTROS_NF = Currency();
  for (const char* c : {"VALOROUTROS", "VALORDESCONTOS_NF", "VALORDESCONTOS_PROD", "VALORDESCONTO", "VALORFRETE",
                        "VALORACRESCIMO", "COUVERT"})
    Poe(cdsNF, c, Variant(Currency()));
  // The payment rows the dialog added go too: what stays of the sale is what the cashier entered.
  if (cdsOperacaoNF.Active())
    while (!cdsOperacaoNF.IsEmpty()) {
      cdsOperacaoNF.First();
      cdsOperacaoNF.Delete();
    }
  if (cdsFaturaNF.Active())
    while (!cdsFaturaNF.IsEmpty()) {
      cdsFaturaNF.First();
      cdsFaturaNF.Delete();
    }
  m_pagamentoCapturado = false;
  RecalculaNF();
  RecalculaNF();
  m_tela.edResumo = "PASSE O ITEM";
}

void TfrmPDVLogic::FechaPagamentoVenda(bool vista) {
  const Currency total = ValorCampo(cdsNF, "VALORTOTAL");
  const bool soCouvert = m_dmConfig && ConfigInteiro(&m_dmConfig->fdqConfig, "IDPRODUTO_COUVERT") > 0 &&
                         (total == Currency() || ValorCampo(cdsNF, "VALORPRODUTO") == Currency());
  if (!(total > Currency()) && !soCouvert) return;
  if (m_pagamentoCapturado) {
    // The card or PIX was charged before the recording failed: no new charge, the same payment is
    // recorded again.
    Mostra(eMSG::MSG_INF, "Esta venda já tem pagamento autorizado em cartão ou PIX. A venda será gravada "
                          "novamente com a mesma autorização, sem nova cobrança.");
    varFinalizandoVenda = true;
    FechaVendaNovo();
    varFinalizandoVenda = false;
    return;
  }
  m_tela.edResumo = "AGUARDANDO PAGAMENTO...";
  CalculaPacote();
  RecalculaNF();
  GeraObsListaPreco();
  NumeraDocumento();
  GravaModeloVendaPDV();
  const int r = MostraPagamento ? MostraPagamento(vista) : 2;
  if (r == 1) {
    varFinalizandoVenda = true;
    FechaVendaNovo();
  } else {
    DesfazPagamento();
  }
  varFinalizandoVenda = false;
}

bool TfrmPDVLogic::FechaVendaNovo() {
  varFinalizandoVenda = true;
  m_tela.edResumo = "Fechando Venda... [Gravando Documento]";
  // The payment may have changed the model: the document takes the one now chosen.
  NumeraDocumento();
  if (!ValidaNF()) {
    varFinalizandoVenda = false;
    return false;
  }
  try {
    GravaVenda();
  } catch (const std::exception& e) {
    if (m_ctx.Mensagem) {
      m_ctx.Mensagem->MostraMensagem(eMSG::ERR_OTHER, "Erro ao gravar documento", kDocumentos, e.what());
      if (m_pagamentoCapturado)
        m_ctx.Mensagem->MostraMensagem(eMSG::MSG_WAR, "Os pagamentos em cartão ou PIX já autorizados ficam na venda: "
                                                      "ao fechar novamente ela é gravada sem nova cobrança.");
    }
    varFinalizandoVenda = false;
    return false;
  }
  // The sale is in the base: nothing of it is to be taken up again.
  std::error_code ec;
  std::filesystem::remove(ArquivoVendaPDV(), ec);
  if (InteiroCampo(cdsNF, "ENTREGA") == 1 && m_dmConfig &&
      ConfigInteiro(&m_dmConfig->fdqConfig, "DAV_CHAMAROMANEIO") == 1 && Pos.AbreControleEntrega) {
    m_tela.edResumo = "Imprimindo... [Gravando Documento]";
    Pos.AbreControleEntrega(Variavel.IDNF);
  }
  AposGravacao();
  return true;
}

int TfrmPDVLogic::AguardaComunicador(int idnf) {
  TFDConnectionMorv& c = Conexao();
  auto espera = [this] {
    if (Pos.Espera1s)
      Pos.Espera1s();
    else
      std::this_thread::sleep_for(std::chrono::seconds(1));
  };
  if (c.FDTransaction().Active()) c.Commit();
  c.StartTransaction();
  try {
    InsereInstrucaoNFe(c, idnf, 1, 1, "");
    c.Commit();
  } catch (...) {
    c.Rollback();
    c.StartTransaction();
    throw;
  }
  c.StartTransaction();
  espera();
  int tentativa = 1;
  for (; tentativa <= 14; ++tentativa) {
    if (m_ctx.Mensagem)
      m_ctx.Mensagem->MostraMensagem(eMSG::WAIT_TEXT, "Aguardando envio de XML. Tentativa: " + std::to_string(tentativa),
                                     "ENVIANDO DOCUMENTO");
    espera();
    try {
      db::Query q(c.FDConnection(), &c.FDTransaction());
      q.SQL("SELECT STATUS FROM NF WHERE CODIGO = :PARAM");
      q.ParamByName("PARAM").AsInteger(idnf);
      q.Open();
      if (!q.Eof() && !q.Fields(0).IsNull() && Trim(q.Fields(0).AsString()) == "100") {
        if (Pos.ImprimeDANFE) Pos.ImprimeDANFE(idnf);
        return tentativa;
      }
    } catch (const std::exception& e) {
      if (m_ctx.Mensagem) m_ctx.Mensagem->GravaLog("Comunicador", e.what());
    }
  }
  // The wait is over without the authorisation: the cashier must not take the document for issued.
  if (m_ctx.Mensagem)
    m_ctx.Mensagem->MostraMensagem(eMSG::MSG_WAR, kSemAutorizacaoComunicador, kDocumentos,
                                   "O documento continua na fila do comunicador de documentos, que o envia à SEFAZ.");
  return tentativa - 1;
}

bool TfrmPDVLogic::AposGravacao() {
  const int idnf = Variavel.IDNF;
  FinalizaTEFSilencioso();
  TFDConnectionMorv& c = Conexao();
  auto novaTransacao = [&c] {
    if (c.FDTransaction().Active()) c.Commit();
    c.StartTransaction();
  };

  // Costs, the PIX link, the day's ticket and the order freed were recorded with the sale.

  // The cash drawer.
  if (m_ctx.POSNAOFISCAL)
    AbreGavetaNao(*m_ctx.POSNAOFISCAL, m_terminal.Gaveta, false, false,
                  ValorCampo(cdsNF, "VALORDINHEIRO").ToDouble(), [this] { return Confirma("Deseja abrir a gaveta?"); },
                  [this](const std::string& erro) { Mostra(eMSG::MSG_ERR, erro); });

  // Slips, kitchen orders and product tickets.
  if (Impressoes) {
    Impressoes->ImprimeDuplicata();
    Impressoes->ImprimeOutrosCozinha();
    if (cdsFichas.Active() && !cdsFichas.IsEmpty() && m_ctx.Mensagem &&
        m_ctx.Mensagem->MostraMensagem(eMSG::MSG_CONF, "Deseja imprimir ficha de produto?") == MsgSim)
      Impressoes->ImprimeFichaProduto();
  }
  if (!DadosPIXVenda.CHAVEPIX.empty() && Pos.ImprimeReciboPix) Pos.ImprimeReciboPix();
  if (Pos.AbreControleEntrega) Pos.AbreControleEntrega(idnf);

  const Currency troco = ValorCampo(cdsNF, "VALOROUTROS_SOMADO");
  if (cdsOperacaoNF.Active() && !cdsOperacaoNF.IsEmpty()) {
    Poe(cdsNF, "VALORDESCONTOS_NF", Variant(Currency()));
    Poe(cdsNF, "VALOROUTROS", Variant(Currency()));
    Variavel.TOTALNF = Variavel.BASEDESCONTO = Variavel.DESCONTO = Currency();
  }
  Variavel.VALOROUTROS = Currency();

  // The electronic document, sent at once or through the communicator. Its routines show their own
  // messages; nothing here stops the next sale.
  const std::string modelo = TextoCampoNF("MODELO").empty() ? m_tela.Modelo : TextoCampoNF("MODELO");
  const auto config = [this](const char* col) { return m_dmConfig ? ConfigInteiro(&m_dmConfig->fdqConfig, col) : 0; };
  if ((modelo == "55" && config("NFE_GERAAUT") == 1) || (modelo == "65" && config("NFCE_GERAAUTOMATICO") == 1)) {
    try {
      if (Pos.Comunicador) {
        AguardaComunicador(idnf);
      } else {
        m_tela.edResumo = "Gerando NF-e/NFC-e. Aguarde... [Documento Eletrônico]";
        db::Query q(c.FDConnection(), &c.FDTransaction());
        q.SQL("SELECT FIRST 1 EMISSAO, EMISSAO_NFCE FROM CONFIG_EMISSORELETRONICO WHERE EMPRESA = :E ORDER BY CODIGO");
        q.ParamByName("E").AsInteger(m_ctx.Empresa);
        q.Open();
        const int emissao = q.Eof() || q.Fields(modelo == "55" ? 0 : 1).IsNull() ? 0 : q.Fields(modelo == "55" ? 0 : 1).AsInteger();
        q.Close();
        const bool envia = emissao != 1 && emissao != 8;
        if (envia) m_tela.edResumo = "Enviando NF-e/NFC-e. Aguarde... [Documento Eletrônico]";
        if (Pos.DocumentoDireto) Pos.DocumentoDireto(idnf, modelo, envia);
      }
      novaTransacao();
    } catch (const std::exception& e) {
      // The sale is recorded whatever happened here, but the cashier must not take it for issued.
      if (m_ctx.Mensagem) {
        m_ctx.Mensagem->GravaLog("Documento eletrônico", e.what());
        m_ctx.Mensagem->MostraMensagem(eMSG::ERR_OTHER, kSemDocumento, kDocumentos,
                                       "A venda está gravada; o documento eletrônico ainda precisa ser emitido e "
                                       "enviado.");
      }
    }
  }

  // The batches and prescriptions sheet.
  if (cdsNFProdutoControle.Active() && !cdsNFProdutoControle.IsEmpty() && Impressoes && m_ctx.Mensagem &&
      m_ctx.Mensagem->MostraMensagem(eMSG::CONF_OTHER, "Deseja imprimir ficha de receitas/lotes") == MsgSim) {
    try {
      Impressoes->ImprimeLotesReceitas();
    } catch (const std::exception& e) {
      if (m_ctx.Mensagem) m_ctx.Mensagem->MostraMensagem(eMSG::ERR_OTHER, "#02 Ocorreu um erro!", {}, e.what());
      return false;
    }
  }

  if (Variavel.CONTROLE)
    Confirma("Esse documento é baseado em DAV, se você fechar, o documento fiscal será cancelado. Deseja fechar?");
  DadosPIXVenda.Clear();
  NovaVenda();
  if (troco > Currency()) m_tela.edResumo = "CAIXA LIVRE - ULT. TROCO: R$" + FormatCurr("#,##0.00", troco);
  varFinalizandoVenda = false;
  if (Impressoes) Impressoes->ImprimeVendaGravada(idnf);
  return true;
}
