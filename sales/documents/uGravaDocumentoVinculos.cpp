// What ties a document to other rows: the restaurant orders it closed, the pre-sales it was based on,
// its PIX charge and the instructions for the document communicator.

#include "sales/documents/uGravaDocumento.h"

#include "sales/documents/uCopiaLinha.h"

#include "core/payments/uRotinasPIX.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <set>

namespace {

// The distinct values above 0 of integer field `campo` of `cds`, in ascending order; none for an
// inactive dataset.
std::set<int> Distintos(db::ClientDataSet& cds, std::string_view campo)
{
  std::set<int> valores;
  if (!cds.Active()) return valores;
  for (cds.First(); !cds.Eof(); cds.Next()) {
    const int v = InteiroDoCampo(cds, campo);
    if (v > 0) valores.insert(v);
  }
  return valores;
}

} // namespace

void GravaNF_Comandas(const TGravacaoDocumento& g, int idnf, db::ClientDataSet& cdsComandas)
{
  ExigeTransacao(g.Conexao, "GravaNF_Comandas");
  const std::set<int> comandas = Distintos(cdsComandas, "IDCOMANDA");
  if (comandas.empty()) return;
  db::Query vinculo(g.Conexao.FDConnection(), &g.Conexao.FDTransaction());
  vinculo.SQL("UPDATE OR INSERT INTO NF_COMANDAS (IDNF, IDCOMANDA) VALUES (:IDNF, :IDCOMANDA) MATCHING (IDNF, IDCOMANDA)");
  db::Query log(g.Conexao.FDConnection(), &g.Conexao.FDTransaction());
  log.SQL("UPDATE COMANDASITENSLOG SET IDNF = :IDNF WHERE IDCOMANDA = :IDCOMANDA AND COALESCE(IDNF, 0) = 0 "
          "AND COALESCE(IDCOMANDALOG, 0) = 0");
  db::Query pagamentos(g.Conexao.FDConnection(), &g.Conexao.FDTransaction());
  pagamentos.SQL("DELETE FROM COMANDASOPERACOES WHERE IDCOMANDA = :IDCOMANDA");
  db::Query libera(g.Conexao.FDConnection(), &g.Conexao.FDTransaction());
  libera.SQL("UPDATE COMANDAS SET IDPESSOA = 0, NOMEPESSOA = 'DIVERSOS', QNT_COUVERT = 1, PAGAMENTOMESA = 0, OBS = '', "
             "ABERTA = 0, SENHA = NULL, PAGATAXA = 1, PAGACOUVER = 1, BLOQUEADA = 0, IDROTAS = 0, TEMENTREGA = 0, "
             "VALORTROCO = 0 WHERE ID = :IDCOMANDA AND NOT EXISTS "
             "(SELECT 1 FROM COMANDASITENS I WHERE I.IDCOMANDA = :IDCOMANDA)");
  for (int comanda : comandas) {
    for (db::Query* q : {&vinculo, &log}) {
      q->ParamByName("IDNF").AsInteger(idnf);
      q->ParamByName("IDCOMANDA").AsInteger(comanda);
      q->ExecSQL();
    }
    for (db::Query* q : {&pagamentos, &libera}) {
      q->ParamByName("IDCOMANDA").AsInteger(comanda);
      q->ExecSQL();
    }
  }
}

void GravaNF_DocumentosReferenciados(const TGravacaoDocumento& g, int idnf, int documento,
                                     db::ClientDataSet& cdsIDBaseada)
{
  ExigeTransacao(g.Conexao, "GravaNF_DocumentosReferenciados");
  if (documento <= 0) return;
  db::Query& origem =
      g.Conexao.FDConnection().KeptQuery("UPDATE NF SET IDORIGEM = :IDORIGEM WHERE CODIGO = :CODIGO", &g.Conexao.FDTransaction());
  origem.ParamByName("IDORIGEM").AsInteger(documento);
  origem.ParamByName("CODIGO").AsInteger(idnf);
  origem.Execute();
  db::Query dav(g.Conexao.FDConnection(), &g.Conexao.FDTransaction());
  dav.SQL("UPDATE PAF_DAV SET NUMERODOC = :NUMERODOC WHERE IDNF = :IDNF");
  for (int base : Distintos(cdsIDBaseada, "IDNF")) {
    origem.ParamByName("IDORIGEM").AsInteger(idnf);
    origem.ParamByName("CODIGO").AsInteger(base);
    origem.ExecSQL();
    dav.ParamByName("NUMERODOC").AsInteger(documento);
    dav.ParamByName("IDNF").AsInteger(base);
    dav.ExecSQL();
  }
}

