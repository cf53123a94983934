// The invoice's item grid: quantity and price corrected in place, the customer's order number and
// item, the item's tax form, removing an item (with its log and the billed pre-sale's question),
// moving an item up or down, and pricing every item again from the register.

#include "invoices/uNFLogic.h"

#include "core/persistence/uDataSets.h"
#include "core/routines/uDatabaseRoutines.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <memory>
#include <vector>

namespace {

constexpr TRoundingMode kPar = TRoundingMode::HalfEven;
constexpr int kEsquerda = 37, kAcima = 38, kDireita = 39, kAbaixo = 40;

bool Editando(const db::ClientDataSet& cds)
{
  return cds.State() == db::TDataSetState::dsEdit || cds.State() == db::TDataSetState::dsInsert;
}

std::string Texto(db::ClientDataSet& cds, const char* campo)
{
  const db::TClientField* f = cds.FindField(campo);
  return !f || f->IsNull() ? std::string() : f->AsString();
}

int Inteiro(db::ClientDataSet& cds, const char* campo)
{
  const db::TClientField* f = cds.FindField(campo);
  return !f || f->IsNull() ? 0 : f->AsInteger();
}

// The current row's total from its quantity and unit price, at 2 places.
void TotalDaLinha(db::ClientDataSet& it)
{
  it.FieldByName("VALORTOTAL")
      .AsCurrency(Currency::Multiply(ValorCampo(it, "VALORUNITARIO"), ValorCampo(it, "QUANTIDADE"), kPar).RoundTo(2, kPar));
}

void UnitarioTributavel(db::ClientDataSet& it)
{
  const Currency qt = ValorCampo(it, "QUANTIDADETRIBUTAVEL");
  if (!qt.IsZero())
    it.FieldByName("VALORUNITARIOTRIBUTAVEL")
        .AsCurrency(Currency::Divide(ValorCampo(it, "VALORTOTAL"), qt, kPar).RoundTo(4, kPar));
}

// What a removal may have changed, to be put back when it fails half-way: the rows of the datasets
// (with their change logs), the header's row being typed, the removed-items log, the form's
// working record and screen.
class TDesfazRemocao {
public:
  TDesfazRemocao(TdmDataSets& d, db::ClientDataSet* log, nf::TVariavel& variavel, TTelaNF& tela)
      : m_variavel(variavel), m_tela(tela), m_copiaVariavel(variavel), m_copiaTela(tela), m_nf(d.cdsNF)
  {
    for (db::ClientDataSet* cds : {&d.cdsProdutosNF, &d.cdsDescontoPacote, &d.cdsNFProdutoControle, &d.cdsOperacaoNF,
                                   &d.cdsFaturaNF, log})
      if (cds && cds->Active() && !Editando(*cds))
        m_pontos.emplace_back(cds, cds->SavePoint());
    for (int i = 0; m_nf.Active() && i < m_nf.FieldCount(); ++i)
      m_cabecalho.push_back(m_nf.Fields(i).Value());
  }

  void Desfaz() noexcept
  {
    for (auto& [cds, ponto] : m_pontos)
      if (cds->Active())
        cds->RestoreSavePoint(*ponto);
    try {
      if (Editando(m_nf))
        for (size_t i = 0; i < m_cabecalho.size(); ++i)
          if (!m_nf.Fields(static_cast<int>(i)).ReadOnly())
            m_nf.Fields(static_cast<int>(i)).SetValue(m_cabecalho[i]);
    } catch (...) {
    }
    m_variavel = m_copiaVariavel;
    m_tela = m_copiaTela;
  }

private:
  nf::TVariavel& m_variavel;
  TTelaNF& m_tela;
  nf::TVariavel m_copiaVariavel;
  TTelaNF m_copiaTela;
  db::ClientDataSet& m_nf;
  std::vector<Variant> m_cabecalho;
  std::vector<std::pair<db::ClientDataSet*, std::shared_ptr<const db::ClientDataSet::TSavePoint>>> m_pontos;
};

} // namespace

