// Cancelling an item of the sale at the counter (F6): the cancel mode of the code box, the item found
// by its line number or its product, the special right, the reason and the removal log, the
// restaurant order the item came from, and the cancelled copy left in the item's place.

#include "sales/counter/uPDVLogic.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/screens/uMensagemLogic.h"
#include "core/screens/uRotinasGerais.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <filesystem>

namespace {

constexpr const char* kPasseNumero = "PASSE O NÚMERO DO ITEM QUE DESEJA CANCELAR";
constexpr const char* kPasseCodigo = "PASSE O CÓDIGO DO PRODUTO QUE DESEJA CANCELAR";
constexpr const char* kSemMotivo = "SEM MOTIVO, NÃO UTILIZA ESSA CONFIGURAÇÃO";
constexpr const char* kDigiteMotivo = "Digite o motivo do cancelamento";

void Poe(db::ClientDataSet& cds, const char* nome, const Variant& v) {
  if (db::TClientField* f = cds.FindField(nome)) f->SetValue(v);
}

std::string Texto(db::ClientDataSet& cds, const char* nome) {
  const db::TClientField* f = cds.FindField(nome);
  return !f || f->IsNull() ? std::string() : f->AsString();
}

// `texto` cut to the characters the text field `nome` of `cds` holds.
Variant Cabe(db::ClientDataSet& cds, const char* nome, const std::string& texto) {
  const db::TClientField* f = cds.FindField(nome);
  const int tamanho = f ? f->Size() : 0;
  return Variant(tamanho > 0 && static_cast<int>(texto.size()) > tamanho ? texto.substr(0, tamanho) : texto);
}

}  // namespace

void TfrmPDVLogic::RemoveProduto() {
  if (VendaVazia()) return;
  const bool porOrdem = m_itens.Busca.PDV_CANCELAPELAORDEM == 1;
  if (Cancela) {
    Mostra(eMSG::INF_OTHER, "Função de cancelamento desativada");
    Cancela = false;
    ResetaEntrada();
    Variavel.OBSITEM.clear();
    Variavel.IDCOMANDA = Variavel.IDENTREGADOR = 0;
    varIDPRODUTOGRADEPACOTE = 0;
    cdsProdutosNF.Locate("IDORDEM", {Variant(Variavel.ORDEMPRODUTO)});
    m_tela.edResumo = cdsProdutosNF.IsEmpty()
                          ? (vTroco.empty() ? "CAIXA LIVRE" : "CAIXA LIVRE " + vTroco)
                          : FormatCurr("#,####0.0000", ValorCampo(cdsProdutosNF, "QUANTIDADE")) + " X " +
                                Texto(cdsProdutosNF, "DESCRICAO");
    return;
  }
  if (Variavel.IDORIGEM > 0 && !Permissao(90)) return;
  Cancela = true;
  m_tela.gridProdutosVisivel = false;
  m_tela.edResumo = porOrdem ? kPasseNumero : kPasseCodigo;
}

void TfrmPDVLogic::EntraCancelamento() {
  try {
    int ordem = -1;
    try {
      ordem = std::stoi(m_tela.edCodProduto);
    } catch (const std::exception&) {
    }
    if (DeletaItem(m_tela.edCodProduto, ordem)) {
      RecalculaNF();
      if (!cdsProdutosNF.IsEmpty()) cdsProdutosNF.First();
    }
  } catch (const std::exception& e) {
    Mostra(eMSG::MSG_ERR, e.what());
  }
  m_tela.gridProdutosVisivel = false;
}

std::string TfrmPDVLogic::MotivoCancelamento() {
  // A reason chosen among the registered ones when the reason window exists; else one is typed.
  MsgTexto.clear();
  bool escolhido = false;
  {
    db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());
    q.SQL("SELECT FIRST 1 ID FROM MOTIVOITENS");
    q.Open();
    if (!q.Eof() && m_ctx.AbreForm) escolhido = m_ctx.AbreForm("TfrmMSGMotivo", {}).has_value();
  }
  if (!escolhido && m_ctx.Mensagem) m_ctx.Mensagem->MostraMensagem(eMSG::MSG_INPUT_TEXT, kDigiteMotivo);
  std::string motivo = MsgTexto;
  if (motivo.find_first_not_of(' ') == std::string::npos) throw Exception("Você precisa digitar um motivo!");
  return motivo;
}