int InsereInstrucaoNFe(TFDConnectionMorv& conexao, int idnfe, int instrucao, int documento, const std::string& motivo)
{
  ExigeTransacao(conexao, "InsereInstrucaoNFe");
  db::Query q(conexao.FDConnection(), &conexao.FDTransaction());
  q.SQL("INSERT INTO NFE_INSTRUCAO (CODIGO, IDNFE, CNPJ, INSTRUCAO, DOCUMENTO, MOTIVO, EMPRESA) "
        "VALUES (NULL, :IDNFE, NULL, :INSTRUCAO, :DOCUMENTO, :MOTIVO, 0) RETURNING CODIGO");
  q.ParamByName("IDNFE").AsInteger(idnfe);
  q.ParamByName("INSTRUCAO").AsInteger(instrucao);
  q.ParamByName("DOCUMENTO").AsInteger(documento);
  q.ParamByName("MOTIVO").AsString(LeftStr(motivo, 255));
  q.ExecSQL();
  return q.FieldByName("CODIGO").AsInteger();
}

void GravaNF_Pix(const TGravacaoDocumento& g, int idnf, int documento, int pessoa, const std::string& nomePessoa,
                 const std::string& origem, TDadosPIX& dados)
{
  if (!dados.QRCODE_DINAMICO && !dados.QRCODE_ESTATICO)
    return;
  ExigeTransacao(g.Conexao, "GravaNF_Pix");
  dados.DESCRICAO = "Pix referente ao documento : " + std::to_string(documento);
  dados.IDPESSOA = std::to_string(pessoa);
  dados.NOMEPESSOA = nomePessoa;
  db::Query q(g.Conexao.FDConnection(), &g.Conexao.FDTransaction());
  // The QR screen stores the paid charge's row (a dynamic charge's, or a static one confirmed by
  // the cashier): that row is tied to the document, not a second one made.
  const bool temLinha = dados.QRCODE_DINAMICO || dados.IDPIX > 0;
  if (temLinha) {
    q.SQL("UPDATE PIX SET DESCRICAO = :D, IDORIGEM = :O, IDBANCO_PIX_PSP = :B WHERE ID = :ID");
    q.ParamByName("ID").AsInteger(dados.IDPIX);
  } else {
    // The row's key comes from its own insert, never from the greatest key of the table.
    q.SQL("INSERT INTO PIX (IDPESSOA, NOMEPESSOA, VALOR, DESCRICAO, IDORIGEM, ORIGEM, CHAVEPIX, STATUS, DATA, HORA, "
          "IDEMPRESA, QRCODETEXT, IDTRANSACAO, TIPOPIX, IDBANCO_PIX_PSP) VALUES (:P, :N, :V, :D, :O, :ORIGEM, :K, 'N', "
          ":DT, :HR, :E, :Q, :T, 0, :B) RETURNING ID");
    q.ParamByName("P").AsInteger(pessoa);
    q.ParamByName("N").AsString(dados.NOMEPESSOA);
    q.ParamByName("V").AsCurrency(StrToCurrDef(StringReplace(dados.VALOR, ".", "", rfReplaceAll), Currency()));
    q.ParamByName("ORIGEM").AsString(origem);
    q.ParamByName("K").AsString(dados.CHAVEPIX);
    q.ParamByName("DT").AsDate(dados.DATA.empty() ? Date() : StrToDateDef(dados.DATA, Date()));
    TDateTime hora = TimeOf(Now());
    if (!dados.HORA.empty())
      TryStrToTime(dados.HORA, hora);
    q.ParamByName("HR").Value(Variant(hora));
    q.ParamByName("E").AsInteger(g.EmpresaLogada);
    q.ParamByName("Q").AsString(dados.QRCODETXT);
    q.ParamByName("T").AsString(dados.TXID);
  }
  q.ParamByName("D").AsString(dados.DESCRICAO);
  q.ParamByName("O").AsInteger(idnf);
  q.ParamByName("B").AsInteger(dados.IDBANCO_PIX);
  if (temLinha) {
    q.ExecSQL();
    return;
  }
  q.Open();
  if (!q.Eof())
    dados.IDPIX = q.Fields(0).AsInteger();
  q.Close();
}
