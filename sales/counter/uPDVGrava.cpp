// Recording the counter's sale: every row of the document, the credits, stock and costs, loyalty,
// commission, item log, PIX link, the order freed and the day's ticket, in one transaction of the
// counter's connection; and the log of a cleared sale.

#include "sales/counter/uPDVLogic.h"

#include "sales/documents/uGravaDocumento.h"
#include "sales/documents/uNumeracaoDocumento.h"

#include "stock/uCustosEstoque.h"

#include "core/persistence/uClassNF_PRODUTOSLOG.h"
#include "core/payments/uComissao.h"
#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"
#include "core/payments/uFidelidade.h"
#include "core/routines/uGeraSenha.h"
#include "core/documents/uMovimentaEstoque.h"
#include "core/documents/uPadroesEmpresa.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/SysUtils.h"

#include <chrono>

namespace {

constexpr const char* kSecao = "VendaPDV";

void ExecutaSql(TFDConnectionMorv& c, const std::string& sql, const std::vector<std::pair<const char*, Variant>>& params) {
  db::Query q(c.FDConnection(), &c.FDTransaction());
  q.SQL(sql);
  for (const auto& [nome, valor] : params) q.ParamByName(nome).Value(valor);
  q.ExecSQL();
}

}  // namespace

void TfrmPDVLogic::GravaIDNFVendaPDV(int idnf) {
  // One write of the file for all its keys.
  TMemIniFile ini(ArquivoVendaPDV());
  ini.WriteInteger(kSecao, "IDNF", idnf);
  // The payments already charged, so that whoever takes the sale up knows not to charge them again.
  for (int i = 1; i <= cdsOperacaoNF.RecordCount(); ++i) {
    const Variant& aut = cdsOperacaoNF.ValueAt(i, "AUTORIZACAO");
    if (aut.IsNull() || aut.AsString().empty()) continue;
    ini.WriteString("OPERACAO==" + std::to_string(i), "IDOPERACAO", cdsOperacaoNF.ValueAt(i, "IDOPERACAO").AsString());
    ini.WriteString("OPERACAO==" + std::to_string(i), "VALOR", CurrToStr(cdsOperacaoNF.ValueAt(i, "VALORTOTAL").AsCurrency()));
    ini.WriteString("OPERACAO==" + std::to_string(i), "AUTORIZACAO", aut.AsString());
  }
  ini.UpdateFile();
}

void TfrmPDVLogic::GravaNF_InativaProdutos(TFDConnectionMorv& c, const std::vector<TProdutoEstoque>& estoque) {
  if (!m_dmConfig || ConfigInteiro(&m_dmConfig->fdqConfig, "PROD_INATIVARPRODUTOZERADO") != 1) return;
  for (const TProdutoEstoque& e : estoque) {
    if (e.Anterior - e.Quantidade > Currency()) continue;
    ExecutaSql(c, "UPDATE PRODUTO_ESTOQUE SET VENDASSNF = 0, ESTOQUE = 0 WHERE IDPRODUTO = :P", {{"P", Variant(e.IDProduto)}});
    ExecutaSql(c, "UPDATE PRODUTOS SET ATIVO = 0 WHERE CODIGO = :P", {{"P", Variant(e.IDProduto)}});
  }
}

void TfrmPDVLogic::BasesComissao(TFDConnectionMorv& c) {
  BaseComissaoVista = BaseComissaoPrazo = Currency();
  const Currency total = ValorCampo(cdsNF, "VALORTOTAL");
  if (ComissaoItens > Currency() && total != Currency()) {
    db::Query q(c.FDConnection(), &c.FDTransaction());
    q.SQL("SELECT PAGACOMISSAO, PERCENTUALCOMISSAO, TIPO FROM OPERACOES O WHERE O.CODIGO = :PARAM");
    for (int i = 1; i <= cdsOperacaoNF.RecordCount(); ++i) {
      q.Close();
      q.ParamByName("PARAM").AsInteger(cdsOperacaoNF.ValueAt(i, "IDOPERACAO").AsInteger());
      q.Open();
      if (q.Eof() || q.Fields(0).IsNull() || q.Fields(0).AsInteger() != 1) continue;
      const Currency percentual = q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
      const int tipo = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
      const Currency valor = cdsOperacaoNF.ValueAt(i, "VALORTOTAL").AsCurrency();
      const Currency parte = Currency::Divide(
          Currency::DivideInt(Currency::Multiply(valor, percentual, TRoundingMode::HalfUp), 100, TRoundingMode::HalfUp),
          total, TRoundingMode::HalfUp).RoundTo(2, TRoundingMode::HalfUp);
      (tipo == 3 || tipo == 28 ? BaseComissaoPrazo : BaseComissaoVista) +=
          Currency::Multiply(ComissaoItens, parte, TRoundingMode::HalfUp);
    }
  }
  // A fiscal operation that pays no commission leaves none.
  const db::TClientField* paga = fdqCFOP.Active() && !fdqCFOP.IsEmpty() ? fdqCFOP.FindField("PAGACOMISSAO") : nullptr;
  if (paga && !paga->IsNull() && paga->AsInteger() == 0) ComissaoItens = BaseComissaoVista = BaseComissaoPrazo = Currency();
}

