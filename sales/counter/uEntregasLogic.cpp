#include "sales/counter/uEntregasLogic.h"

#include "sales/counter/uFechaPDVComum.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uDataSets.h"
#include "core/documents/uRelatorio.h"
#include "core/routines/uValidacoes.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

using namespace fechapdv;

namespace {

constexpr const char* kFalha = "Não foi possível enviar a solicitação!";
constexpr const char* kTituloFalha = "OPS, ALGO DEU ERRADO!";

}  // namespace

TfrmEntregasLogic::TfrmEntregasLogic(TdmConnection& dm, int empresa) : m_dm(dm), m_empresa(empresa) {}

void TfrmEntregasLogic::Abre() {
  edPessoa = edCupom = edValor = edTroco = edEndereco = edObservacao = {};
  db::Connection& c = m_dm.FDConnection1;
  db::Transaction* t = &m_dm.FDTransaction1;
  TdmDataSets::AbreConsulta(fdqVeiculos, c, t,
                            "SELECT V.CODIGO, (V.PLACA || ' - ' || V.DESCRICAO) AS PLDESCR FROM CTE_VEICULOS V");
  TdmDataSets::AbreConsulta(fdqMotoristas, c, t,
                            "SELECT CODIGO, NOME FROM PESSOAS WHERE MOTORISTA = 1 ORDER BY NOME");
  dblcMotorista = fdqMotoristas.IsEmpty() ? 0 : fdqMotoristas.ValueAt(1, "CODIGO").AsInteger();
  dblcVeiculo = 0;

  db::ClientDataSet nf;
  TdmDataSets::AbreConsulta(nf, c, t, "SELECT * FROM NF WHERE NF.CODIGO = :PARAM", {{"PARAM", Variant(IDNF)}});
  IDPessoa = Inteiro(nf, "IDPESSOAS");
  IDVendedor = Inteiro(nf, "IDVENDEDOR");
  Documento = Inteiro(nf, "DOCUMENTO");
  ValorTotal = Valor(nf, "VALORTOTAL");
  ValorTroco = Valor(nf, "VALOROUTROS_SOMADO");
  NomePessoa = Texto(nf, "NOMEPESSOA");
  edPessoa = std::to_string(IDPessoa) + " - " + NomePessoa;
  edCupom = std::to_string(Documento);
  edValor = Fmt(ValorTotal);
  edTroco = Fmt(ValorTroco);
  edEndereco = Texto(nf, "LOCALENTREGA");
  edObservacao = Texto(nf, "OBSERVACAO");

  db::ClientDataSet p;
  TdmDataSets::AbreConsulta(p, c, t, "SELECT * FROM PESSOAS WHERE CODIGO = :C", {{"C", Variant(IDPessoa)}});
  const std::string linhas[] = {
      "Fone...: " + FormataTelefone(Texto(p, "FONE01")), "Rua....: " + Texto(p, "ENDERECO"),
      "nº.....: " + Texto(p, "NUMERORUA"), "Bairro.: " + Texto(p, "BAIRRO"),
      "Celular: " + FormataTelefone(Texto(p, "CELULAR")),
  };
  for (const std::string& l : linhas) edEndereco += (edEndereco.empty() ? "" : "\n") + l;
}