bool TfrmPDVLogic::DeletaItem(const std::string& /*IDProduto*/, int IDOrdem) {
  db::ClientDataSet& it = cdsProdutosNF;
  const int modo = m_itens.Busca.PDV_CANCELAPELAORDEM;
  // 1. The item that stands, by its product or its line number.
  auto acha = [&](const char* campo, int valor) {
    for (int i = 1; i <= it.RecordCount(); ++i) {
      const Variant& c = it.ValueAt(i, "CANCELADOITEM");
      const Variant& v = it.ValueAt(i, campo);
      if ((c.IsNull() || c.AsInteger() == 0) && !v.IsNull() && v.AsInteger() == valor) {
        it.SetRecNo(i);
        return true;
      }
    }
    return false;
  };
  auto naoAchou = [&](const char* resumo) {
    Mostra(eMSG::ERR_OTHER, "Produto não localizado");
    m_tela.edResumo = resumo;
    m_tela.edCodProduto.clear();
    return false;
  };
  if (modo == 0) {
    const bool achou = PesquisaProduto(false) && acha("CODIGOPRODUTO", InteiroCampo(fdqProdutos, "CODIGO"));
    m_tela.gridProdutosVisivel = false;
    if (!achou) return naoAchou(kPasseCodigo);
  } else if (modo == 1) {
    if (!acha("IDORDEM", IDOrdem)) return naoAchou(kPasseNumero);
  } else {
    m_tela.edResumo = "CANCELAMENTO: PRODUTO NÃO ENCONTRADO";
    Cancela = true;
    ResetaEntrada();
    return false;
  }

  // 2. The right of the cashier or of a supervisor.
  const std::string descricao = Texto(it, "DESCRICAO");
  if (!Permissao(44, "Cancelamento do ITEM: " + descricao)) {
    m_tela.edResumo = "NÃO FOI POSSÍVEL REMOVER O ITEM";
    Cancela = true;
    ResetaEntrada();
    return false;
  }
  const int ordem = InteiroCampo(it, "IDORDEM");
  if (ordem == 0) return false;
  const int produto = InteiroCampo(it, "CODIGOPRODUTO");
  const Currency quantidade = ValorCampo(it, "QUANTIDADE");
  const int itemComanda = InteiroCampo(it, "IDITEMCOMANDA");
  const int liberou = m_ctx.dm ? m_ctx.dm->MorvParametros.UserLiberou : 0;

  // 3. Every question is asked before anything is written: the reasons and the order's question.
  const bool gravaLog = m_itens.NF_GRAVALOGITENSNF == 1;
  std::string motivo = kSemMotivo;
  if (gravaLog && m_itens.NF_MOTIVOLOGITENS == 1) motivo = MotivoCancelamento();
  const bool daComanda =
      itemComanda > 0 && m_ctx.Mensagem &&
      m_ctx.Mensagem->MostraMensagem(eMSG::CONF_OTHER, "Este produto é oriundo de uma COMANDA, deseja remover ele da comanda?",
                                     "COMANDA") == MsgSim;
  const bool logComanda = daComanda && m_itens.PDV_GRAVALOGITENSCOMANDA == 1;
  std::string motivoComanda = motivo;
  if (logComanda) {
    if (m_itens.NF_MOTIVOLOGITENS == 0 && m_itens.PDV_MOTIVOLOGITENS == 1) motivoComanda = MotivoCancelamento();
    else if (m_itens.NF_MOTIVOLOGITENS == 0) motivoComanda = kSemMotivo;
  }

  // 4. The removal log and the order's changes are one transaction: a failure keeps the item and
  // leaves the base as it was.
  if (gravaLog || daComanda) {
    db::Transaction tr(Conexao().FDConnection());
    tr.StartTransaction();
    if (gravaLog) {
      db::Query q(Conexao().FDConnection(), &tr);
      q.SQL("INSERT INTO NF_PRODUTOSLOG (ID, IDUSUARIO, DATAHORA, IDPRODUTO, DESCRICAO, QUANTIDADE, IDNF, MOTIVO, "
            "IDUSERLIBEROU) VALUES (NULL, :USUARIO, :DATAHORA, :PRODUTO, :DESCRICAO, :QUANTIDADE, 0, :MOTIVO, :LIBEROU) "
            "RETURNING ID");
      q.ParamByName("USUARIO").AsInteger(m_ctx.User);
      q.ParamByName("DATAHORA").AsDateTime(Now());
      q.ParamByName("PRODUTO").AsInteger(produto);
      q.ParamByName("DESCRICAO").AsString(descricao.substr(0, 255));
      q.ParamByName("QUANTIDADE").AsCurrency(quantidade);
      q.ParamByName("MOTIVO").AsString(motivo.substr(0, 500));
      q.ParamByName("LIBEROU").AsInteger(liberou);
      q.ExecSQL();
      LogItensIDs.push_back(q.FieldByName("ID").AsInteger());
    }
    if (daComanda) {
      int comanda = 0;
      db::Query q(Conexao().FDConnection(), &tr);
      q.SQL("SELECT CI.IDCOMANDA FROM COMANDASITENS CI WHERE CI.ID = :PARAM");
      q.ParamByName("PARAM").AsInteger(itemComanda);
      q.Open();
      if (!q.Eof() && !q.Fields(0).IsNull()) comanda = q.Fields(0).AsInteger();
      q.Close();
      q.SQL("DELETE FROM COMANDASITENS WHERE ID = :PARAM");
      q.ParamByName("PARAM").AsInteger(itemComanda);
      q.ExecSQL();
      if (logComanda) {
        Variavel.IDCOMANDA = comanda;
        q.SQL("DELETE FROM COMANDASIMPRESSAO WHERE IDCOMANDA = :PARAM");
        q.ParamByName("PARAM").AsInteger(comanda);
        q.ExecSQL();
        q.SQL("INSERT INTO COMANDASITENSLOG (TIPOLOG, IDCOMANDALOG, IDPRODUTO, IDCOMANDA, IDUSUARIO, QUANTIDADE, "
              "DESCRICAO, MOTIVO, IDUSERDELETE, IDCOMANDANOVA, DATAHORA) VALUES (0, 0, :PRODUTO, :COMANDA, :USUARIO, "
              ":QUANTIDADE, :DESCRICAO, :MOTIVO, :LIBEROU, 0, :DATAHORA)");
        q.ParamByName("PRODUTO").AsInteger(produto);
        q.ParamByName("COMANDA").AsInteger(comanda);
        q.ParamByName("USUARIO").AsInteger(m_ctx.User);
        q.ParamByName("QUANTIDADE").AsCurrency(quantidade);
        q.ParamByName("DESCRICAO").AsString(descricao.substr(0, 255));
        q.ParamByName("MOTIVO").AsString(motivoComanda.substr(0, 500));
        q.ParamByName("LIBEROU").AsInteger(liberou);
        q.ParamByName("DATAHORA").AsDateTime(Now());
        q.ExecSQL();
      }
    }
    tr.Commit();
    acha("IDORDEM", ordem);
  }

  // 5. The pack counter and the batch rows forget the item.
  if (cdsDescontoPacote.Active() && cdsDescontoPacote.Locate("CODIGO", {Variant(produto)})) {
    cdsDescontoPacote.Edit();
    Poe(cdsDescontoPacote, "QUANTIDADE", Variant(ValorCampo(cdsDescontoPacote, "QUANTIDADE") - quantidade));
    cdsDescontoPacote.Post();
  }
  if (cdsNFProdutoControle.Active())
    for (int i = cdsNFProdutoControle.RecordCount(); i >= 1; --i) {
      const Variant& o = cdsNFProdutoControle.ValueAt(i, "IDORDEM");
      if (o.IsNull() || o.AsInteger() != ordem) continue;
      cdsNFProdutoControle.SetRecNo(i);
      cdsNFProdutoControle.Delete();
    }

  // 6. The cancelled copy takes the item's place.
  m_tela.edResumo = "REMOVIDO: " + FormatCurr("#,####0.0000", quantidade) + " X " + descricao;
  ResetaEntrada();
  Variavel.OBSITEM.clear();
  Variavel.IDCOMANDA = Variavel.IDENTREGADOR = 0;
  const Currency unitario = ValorCampo(it, "VALORUNITARIO");
  const Currency liquido = ValorCampo(it, "VALORLIQUIDO");
  const int posicao = it.RecNo();
  it.Delete();
  if (posicao <= it.RecordCount()) {
    it.SetRecNo(posicao);
    it.Insert();
  } else {
    it.Append();
  }
  Poe(it, "CANCELADOITEM", Variant(1));
  Poe(it, "DESCRICAO", Cabe(it, "DESCRICAO", "XX ITEM CANCELADO -" + descricao));
  Poe(it, "OBSITEM", Cabe(it, "OBSITEM", m_tela.edResumo));
  Poe(it, "UNIDADE", Cabe(it, "UNIDADE", "XX ITEM CANCELADO"));
  Poe(it, "IDORDEM", Variant(ordem));
  Poe(it, "CODIGOPRODUTO", Variant(produto));
  Poe(it, "QUANTIDADE", Variant(quantidade));
  Poe(it, "VALORUNITARIO", Variant(unitario));
  Poe(it, "VALORTOTAL", Variant(liquido));
  Poe(it, "VALORLIQUIDO", Variant(liquido));
  Poe(it, "ORIGEMPRECOLISTA", Variant(TemListaItem ? 1 : 0));
  it.Post();
  RecalculaNF();
  Cancela = false;

  // 7. The sale-in-progress file loses the item.
  if (std::filesystem::exists(ArquivoVendaPDV())) ApagaItemVendaPDV(ArquivoVendaPDV(), "ITEM==" + std::to_string(ordem));
  return true;
}