void TfrmPDVLogic::GravaVenda() {
  TFDConnectionMorv& c = Conexao();
  RepeticoesGravacao = 0;
  // Another counter holding the model's number, the day's ticket or a product's stock row is no
  // fault of this sale: the whole attempt is rolled back and made again after a short random pause,
  // for as long as a cashier would wait, so that one sale is one press of F12.
  const auto inicio = std::chrono::steady_clock::now();
  for (int tentativa = 1;; ++tentativa) {
    const int idAnterior = Variavel.IDNF;
    const TDadosPIX pixAnterior = DadosPIXVenda;
    try {
      GravaVendaUmaVez(c);
      break;
    } catch (const std::exception& e) {
      // Nothing of this attempt stays; the sale on the screen keeps its items and payments (charged
      // ones with their authorisations) for the next attempt.
      try {
        c.Rollback();
      } catch (...) {
      }
      Variavel.IDNF = idAnterior;
      DadosPIXVenda = pixAnterior;
      try {
        c.StartTransaction();
      } catch (...) {
      }
      const bool conflito = ConflitoDeBloqueio(e);
      const auto passado = std::chrono::steady_clock::now() - inicio;
      if (conflito && passado < std::chrono::seconds(20)) {
        ++RepeticoesGravacao;
        EsperaAposConflito(tentativa + 1, 200);
        continue;
      }
      // The database's own words mean nothing to a cashier.
      if (conflito)
        throw Exception("Erro ao gravar documento. Detalhe: outros caixas estão gravando ao mesmo tempo. Pressione F12 "
                        "novamente.");
      const std::string causa = e.what();
      throw Exception(causa.rfind("Erro ao gravar documento", 0) == 0 ? causa : "Erro ao gravar documento. Detalhe: " + causa);
    }
  }
  cdsNFProdutoControle.MergeChangeLog();
  m_pagamentoCapturado = false;
  c.StartTransaction();
  Fase("depois_commit");
}

void TfrmPDVLogic::Fase(const char* nome) {
  if (FaseGravacao) FaseGravacao(nome);
}

