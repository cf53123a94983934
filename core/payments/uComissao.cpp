#include "core/payments/uComissao.h"

#include "core/startup/uTransacaoPrincipal.h"
#include "core/persistence/uValoresExatos.h"

#include "platform/db/Query.h"

namespace {

const char* const kFalhaComissao = "Não foi possível gravar a comissão desta nota, porém o documento foi salvo.";

// A share or commission that a division by a tiny base blew up is not stored.
Currency NoLimite(Currency v)
{
  static const Currency kMaximo = Currency(999999999);
  return v < Currency() || v > kMaximo ? Currency() : v;
}

void Grava(db::Transaction& t, int idnf, int parcelas, int vendedor, Currency base, Currency aVista, Currency aPrazo,
           bool devolucao)
{
  // Every sale records its commission: the statements stay prepared on the connection.
  db::Connection& c = t.GetConnection();
  db::Query& paga =
      c.KeptQuery("SELECT P.PAGACOMISSAO FROM NF N INNER JOIN PESSOAS P ON P.CODIGO = N.IDPESSOAS WHERE N.CODIGO = :IDNF", &t);
  paga.ParamByName("IDNF").AsInteger(idnf);
  paga.Open();
  if (paga.Eof() || paga.FieldByName("PAGACOMISSAO").AsInteger() != 1) base = aVista = aPrazo = Currency();
  paga.Close();

  db::Query& vendedorQ = c.KeptQuery("SELECT COMISSAO, COMISSAOTOTALNAVENDA FROM PESSOAS WHERE CODIGO = :VENDEDOR", &t);
  vendedorQ.ParamByName("VENDEDOR").AsInteger(vendedor);
  vendedorQ.Open();
  Currency taxa = vendedorQ.Eof() ? Currency() : vendedorQ.FieldByName("COMISSAO").AsCurrency();
  const bool totalNaVenda = !vendedorQ.Eof() && vendedorQ.FieldByName("COMISSAOTOTALNAVENDA").AsInteger() == 1;
  if (taxa <= Currency()) taxa = base = Currency();
  vendedorQ.Close();

  Currency percVista, percPrazo;
  if (!base.IsZero()) {
    percVista = Proporcao(aVista, 100, base, 2, TRoundingMode::HalfEven);
    percPrazo = Proporcao(aPrazo, 100, base, 2, TRoundingMode::HalfEven);
  }
  if (totalNaVenda) {
    percVista += percPrazo;
    aVista += aPrazo;
    percPrazo = aPrazo = Currency();
  }
  const Currency comissaoVista = NoLimite(Proporcao(taxa, aVista, 100, 4, TRoundingMode::HalfEven));
  const Currency comissaoPrazo = NoLimite(Proporcao(taxa, aPrazo, 100, 4, TRoundingMode::HalfEven));
  const int sinal = devolucao ? -1 : 1;

  db::Query& q = c.KeptQuery(
      "UPDATE OR INSERT INTO NF_COMISSAO (IDNF, BASECOMISSAO, VENDAAVISTA, VENDAAPRAZO, IDVENDEDOR, PARCELAS, "
      "PERCAVISTA, PERCAPRAZO) VALUES (:IDNF, :BASE, :VISTA, :PRAZO, :VENDEDOR, :PARCELAS, :PERCVISTA, :PERCPRAZO) "
      "MATCHING (IDNF)",
      &t);
  q.ParamByName("IDNF").AsInteger(idnf);
  q.ParamByName("BASE").AsCurrency(base * sinal);
  q.ParamByName("VISTA").AsCurrency(comissaoVista * sinal);
  q.ParamByName("PRAZO").AsCurrency(comissaoPrazo * sinal);
  q.ParamByName("VENDEDOR").AsInteger(vendedor);
  q.ParamByName("PARCELAS").AsInteger(parcelas);
  q.ParamByName("PERCVISTA").AsCurrency(NoLimite(percVista));
  q.ParamByName("PERCPRAZO").AsCurrency(NoLimite(percPrazo));
  q.ExecSQL();
}

}  // namespace

void GravaComissao(db::Transaction& transacao, IMensagem& msg, int idnf, int parcelas, int vendedor, Currency base,
                   Currency aVista, Currency aPrazo, bool devolucao) noexcept
{
  try {
    Grava(transacao, idnf, parcelas, vendedor, base, aVista, aPrazo, devolucao);
  } catch (const std::exception& e) {
    msg.MostraMensagem(eMSG::MSG_INF, kFalhaComissao, {}, e.what());
  }
}

