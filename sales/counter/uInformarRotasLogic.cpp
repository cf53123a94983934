#include "sales/counter/uInformarRotasLogic.h"

#include "sales/counter/uFechaPDVComum.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uDataSets.h"

#include "platform/db/Query.h"

using namespace fechapdv;

TfrmInformarRotasLogic::TfrmInformarRotasLogic(TdmConnection& dm, TvarROTAS& rotas) : m_dm(dm), m_rotas(rotas) {}

void TfrmInformarRotasLogic::Abre() {
  TdmDataSets::AbreConsulta(cdsRotas, m_dm.FDConnection1, &m_dm.FDTransaction1,
                            "SELECT * FROM ROTAS WHERE ROTAS.ATIVO = 1 ORDER BY ROTAS.ID");
  db::ClientDataSet cliente;
  TdmDataSets::AbreConsulta(cliente, m_dm.FDConnection1, &m_dm.FDTransaction1,
                            "SELECT R.ID FROM ROTAS R INNER JOIN PESSOAS P ON (R.ID = P.IDROTAS) "
                            "WHERE P.CODIGO = :IDPESSOA",
                            {{"IDPESSOA", Variant(m_rotas.IDPESSOA)}});
  const int usual = Inteiro(cliente, "ID");
  if (usual > 0 && cdsRotas.Locate("ID", {Variant(usual)})) EscolheRota(usual);
  else if (!cdsRotas.IsEmpty()) EscolheRota(cdsRotas.ValueAt(1, "ID").AsInteger());
  else EscolheRota(0);
}

void TfrmInformarRotasLogic::EscolheRota(int id) {
  if (id > 0 && cdsRotas.Locate("ID", {Variant(id)})) {
    cbRotas = id;
    lbFrete = "Frete : R$" + Fmt(Valor(cdsRotas, "FRETE"));
  } else {
    cbRotas = 0;
    lbFrete = "Frete : R$" + Fmt(Currency());
  }
}

void TfrmInformarRotasLogic::Confirma() {
  m_rotas.ID = cbRotas;
  if (cbRotas > 0 && cdsRotas.Locate("ID", {Variant(cbRotas)})) {
    m_rotas.DESCRICAO = Texto(cdsRotas, "DESCRICAO");
    m_rotas.FRETE = Valor(cdsRotas, "FRETE");
  } else {
    m_rotas.DESCRICAO.clear();
    m_rotas.FRETE = Currency();
  }
  try {
    const bool ativa = m_dm.FDTransaction1.Active();
    if (!ativa) m_dm.FDTransaction1.StartTransaction();
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("UPDATE PESSOAS P SET P.IDROTAS = :IDROTAS WHERE P.CODIGO = :IDPESSOAS");
    q.ParamByName("IDROTAS").AsInteger(cbRotas);
    q.ParamByName("IDPESSOAS").AsInteger(m_rotas.IDPESSOA);
    q.ExecSQL();
    m_dm.FDTransaction1.Commit();
    if (ativa) m_dm.FDTransaction1.StartTransaction();
  } catch (const std::exception& e) {
    m_dm.Mensagem().MostraMensagem(eMSG::MSG_ERR, e.what());
  }
}