void TfrmPDVLogic::GravaVendaUmaVez(TFDConnectionMorv& c) {
  ComissaoItens = BaseComissaoVista = BaseComissaoPrazo = TotalParcelas = Currency();
  QuantidadeParcelas = 0;
  // The counter's transaction holds only what it read: the sale gets a transaction of its own on
  // the same connection, so that every row below commits together or not at all.
  if (c.FDTransaction().Active()) c.Commit();
  c.StartTransaction();
  TGravacaoDocumento g{c, m_ctx.Empresa, m_ctx.LocalEstoque, m_dmConfig ? &m_dmConfig->fdqConfig : nullptr};
  m_tela.edResumo = "Gravando Cabeçalho... [Gravando Documento]";
  // The header goes in with the proposed number: the model's row is taken only once the rows that
  // do not copy the number are in, so that the other counters wait for it as briefly as can be.
  const int idnf = GravaNF(g, cdsNF, Now(), false);
  Variavel.IDNF = idnf;
  Fase("cabecalho");
  // Before the commit the file names the drawn id: a file left by a crash after the commit
  // belongs to a recorded sale and is not taken up again.
  GravaIDNFVendaPDV(idnf);
  Fase("arquivo");

  m_tela.edResumo = "Gravando Produtos... [Gravando Documento]";
  const TItensGravados itens = GravaNF_Produtos(g, idnf, Variavel.ATUALIZAESTOQUE, cdsProdutosNF, cdsFichas);
  ComissaoItens = itens.Comissao;
  GravaNF_Servicos(g, idnf, cdsServicosNF);
  Fase("itens");
  GravaNF_InativaProdutos(c, itens.Estoque);
  m_tela.edResumo = "Gravando Comandas... [Gravando Documento]";
  GravaNF_Comandas(g, idnf, cdsComandas);
  if (cdsComandas.Active() && !cdsComandas.IsEmpty()) {
    cdsComandas.Last();
    Variavel.IDCOMANDA = InteiroCampo(cdsComandas, "IDCOMANDA");
  }
  m_tela.edResumo = "Gravando Lotes... [Gravando Documento]";
  GravaNF_LotesEMedicamentos(g, idnf, TextoCampoNF("NOMEPESSOA"), cdsNFProdutoControle);
  MovimentaEstoqueNF(c, idnf);
  // The costs and secondary stock belong to the sale: recorded with it, never a sale without them.
  if (!AtualizaCustosEstoqueNF(c.FDTransaction(), idnf) && m_ctx.Mensagem)
    m_ctx.Mensagem->GravaLog("Custos", "Custos do documento " + std::to_string(idnf) + " não atualizados por completo.");
  // The item log names the sale by its id, not by its number.
  m_tela.edResumo = "Gravando Log... [Gravando Documento]";
  GravaLogProdutos(c, idnf, cdsLogItensNF);
  LimpaNF_Operacoes(g, idnf);
  // The commission reads the sale's payments and instalments as the screen holds them, and its
  // person, never the number: it goes in before the number, as does the order freed.
  const int cliente = InteiroCampo(cdsNF, "IDPESSOAS");
  const int vendedor = InteiroCampo(cdsNF, "IDVENDEDOR");
  BasesComissao(c);
  QuantidadeParcelas = cdsFaturaNF.Active() ? cdsFaturaNF.RecordCount() : 0;
  m_tela.edResumo = "Gravando Comissão... [Gravando Documento]";
  if (m_terminal.ComissaoPDV && m_ctx.Mensagem)
    GravaComissao(c.FDTransaction(), *m_ctx.Mensagem, idnf, QuantidadeParcelas, vendedor, ValorCampo(cdsNF, "VALORTOTAL"),
                  BaseComissaoVista, BaseComissaoPrazo, false);
  if (Variavel.IDCOMANDA > 0) {
    db::Query& q = c.FDConnection().KeptQuery(
        "UPDATE COMANDAS C SET C.OBS = NULL, C.IDPESSOA = 0, C.PAGAMENTOMESA = 0 WHERE C.ID = :PARAM", &c.FDTransaction());
    q.ParamByName("PARAM").AsInteger(Variavel.IDCOMANDA);
    q.ExecSQL();
  }
  Fase("estoque");

  // From here on the rows copy the number: the model's row is held from here to the commit, and
  // every other counter's sale waits for it, so only what needs the number is done after it.
  const auto pedeNumero = std::chrono::steady_clock::now();
  IDDocumento = NumeraNF(g, idnf, cdsNF);
  const auto temNumero = std::chrono::steady_clock::now();
  m_tela.edResumo = "Gravando Referenciados... [Gravando Documento]";
  GravaNF_DocumentosReferenciados(g, idnf, IDDocumento, cdsIDBaseada);
  m_tela.edResumo = "Gravando Operações... [Gravando Documento]";
  GravaNF_Operacoes(g, idnf, cdsOperacaoNF, false);
  Fase("operacoes");
  m_tela.edResumo = "Gravando Faturas... [Gravando Documento]";
  const TFaturasGravadas faturas = GravaNF_Faturas(g, idnf, cdsFaturaNF);
  QuantidadeParcelas = faturas.Quantidade;
  TotalParcelas = faturas.Total;
  Fase("faturas");
  if (m_dmConfig) {
    const TAmbienteFidelidade ambiente{*m_ctx.dm, *m_dmConfig, m_ctx.Empresa};
    std::string nome = m_tela.lbCliente;
    if (nome.rfind("Cliente: ", 0) == 0) nome = nome.substr(9);
    const int caixa = m_ctx.IDCaixaPrincipal ? m_ctx.IDCaixaPrincipal() : IDCaixa;
    UsaCreditoCliente(c.FDTransaction(), ambiente,
                      TUsoCredito{cliente, nome, m_ctx.IDFuncionario, varSaldoCredito, UtilizaSaldoCredito, idnf, caixa,
                                  vendedor, &cdsOperacaoNF});
    UsaCreditoFidelidade(c.FDTransaction(), ambiente,
                         TUsoCredito{cliente, nome, m_ctx.IDFuncionario, varSaldoFidelidade, UtilizaSaldoFidelidade, idnf,
                                     caixa, vendedor, &cdsOperacaoNF});
  }
  Fase("creditos");
  // Neither the consumer nor the parametrisation customer earns points (GeraCreditoFidelidade
  // asks the base only to find that out).
  if (cliente > 1) GeraCreditoFidelidade(c.FDTransaction(), idnf);

  // The PIX charge tied to the document, with the sale or not at all.
  GravaNF_Pix(g, idnf, IDDocumento, cliente, TextoCampoNF("NOMEPESSOA"), "PAFPDV", DadosPIXVenda);
  // The day's ticket row is shared by every counter: drawn last, it is held only for the commit.
  GeraSenhaNaTransacao(c.FDConnection(), c.FDTransaction(), "SENHANF", idnf);
  Fase("antes_commit");
  c.Commit();
  const auto fim = std::chrono::steady_clock::now();
  TemposGravacao.EsperaNumero = std::chrono::duration_cast<std::chrono::microseconds>(temNumero - pedeNumero);
  TemposGravacao.NumeroRetido = std::chrono::duration_cast<std::chrono::microseconds>(fim - temNumero);
}