void TfrmNFLogic::dbgProdutosDblClick(const std::string& campo)
{
  db::ClientDataSet& it = dmDataSets().cdsProdutosNF;
  if (campo == "IDBICO")
    return;
  if (campo == "IDTANQUE") {
    if (m_ctx.Telas.ConsultaDAVAberta && m_ctx.Telas.ConsultaDAVAberta()) {
      if (ConfigInt("DAV_FATURAPARCIAL") == 1 && !PerguntouMantemItemNoDav) {
        PerguntouMantemItemNoDav = true;
        MantemItemNoDav =
            m_ctx.Mensagem->MostraMensagem(eMSG::CONF_OTHER,
                                           "Esta configuração vale para todos os itens que você remover: Você está "
                                           "removendo um produto que consta no DAV, deseja deixar o DAV aberto com "
                                           "este(s) item(s)?") == MsgSim;
      }
      if (m_ctx.Telas.PermissaoEspecial && m_ctx.Telas.PermissaoEspecial(90))
        DeletaProduto();
      return;
    }
    DeletaProduto();
    return;
  }
  if (!it.Active() || it.IsEmpty())
    return;
  if (campo == "LANCATRIBUTACAO") {
    Tela.Tributacao = 0;
    if (!Editando(it))
      it.Edit();
    it.FieldByName("TRIBUTACAODIGITADA").AsInteger(1);
    if (m_ctx.Telas.LancaTributacao)
      m_ctx.Telas.LancaTributacao(TipoDocumento, {}, {}, {});
    if (Editando(it))
      it.Post();
    return;
  }
  if (campo == "QUANTIDADETRIBUTAVEL" || TipoDocumento == TTipoDocumento::tdEntradaTerceiros)
    return;
  auto pergunta = [this](const char* texto) {
    MsgTexto.clear();
    const int r = Mostra(eMSG::MSG_INPUT_TEXT, texto);
    return r == 0 ? std::string() : MsgTexto;
  };
  Variavel.NUMEROPEDIDO = pergunta("Digite numero do PEDIDO");
  Variavel.ITEMPEDIDO = pergunta("Digite numero do Item do Pedido");
  if (!Editando(it))
    it.Edit();
  it.FieldByName("IDTANQUE").AsInteger(1);
  it.FieldByName("MD5").AsString(Variavel.NUMEROPEDIDO);
  it.FieldByName("IDBICO").AsInteger(StrToIntDef(Trim(Variavel.ITEMPEDIDO), 0));
  it.Post();
  Variavel.ITEMPEDIDO = "1";
}

bool TfrmNFLogic::InsereLogItensNF(int IDItem, int IDUsuario, Currency Qtn, const std::string& Descricao,
                                   const std::string& Motivo)
{
  db::ClientDataSet* log = m_ctx.LogItensNF;
  if (!log || !log->Active())
    return false;
  try {
    log->Append();
    log->FieldByName("IDUSUARIO").AsInteger(IDUsuario);
    log->FieldByName("DATAHORA").AsDateTime(Now());
    log->FieldByName("IDPRODUTO").AsInteger(IDItem);
    log->FieldByName("DESCRICAO").AsString(Descricao);
    log->FieldByName("QUANTIDADE").AsCurrency(Qtn);
    log->FieldByName("MOTIVO").AsString(Motivo);
    log->Post();
    return true;
  } catch (const std::exception&) {
    log->Cancel();
    return false;
  }
}