void GravaComissaoDocumento(db::Transaction& transacao, int idnf, int parcelas, int vendedor, Currency base,
                            Currency aVista, Currency aPrazo, bool devolucao)
{
  Grava(transacao, idnf, parcelas, vendedor, base, aVista, aPrazo, devolucao);
}

void GravaComissao(TdmConnection& dm, int idnf, int parcelas, int vendedor, Currency base, Currency aVista,
                   Currency aPrazo, bool devolucao) noexcept
{
  try {
    NaTransacaoPrincipal(dm, [&](db::Transaction& t) {
      Grava(t, idnf, parcelas, vendedor, base, aVista, aPrazo, devolucao);
      return true;
    });
  } catch (const std::exception& e) {
    dm.Mensagem().MostraMensagem(eMSG::MSG_INF, kFalhaComissao, {}, e.what());
  }
}

void CarregaRefazComissao(TdmConnection& dm, int idnf, TREFAZCOMISSAO& r) noexcept
{
  r = TREFAZCOMISSAO();
  try {
    dm.Executa([&] {
      dm.AbreConexao();
      db::Query q(dm.FDConnection1, &dm.FDTransaction1);
      q.SQL(
          "SELECT N.CODIGO, N.IDVENDEDOR, N.COMISSAO, N.DOCUMENTO, V.NOME AS NOMEVENDEDOR, "
          "COALESCE(CM.ID, 0) AS IDCAIXA, COALESCE(F.NOME, 'SEM CAIXA') AS NOMECAIXA "
          "FROM NF N INNER JOIN PESSOAS V ON V.CODIGO = N.IDVENDEDOR "
          "LEFT JOIN CAIXAMOVIMENTO CM ON CM.ID = N.IDCAIXA LEFT JOIN PESSOAS F ON F.CODIGO = CM.IDFUNCIONARIO "
          "WHERE N.CODIGO = :IDNF");
      q.ParamByName("IDNF").AsInteger(idnf);
      q.Open();
      if (q.Eof()) return;
      r.IDNF = q.FieldByName("CODIGO").AsInteger();
      r.IDVENDEDOR = q.FieldByName("IDVENDEDOR").AsInteger();
      r.COMISSAO = q.FieldByName("COMISSAO").AsCurrency();
      r.DOCUMENTO = q.FieldByName("DOCUMENTO").AsInteger();
      r.NOMEVENDEDOR = q.FieldByName("NOMEVENDEDOR").AsString();
      r.IDCAIXA = q.FieldByName("IDCAIXA").AsInteger();
      r.NOMECAIXA = q.FieldByName("NOMECAIXA").AsString();
    });
  } catch (const std::exception& e) {
    r = TREFAZCOMISSAO();
    dm.Mensagem().MostraMensagem(eMSG::MSG_ERR, e.what());
  }
}

bool AlteraVendedorDocumento(TdmConnection& dm, int idnf, int vendedor, int idCaixa, Currency comissao) noexcept
{
  static const char* const kAlteracoes[] = {
      "UPDATE NF SET IDVENDEDOR = :VENDEDOR, COMISSAO = :COMISSAO, IDCAIXA = :CAIXA WHERE CODIGO = :IDNF",
      "UPDATE DUPLICATAS SET IDVENDEDOR = :VENDEDOR, IDUSERBAIXA = :VENDEDOR WHERE IDNF = :IDNF",
      "UPDATE COMISSAO_PRAZO SET IDVENDEDOR = :VENDEDOR WHERE IDNF = :IDNF",
      "UPDATE COMISSAO_VISTA SET IDVENDEDOR = :VENDEDOR WHERE IDNF = :IDNF",
      "UPDATE NF_COMISSAO SET IDVENDEDOR = :VENDEDOR WHERE IDNF = :IDNF",
      "UPDATE MOVIMENTO SET IDUSERBAIXA = :VENDEDOR, IDCAIXA = :CAIXA WHERE CODIGO_REF = :IDNF AND ORIGEM = 'NOTAFISCAL'",
  };
  try {
    return NaTransacaoPrincipal(dm, [&](db::Transaction& t) {
      db::Query q(dm.FDConnection1, &t);
      for (const char* sql : kAlteracoes) {
        q.SQL(sql);
        q.ParamByName("VENDEDOR").AsInteger(vendedor);
        q.ParamByName("IDNF").AsInteger(idnf);
        if (db::TParam* p = q.FindParam("CAIXA")) p->AsInteger(idCaixa);
        if (db::TParam* p = q.FindParam("COMISSAO")) p->AsCurrency(comissao);
        q.ExecSQL();
      }
      return true;
    });
  } catch (const std::exception& e) {
    dm.Mensagem().MostraMensagem(eMSG::MSG_ERR, e.what());
    return false;
  }
}