bool TfrmPDVLogic::GravaLogItensNF(bool LimpaVenda) {
  (void)LimpaVenda;
  if (m_itens.NF_GRAVALOGITENSNF != 1) return false;
  std::string motivo = "COMANDO LIMPA VENDA EXECUTADO";
  if (m_itens.NF_MOTIVOLOGITENS == 1) {
    motivo = MotivoCancelamento();
    if (Trim(motivo).empty()) throw Exception("Você precisa digitar um motivo!");
  }
  // One transaction for the whole log: a sale is logged whole or not at all.
  TFDConnectionMorv& c = Conexao();
  if (c.FDTransaction().Active()) c.Commit();
  c.StartTransaction();
  try {
    db::Query q(c.FDConnection(), &c.FDTransaction());
    q.SQL("INSERT INTO NF_LOG (TIPOLOG, IDUSER, IDFUNCIONARIO, IDUSERLIBEROU, IDFUNCIONARIOLIBEROU, IDPRODUTO, "
          "QUANTIDADE, VALORTOTAL, DATAHORA, MOTIVO, DOCUMENTO) VALUES (1, :U, :F, :UL, :FL, :P, :Q, :V, :D, :M, :DOC)");
    const int liberouUser = m_ctx.dm ? m_ctx.dm->MorvParametros.UserLiberou : 0;
    const int liberouPessoa = m_ctx.dm ? m_ctx.dm->MorvParametros.PessoaLiberou : 0;
    for (int i = 1; i <= cdsProdutosNF.RecordCount(); ++i) {
      q.ParamByName("U").AsInteger(m_ctx.User);
      q.ParamByName("F").AsInteger(m_ctx.IDUsuario);
      q.ParamByName("UL").AsInteger(liberouUser);
      q.ParamByName("FL").AsInteger(liberouPessoa);
      q.ParamByName("P").AsInteger(cdsProdutosNF.ValueAt(i, "CODIGOPRODUTO").AsInteger());
      q.ParamByName("Q").AsCurrency(cdsProdutosNF.ValueAt(i, "QUANTIDADE").AsCurrency());
      q.ParamByName("V").AsCurrency(cdsProdutosNF.ValueAt(i, "VALORTOTAL").AsCurrency());
      q.ParamByName("D").Value(Variant(Now()));
      q.ParamByName("M").AsString(motivo);
      q.ParamByName("DOC").AsInteger(InteiroCampo(cdsNF, "DOCUMENTO"));
      q.ExecSQL();
    }
    c.Commit();
  } catch (...) {
    try {
      c.Rollback();
    } catch (...) {
    }
    c.StartTransaction();
    throw;
  }
  c.StartTransaction();
  return true;
}