void TfrmNFLogic::DeletaProduto()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& it = d.cdsProdutosNF;
  if (!PermiteInserirProduto || !it.Active() || it.IsEmpty())
    return;
  if (Editando(it))
    it.Post();
  // A removal is one piece of work: when any step fails, what the earlier steps changed is put back.
  TDesfazRemocao desfaz(d, m_ctx.LogItensNF, Variavel, Tela);
  try {
    const int produto = Inteiro(it, "CODIGOPRODUTO");
    const std::string descricao = Texto(it, "DESCRICAO");
    const Currency quantidade = ValorCampo(it, "QUANTIDADE");
    // 1. The log of the removed item.
    if (ConfigInt("NF_GRAVALOGITENSNF") == 1 && TipoDocumento == TTipoDocumento::tdSaida) {
      std::string motivo = "SEM MOTIVO, NÃO UTILIZA ESSA CONFIGURAÇÃO";
      if (ConfigInt("NF_MOTIVOLOGITENS") == 1) {
        MsgTexto.clear();
        const int r = Mostra(eMSG::MSG_INPUT_TEXT, "Digite o motivo do cancelamento");
        motivo = r == 0 ? std::string() : Trim(MsgTexto);
        if (motivo.empty())
          throw Exception("Você precisa digitar um motivo!");
      }
      if (!InsereLogItensNF(produto, m_ctx.dm->MorvParametros.UserLiberou, quantidade, descricao, motivo))
        throw Exception("Não foi possível gravar o log do item removido.");
    }
    // 2. The entry line holds the removed item.
    Tela.CodigoProduto = std::to_string(produto);
    Tela.DescricaoProduto = descricao;
    Tela.QntProduto = FormatCurr("#,##0.00", quantidade);
    Tela.UndProduto = FormatCurr("#,##0.00", ValorCampo(it, "VALORUNITARIO"));
    Tela.ValorTotalProduto = FormatCurr("#,##0.00", ValorCampo(it, "VALORTOTAL"));
    // 3. The package's quantity launched so far.
    db::ClientDataSet& pacote = d.cdsDescontoPacote;
    if (pacote.Active() && !pacote.IsEmpty() && pacote.Locate("CODIGO", {Variant(produto)})) {
      pacote.Edit();
      pacote.FieldByName("QUANTIDADE").AsCurrency(ValorCampo(pacote, "QUANTIDADE") - quantidade);
      pacote.Post();
    }
    // 4. The item's lots, while the lots are being typed.
    db::ClientDataSet& lotes = d.cdsNFProdutoControle;
    if (Editando(lotes)) {
      try {
        const int ordem = Inteiro(it, "IDORDEM");
        lotes.Post();
        for (int r = lotes.RecordCount(); r >= 1; --r) {
          lotes.SetRecNo(r);
          if (Inteiro(lotes, "IDORDEM") == ordem)
            lotes.Delete();
        }
      } catch (const std::exception&) {
      }
    }
    // 5. The row itself.
    const Currency peso = ValorCampo(it, "PESO");
    it.Delete();
    // 6. and 7. The document's discount is dropped; the charges are shared again.
    db::ClientDataSet& nf = d.cdsNF;
    bool retributa = false;
    if (EditandoNF()) {
      nf.FieldByName("VALORDESCONTO").AsCurrency(ValorCampo(nf, "VALORDESCONTOS_PROD"));
      if (ValorCampo(nf, "VALORDESCONTOS_NF") > Currency()) {
        nf.FieldByName("VALORDESCONTOS_NF").AsCurrency(Currency());
        Tela.Totais["dbedTotalDescontos"] = FormatCurr("#,##0.00", ValorCampo(nf, "VALORDESCONTO"));
        Variavel.DESCONTO = Currency();
        retributa = true;
      }
    }
    if (ValorCampo(nf, "VALORFRETE") > Currency() || ValorCampo(nf, "VALOROUTROS") > Currency() ||
        ValorCampo(nf, "VALORACRESCIMO") > Currency())
      retributa = true;
    if (retributa)
      RecalculaTributos();
    // 8. The volume's weight.
    if (ConfigInt("G_PESOAUTOMATICO") == 1 && EditandoNF())
      nf.FieldByName("PESOLVOLUME").AsCurrency(ValorCampo(nf, "PESOLVOLUME") - peso);
    // 9. The payment plan is made again from nothing.
    d.Esvazia(d.cdsOperacaoNF, Conexao(), Transacao());
    d.Esvazia(d.cdsFaturaNF, Conexao(), Transacao());
    AbrePrazo();
    CalculaTotalNF();
    Tela.Foco = "dbedQntProduto";
  } catch (const std::exception& e) {
    desfaz.Desfaz();
    LiberaTecladoMouse();
    Falha("Não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!", e);
  }
}

void TfrmNFLogic::dbgProdutosCellClick()
{
  db::ClientDataSet& it = dmDataSets().cdsProdutosNF;
  if (it.State() != db::TDataSetState::dsEdit)
    return;
  it.Post();
  it.Edit();
  TotalDaLinha(it);
  it.FieldByName("QUANTIDADETRIBUTAVEL").AsCurrency(ValorCampo(it, "QUANTIDADE"));
  RecalculaTributos();
  CalculaTotalNF();
}

void TfrmNFLogic::dbgProdutosKeyDown(int tecla, const std::string& campo)
{
  db::ClientDataSet& it = dmDataSets().cdsProdutosNF;
  if (it.State() != db::TDataSetState::dsEdit ||
      (tecla != kEsquerda && tecla != kAcima && tecla != kDireita && tecla != kAbaixo))
    return;
  if (campo == "QUANTIDADE" || campo == "VALORUNITARIO") {
    it.Post();
    const int linha = it.RecNo();
    it.Edit();
    TotalDaLinha(it);
    if (Tela.QuantidadeTributadaManual == 1)
      it.FieldByName("QUANTIDADETRIBUTAVEL").AsCurrency(ValorCampo(it, "QUANTIDADE"));
    RecalculaTributos();
    CalculaTotalNF();
    it.SetRecNo(linha);
  } else if (campo == "QUANTIDADETRIBUTAVEL") {
    it.Post();
    const int linha = it.RecNo();
    it.Edit();
    UnitarioTributavel(it);
    it.SetRecNo(linha);
  }
}