bool TfrmEntregasLogic::Grava() {
  IMensagem& m = m_dm.Mensagem();
  const char* falta = dblcMotorista <= 0          ? "Obrigatório preencher entregador"
                      : Trim(edEndereco).empty()  ? "Obrigatório preencher endereço de entrega"
                      : Trim(edValor).empty()     ? "Obrigatório preencher valor da venda"
                                                  : nullptr;
  if (falta) {
    m.MostraMensagem(eMSG::ERR_OTHER, kFalha, kTituloFalha, falta);
    return false;
  }
  try {
    // The load list and its items are one record: both or neither.
    db::TTransactionScope escopo(m_dm.FDConnection1);
    db::Query q(m_dm.FDConnection1, &escopo.GetTransaction());
    q.SQL("INSERT INTO ROMANEIO (DATAEMISSAO, FRETE, IDPESSOA, IDVEICULO, IDMOTORISTA, IDFUNCIONARIO, OBSERVACAO, "
          "OBSERVACAOGERAL, HORASAIDA, HORAENTREGA, STATUS) VALUES (:DATA, 0, :PESSOA, :VEICULO, :MOTORISTA, "
          ":FUNCIONARIO, :OBS, :GERAL, NULL, NULL, 'A') RETURNING ID");
    q.ParamByName("DATA").AsDate(Date());
    q.ParamByName("PESSOA").AsInteger(IDPessoa);
    q.ParamByName("VEICULO").AsInteger(dblcVeiculo > 0 ? dblcVeiculo : 0);
    q.ParamByName("MOTORISTA").AsInteger(dblcMotorista);
    q.ParamByName("FUNCIONARIO").AsInteger(IDVendedor);
    q.ParamByName("OBS").AsString(edObservacao);
    q.ParamByName("GERAL").AsString(edEndereco);
    q.ExecSQL();
    const int romaneio = q.FieldByName("ID").AsInteger();

    db::ClientDataSet itens;
    TdmDataSets::AbreConsulta(itens, m_dm.FDConnection1, &escopo.GetTransaction(),
                              "SELECT * FROM NF_PRODUTOS WHERE IDNF = :PARAM ORDER BY CODIGO",
                              {{"PARAM", Variant(IDNF)}});
    q.SQL("INSERT INTO ROMANEIO_ITENS (IDROMANEIO, IDNF, IDITEM, QUANTIDADE, DATAENTREGA, IDNFITEM) "
          "VALUES (:ROMANEIO, :NF, :ITEM, :QUANTIDADE, :DATA, :NFITEM)");
    for (itens.First(); !itens.Eof(); itens.Next()) {
      q.ParamByName("ROMANEIO").AsInteger(romaneio);
      q.ParamByName("NF").AsInteger(IDNF);
      q.ParamByName("ITEM").AsInteger(Inteiro(itens, "CODIGOPRODUTO"));
      q.ParamByName("QUANTIDADE").AsCurrency(Valor(itens, "QUANTIDADE"));
      q.ParamByName("DATA").AsDate(Date());
      q.ParamByName("NFITEM").AsInteger(Inteiro(itens, "CODIGO"));
      q.ExecSQL();
    }
    escopo.Commit();
    IDRomaneio = romaneio;
  } catch (const std::exception& e) {
    m.MostraMensagem(eMSG::ERR_OTHER, kFalha, kTituloFalha, e.what());
    return false;
  }
  m.MostraMensagem(eMSG::INF_OK, "Registro inserido com sucesso!!!");
  ImprimeRomaneio();
  return true;
}

void TfrmEntregasLogic::ImprimeRomaneio() {
  IMensagem& m = m_dm.Mensagem();
  try {
    db::ClientDataSet config;
    TdmDataSets::AbreConsulta(config, m_dm.FDConnection1, &m_dm.FDTransaction1,
                              "SELECT IMPRIME_DIRETO, IMPRIME_DIRETO_ENTER FROM CONFIG WHERE IDEMPRESA = :E",
                              {{"E", Variant(m_empresa)}});
    const bool direto = Inteiro(config, "IMPRIME_DIRETO") == 1;
    if (direto && Inteiro(config, "IMPRIME_DIRETO_ENTER") == 1 &&
        m.MostraMensagem(eMSG::CONF_OTHER, "Deseja imprimir?") != MsgSim)
      return;
    db::ClientDataSet romaneio;
    TdmDataSets::AbreConsulta(romaneio, m_dm.FDConnection1, &m_dm.FDTransaction1,
                              "SELECT * FROM ROMANEIO C WHERE C.ID = :ID", {{"ID", Variant(IDRomaneio)}});
    if (Imprime) {
      Imprime(romaneio, direto);
      return;
    }
    TRelatorio relatorio(m_dm);
    relatorio.LimpaVarRel();
    relatorio.frxRelatorio.SetDataSet("ROMANEIO", romaneio);
    m_dm.PerguntaRel.Ativo = direto;
    m_dm.prmRelatorio = "romaneio";
    relatorio.ShowReport();
    m_dm.PerguntaRel.Ativo = false;
  } catch (const std::exception& e) {
    m.MostraMensagem(eMSG::ERR_OTHER, "Ocorreu um erro!", {}, e.what());
  }
}

bool TfrmEntregasLogic::Cancela() {
  return m_dm.Mensagem().MostraMensagem(eMSG::CONF_OTHER, "Deseja realmente sair sem gravar?") == MsgSim;
}
