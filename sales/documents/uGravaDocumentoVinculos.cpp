// What ties a document to other rows: the restaurant orders it closed, the pre-sales it was based on
// and the instructions for the document communicator.

#include "uGravaDocumento.h"

#include "uCopiaLinha.h"

#include "platform/db/Query.h"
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
  origem.ExecSQL();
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