void TfrmNFLogic::dbgProdutosExit()
{
  db::ClientDataSet& it = dmDataSets().cdsProdutosNF;
  if (it.State() != db::TDataSetState::dsEdit)
    return;
  it.Post();
  it.Edit();
  TotalDaLinha(it);
  if (Tela.QuantidadeTributadaManual == 1)
    it.FieldByName("QUANTIDADETRIBUTAVEL").AsCurrency(ValorCampo(it, "QUANTIDADE"));
  UnitarioTributavel(it);
  RecalculaTributos();
  CalculaTotalNF();
}

namespace {

// Trades the current row's IDORDEM with the row `passo` rows away (-1 above, +1 below): the current
// one moves by `mudanca`, the other by the opposite. The current row stays current.
void TrocaOrdem(db::ClientDataSet& it, int passo, int mudanca)
{
  if (Editando(it))
    it.Post();
  const int linha = it.RecNo();
  const int outra = linha + passo;
  if (outra < 1 || outra > it.RecordCount())
    return;
  const Variant atual = it.FieldByName("CODIGO").Value();
  it.SetRecNo(outra);
  const Variant vizinho = it.FieldByName("CODIGO").Value();
  it.SetRecNo(linha);
  it.Edit();
  it.FieldByName("IDORDEM").AsInteger(Inteiro(it, "IDORDEM") + mudanca);
  it.Post();
  if (it.Locate("CODIGO", {vizinho})) {
    it.Edit();
    it.FieldByName("IDORDEM").AsInteger(Inteiro(it, "IDORDEM") - mudanca);
    it.Post();
  }
  it.Locate("CODIGO", {atual});
}

} // namespace

void TfrmNFLogic::btnSubirClick()
{
  db::ClientDataSet& it = dmDataSets().cdsProdutosNF;
  if (!it.Active() || it.IsEmpty())
    return;
  TrocaOrdem(it, -1, -1);
}

void TfrmNFLogic::btnDescerClick()
{
  db::ClientDataSet& it = dmDataSets().cdsProdutosNF;
  if (!it.Active() || it.IsEmpty())
    return;
  TrocaOrdem(it, 1, 1);
}

void TfrmNFLogic::AtualizaPrecos()
{
  if (TipoDocumento != TTipoDocumento::tdSaida || Tela.ModeloChave == "33")
    return;
  if (Mostra(eMSG::CONF_OTHER, "Esse procedimento irá atualizar os preços de acordo com o cliente e/ou a opção de "
                               "preço A VISTA/PRAZO! Deseja continuar?") != MsgSim)
    return;
  PrecoVista.PrecoVista = true;
  PrecoVista.Perguntou = false;
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& it = d.cdsProdutosNF;
  if (!it.Active())
    return;
  if (Editando(it))
    it.Post();
  const db::TClientField& pessoa = d.cdsNF.FieldByName("IDPESSOAS");
  const int cliente = pessoa.IsNull() ? 0 : pessoa.AsInteger();
  auto valor = [](db::Query& q, const char* c) {
    const db::TField* f = q.FindField(c);
    return !f || f->IsNull() ? Currency() : f->AsCurrency();
  };
  for (it.First(); !it.Eof(); it.Next()) {
    const int produto = Inteiro(it, "CODIGOPRODUTO");
    if (!BuscasAberta) {
      ValoresLista = TPrecoLista{};
      if (m_ctx.Telas.PrecoLista)
        ValoresLista = m_ctx.Telas.PrecoLista(cliente, produto);
      else
        RetornaPrecoLista(*m_ctx.dm, *m_ctx.Config, cliente, produto, ValoresLista);
    }
    db::Query q(Conexao(), Transacao());
    q.SQL("SELECT * FROM PRODUTOS P WHERE P.CODIGO = :PARAM");
    q.ParamByName("PARAM").AsInteger(produto);
    q.Open();
    it.Edit();
    it.FieldByName("VALORUNITARIO")
        .AsCurrency(BuscaValorProduto(Currency(), valor(q, "PRECO"), valor(q, "PRECOPRAZO"), valor(q, "PRECOATACADO"),
                                      ValoresLista.Valor, ValoresLista.Percentual));
    TotalDaLinha(it);
    CalculaImposto();
    it.Post();
  }
  CalculaTotalNF();
}
