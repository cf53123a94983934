#include "registers/uGerenciadorPIXLogic.h"

#include "platform/db/Query.h"
#include "platform/rtl/SysUtils.h"

TfrmGerenciadorPIXLogic::TfrmGerenciadorPIXLogic(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados)
    : m_dm(dm), m_psp(psp), m_dados(dados)
{
  DataInicial = Date() - 30;
  DataFinal = Date();
}

void TfrmGerenciadorPIXLogic::Pesquisa()
{
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL(std::string("SELECT P.ID, P.DATA, P.HORA, P.NOMEPESSOA, P.VALOR, P.STATUS, "
        "CASE P.STATUS WHEN 'P' THEN 'PAGO' WHEN 'C' THEN 'CANCELADO' WHEN 'N' THEN 'EXPIRADO' "
        "WHEN 'R' THEN 'DEVOLVIDO' ELSE P.STATUS END AS DESCRICAOSTATUS, "
        "P.ORIGEM, P.IDTRANSACAO, P.ETEID, P.QRCODETEXT, P.IDBANCO_PIX_PSP FROM PIX P "
        "WHERE P.IDEMPRESA = :EMPRESA AND P.DATA BETWEEN :INICIO AND :FIM") +
        (Status.empty() ? "" : " AND P.STATUS = :STATUS") + " ORDER BY P.DATA DESC, P.HORA DESC, P.ID DESC");
  q.ParamByName("EMPRESA").AsInteger(m_dm.Empresa);
  q.ParamByName("INICIO").AsDate(DateOf(DataInicial));
  q.ParamByName("FIM").AsDate(DateOf(DataFinal));
  if (!Status.empty()) q.ParamByName("STATUS").AsString(Status);
  cdsPix.Open(q);
}

bool TfrmGerenciadorPIXLogic::Devolve()
{
  if (!cdsPix.Active() || cdsPix.IsEmpty()) {
    m_dm.Mensagem().MostraMensagem(eMSG::INF_OTHER, "Nenhuma cobrança PIX selecionada!");
    return false;
  }
  const auto texto = [this](const char* c) {
    const auto& f = cdsPix.FieldByName(c);
    return f.IsNull() ? std::string() : Trim(f.AsString());
  };
  if (texto("STATUS") != "P" || texto("ETEID").empty()) {
    m_dm.Mensagem().MostraMensagem(eMSG::INF_OTHER, "Somente um PIX pago pode ser devolvido!");
    return false;
  }
  const int id = cdsPix.FieldByName("ID").AsInteger();
  const Currency valor = cdsPix.FieldByName("VALOR").AsCurrency();
  if (m_dm.Mensagem().MostraMensagem(eMSG::MSG_CONF, "Deseja devolver o PIX de R$ " + FormatCurr("#,##0.00", valor) + "?") !=
      MsgSim)
    return false;
  const int conta = cdsPix.FieldByName("IDBANCO_PIX_PSP").IsNull() ? -1 : cdsPix.FieldByName("IDBANCO_PIX_PSP").AsInteger();
  TRotinasPIX pix(m_dm, m_psp, m_dados);
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL("SELECT TIPOPSP FROM BANCO_PIX WHERE ID = :ID");
  q.ParamByName("ID").AsInteger(conta);
  q.Open();
  const int tipo = q.Eof() || q.FieldByName("TIPOPSP").IsNull() ? 0 : q.FieldByName("TIPOPSP").AsInteger();
  q.Close();
  pix.CarregaRecebedorPix(tipo, conta);
  if (!pix.ConfiguraPSPPix(tipo, conta)) {
    m_dm.Mensagem().MostraMensagem(eMSG::MSG_WAR, "A conta PIX desta cobrança não tem PSP para a devolução!");
    return false;
  }
  if (!pix.DevolvePix(texto("ETEID"), valor)) return false;
  pix.AtualizaStatusPix(id, "R");
  m_dm.Mensagem().MostraMensagem(eMSG::INF_OTHER, "PIX devolvido com sucesso!");
  Pesquisa();
  cdsPix.Locate("ID", {Variant(id)});
  return true;
}

void TfrmGerenciadorPIXLogic::Reimprime(TRelatorio& rel)
{
  if (!cdsPix.Active() || cdsPix.IsEmpty()) return;
  TRotinasPIX pix(m_dm, m_psp, m_dados);
  pix.ImprimeCobrancaPix(rel, cdsPix.FieldByName("QRCODETEXT").AsString(), cdsPix.FieldByName("ID").AsInteger(), "PIXSALVO",
                         cdsPix.FieldByName("VALOR").AsCurrency());
}
