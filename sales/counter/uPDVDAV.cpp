#include "sales/counter/uPDVDAV.h"

#include "sales/counter/uPDVLogic.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/screens/uFormSetup.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/db/Query.h"

#include <string>

namespace {

// The pre-sale's items with what the import takes of its header and of each product. The item's
// own column wins over the header's and the product's of the same name; items whose product has
// no NCM row are left out by the join.
constexpr const char* kItensDAV =
    "SELECT I.CODIGOPRODUTO, I.COD_PRODUTO, I.DESCRICAO, I.VALORUNITARIO, I.QUANTIDADE, I.VALORTOTAL, "
    "I.VALORLIQUIDO, I.DESCONTOS, I.ORIGEMPRECOLISTA, I.OBSITEM, I.PESO, "
    "NF.IDVENDEDOR, NF.IDPESSOAS, NF.NOMEPESSOA, NF.CNPJDIGITADO, P.UNSAIDA, N.NCM AS CODNCM "
    "FROM NF_PRODUTOS I "
    "INNER JOIN NF ON I.IDNF = NF.CODIGO "
    "INNER JOIN PRODUTOS P ON I.CODIGOPRODUTO = P.CODIGO "
    "INNER JOIN NCM N ON P.NCM = N.CODIGO "
    "WHERE NF.CODIGO = :PARAM "
    "ORDER BY I.IDORDEM, I.CODIGO";

void Poe(db::ClientDataSet& cds, const char* nome, const Variant& v) {
  if (db::TClientField* f = cds.FindField(nome)) f->SetValue(v);
}

bool Editando(const db::ClientDataSet& cds) {
  return cds.State() == db::TDataSetState::dsEdit || cds.State() == db::TDataSetState::dsInsert;
}

Currency Valor(const db::TClientField* f) { return !f || f->IsNull() ? Currency() : f->AsCurrency(); }

// Commits what the counter's connection and the main connection hold open; the counter's
// connection always works inside a transaction, so it gets a new one.
void ConfirmaTransacoes(TfrmPDVLogic& l) {
  TFDConnectionMorv& venda = l.ConexaoVenda();
  if (venda.FDTransaction().Active()) {
    venda.Commit();
    venda.StartTransaction();
  }
  if (TdmConnection* dm = l.Contexto().dm; dm && dm->FDTransaction1.Active()) dm->FDTransaction1.Commit();
}

void ImportaDAV(TfrmPDVLogic& l, int id) {
  l.cdsIDBaseada.Append();
  l.cdsIDBaseada.FieldByName("IDNF").AsInteger(id);
  l.cdsIDBaseada.Post();
  l.Tela().edResumo = "Inserindo itens, aguarde!";

  TFDConnectionMorv& c = l.ConexaoVenda();
  db::Query q(c.FDConnection(), &c.FDTransaction());
  q.SQL(kItensDAV);
  q.ParamByName("PARAM").AsInteger(id);
  db::ClientDataSet itens;
  itens.Open(q);
  if (itens.IsEmpty()) return;

  pdv::TVariavel& v = l.Variavel;
  db::ClientDataSet& nf = l.cdsNF;
  const auto inteiro = [&itens](const char* campo) {
    const db::TClientField& f = itens.FieldByName(campo);
    return f.IsNull() ? 0 : f.AsInteger();
  };
  const auto texto = [&itens](const char* campo) {
    const db::TClientField& f = itens.FieldByName(campo);
    return f.IsNull() ? std::string() : f.AsString();
  };
  v.IDORIGEM = id;
  v.IDENTREGADOR = inteiro("IDVENDEDOR");
  if (!Editando(nf)) nf.Edit();
  Poe(nf, "IDPESSOAS", itens.FieldByName("IDPESSOAS").Value());
  Poe(nf, "NOMEPESSOA", Variant(texto("NOMEPESSOA")));
  Poe(nf, "CNPJDIGITADO", Variant(texto("CNPJDIGITADO")));
  l.Tela().lbCliente = "Cliente: " + texto("NOMEPESSOA");
  l.Tela().lbCpf = "CPF/CNPJ: " + texto("CNPJDIGITADO");

  db::ClientDataSet& it = l.cdsProdutosNF;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    l.EscreveAberturaCupom(false);
    it.Append();
    ++v.ORDEMPRODUTO;
    Poe(it, "IDORDEM", Variant(v.ORDEMPRODUTO));
    for (const char* campo : {"CODIGOPRODUTO", "COD_PRODUTO", "DESCRICAO", "VALORUNITARIO", "QUANTIDADE", "VALORTOTAL",
                              "VALORLIQUIDO", "DESCONTOS", "OBSITEM"})
      Poe(it, campo, itens.FieldByName(campo).Value());
    Poe(it, "IDITEMCOMANDA", Variant(v.IDCOMANDA));
    Poe(it, "ENTREGADOR", Variant(v.IDENTREGADOR));
    Poe(it, "ORIGEMPRECOLISTA", Variant(inteiro("ORIGEMPRECOLISTA")));
    Poe(it, "ATUALIZAESTOQUE", Variant(1));
    Poe(it, "TIPONF", Variant(std::string("SP")));
    for (const char* campo : {"CANCELADOITEM", "COMB_ENCERRANTEF", "COMB_ENCERRANTEI", "IDBICO"})
      Poe(it, campo, Variant(0));
    Poe(it, "UNIDADE", Variant(texto("UNSAIDA")));
    Poe(it, "NCM", Variant(texto("CODNCM")));
    const Currency peso = Currency::Multiply(Valor(itens.FindField("PESO")), Valor(itens.FindField("QUANTIDADE")),
                                             TRoundingMode::HalfEven);
    Poe(it, "PESO", Variant(peso));
    if (l.ConfigItens().G_PESOAUTOMATICO == 1) {
      if (!Editando(nf)) nf.Edit();
      Poe(nf, "PESOLVOLUME", Variant(Valor(nf.FindField("PESOLVOLUME")) + peso));
    }
    v.TOTALNF = Valor(nf.FindField("VALORPRODUTO")) + Valor(itens.FindField("VALORTOTAL"));
    it.Post();
  }
  l.RecalculaNF();
}

}  // namespace

void SelecionaDAV(TfrmPDVLogic& l, const TConsultaDAVPDV& consulta) {
  IMensagem* mensagem = l.Contexto().Mensagem;
  try {
    ConfirmaTransacoes(l);
    if (!l.cdsNF.Active() || Valor(l.cdsNF.FindField("VALORTOTAL")) == Currency()) l.NovaVenda();
    int idDocumento = 0;
    const std::vector<int> varFaturarDav = consulta ? consulta(idDocumento) : std::vector<int>{};
    if (idDocumento > 0) l.IDDocumento = idDocumento;
    for (const int id : varFaturarDav) ImportaDAV(l, id);
    if (auto* m = dynamic_cast<TMensagem*>(mensagem)) m->FechaMensagem();
  } catch (const std::exception& e) {
    TocaSom();
    // The item being appended when the failure came is dropped; those posted before it stay.
    if (Editando(l.cdsProdutosNF)) l.cdsProdutosNF.Cancel();
    try {
      ConfirmaTransacoes(l);
    } catch (const std::exception&) {
      // The message below tells of the first failure.
    }
    if (mensagem) mensagem->MostraMensagem(eMSG::ERR_OTHER, std::string("#06") + e.what());
  }
  try {
    ConfirmaTransacoes(l);
  } catch (const std::exception& e) {
    if (mensagem) mensagem->GravaLog("SelecionaDAV", e.what());
  }
}
