// The sale's header at the counter: the customer from the people register (F2) or the consumer
// identification (F5), the model list, the CFOP and its operations, and the prices reset when the
// customer changes.

#include "sales/counter/uPDVLogic.h"

#include "core/startup/uConnection.h"
#include "core/payments/uCreditoCliente.h"
#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/payments/uFidelidade.h"
#include "core/routines/uFuncoes.h"

#include "platform/db/Query.h"
#include "platform/rtl/SysUtils.h"

namespace {

void Poe(db::ClientDataSet& cds, const char* nome, const Variant& v) {
  if (db::TClientField* f = cds.FindField(nome)) f->SetValue(v);
}

std::string Valor(const std::map<std::string, Variant>& linha, const char* nome) {
  const auto i = linha.find(nome);
  return i == linha.end() || i->second.IsNull() ? std::string() : i->second.AsString();
}

int Inteiro(const std::map<std::string, Variant>& linha, const char* nome) {
  const auto i = linha.find(nome);
  return i == linha.end() || i->second.IsNull() ? 0 : i->second.AsInteger();
}

}  // namespace

void TfrmPDVLogic::RecebeCliente(const std::map<std::string, Variant>& pessoa) {
  const std::string nome = Valor(pessoa, "NOME"), documento = Valor(pessoa, "CPFCNPJ");
  Poe(cdsNF, "IDPESSOAS", Variant(Inteiro(pessoa, "CODIGO")));
  Poe(cdsNF, "NOMEPESSOA", Variant(nome));
  Poe(cdsNF, "CNPJDIGITADO", Variant(documento));
  Poe(cdsNF, "IDVENDEDOR", Variant(Inteiro(pessoa, "IDVENDEDOR")));
  Poe(cdsNF, "IDREPRESENTANTE", Variant(Inteiro(pessoa, "IDREPRESENTANTE")));
  m_tela.lbCliente = "Cliente: " + nome;
  m_tela.lbCpf = LinhaDocumento(documento);
  m_escolheuCliente = true;
}

void TfrmPDVLogic::btnSelecionaClienteClick() {
  m_escolheuCliente = false;
  AbreJanela("TfrmPessoas", {{"TipoRetorno", "trcPDVNovo"}});
  if (!m_escolheuCliente) return;
  AtualizaPrecos(m_itens.FID_USACREDITO == 1);
  const int pessoa = InteiroCampo(cdsNF, "IDPESSOAS");
  if (m_ctx.VerificaLimiteCliente) m_ctx.VerificaLimiteCliente(pessoa, ValorCampo(cdsNF, "VALORPRAZO"));
  if (m_ctx.dm) {
    const std::string referencia = RetornaReferenciaComercial(*m_ctx.dm, pessoa);
    if (!referencia.empty()) Mostra(eMSG::INF_OTHER, referencia);
  }

  db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());
  std::string obs;
  q.SQL("SELECT OBSERVACAO FROM OBSERVACOES WHERE PDV = 1 AND AUTOMATICO = 1 ORDER BY ID");
  for (q.Open(); !q.Eof(); q.Next())
    if (!q.Fields(0).IsNull()) obs += (obs.empty() ? "" : ". ") + q.Fields(0).AsString();
  q.Close();
  if (pessoa > 0) {
    q.SQL("SELECT OBSERVACAONAVENDA, IDVENDEDOR, IDREPRESENTANTE, OBSDAV FROM PESSOAS WHERE CODIGO = :P");
    q.ParamByName("P").AsInteger(pessoa);
    q.Open();
    if (!q.Eof()) {
      const std::string venda = q.Fields(0).IsNull() || q.Fields(3).IsNull() || q.Fields(3).AsInteger() != 1
                                    ? std::string() : q.Fields(0).AsString();
      if (!venda.empty()) obs = obs.empty() ? venda : obs + ". " + venda;
    }
  }
  Poe(cdsNF, "OBSERVACAO", Variant(obs));
  RepCliente = VendedorCliente = false;
  if (pessoa > 0) {
    Variavel.PAGADORPIXNOME = TextoCampoNF("NOMEPESSOA");
    Variavel.PAGADORPIXCPFCNPJ = TextoCampoNF("CNPJDIGITADO");
    GravaClienteVendaPDV();
    if (!q.Eof()) {
      const int vendedor = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
      const int representante = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
      if (vendedor > 0) Poe(cdsNF, "IDVENDEDOR", Variant(vendedor));
      if (representante > 0) Poe(cdsNF, "IDREPRESENTANTE", Variant(representante));
    }
  }
  q.Close();
  BuscaModelo(pessoa);
  RepCliente = InteiroCampo(cdsNF, "IDREPRESENTANTE") > 0;
  VendedorCliente = InteiroCampo(cdsNF, "IDVENDEDOR") > 0;
  if (pessoa > 0) CupomAberto = true;
}

std::string TfrmPDVLogic::TextoCampoNF(const char* campo) {
  const db::TClientField* f = cdsNF.Active() ? cdsNF.FindField(campo) : nullptr;
  return !f || f->IsNull() ? std::string() : f->AsString();
}

void TfrmPDVLogic::btnSelecionaIdentificaClick() {
  TIDENTIFICAPESSOA r;
  if (m_ctx.IdentificaConsumidor) m_ctx.IdentificaConsumidor(r);
  if (r.IDPESSOA <= 0) return;
  Poe(cdsNF, "IDPESSOAS", Variant(r.IDPESSOA));
  Poe(cdsNF, "NOMEPESSOA", Variant(r.NOME));
  Poe(cdsNF, "CNPJDIGITADO", Variant(SomenteNumeros(r.CPFCNPJ)));
  m_tela.lbCliente = "Cliente: " + r.NOME;
  m_tela.lbCpf = LinhaDocumento(r.CPFCNPJ);
  Variavel.PAGADORPIXNOME = r.NOME;
  Variavel.PAGADORPIXCPFCNPJ = r.CPFCNPJ;
  CupomAberto = true;
  BuscaModelo(r.IDPESSOA);
}

void TfrmPDVLogic::BuscaModelo(int IDPessoa) {
  const std::string colunas =
      "SELECT M.CODIGO, M.MODELO, M.DESCRICAO, M.MODELO || ' - ' || COALESCE(M.DESCRICAO, '') AS CONCATENATION "
      "FROM MODELO M ";
  TdmDataSets::AbreConsulta(fdqModelo, Conexao().FDConnection(), &Conexao().FDTransaction(),
                            colunas + "WHERE M.MODELO IN ('02', '55', '65') AND M.ATIVO = 1 AND M.IDEMPRESA = :EMPRESA "
                                      "ORDER BY M.MODELO, M.CODIGO",
                            {{"EMPRESA", Variant(m_ctx.Empresa)}});
  ++ModelosVersao;
  db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());
  if (IDPessoa > 0) {
    q.SQL("SELECT M.MODELO FROM PESSOAS P JOIN MODELO M ON M.CODIGO = P.IDMODELO WHERE P.CODIGO = :P");
    q.ParamByName("P").AsInteger(IDPessoa);
    q.Open();
    const std::string modelo = q.Eof() || q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
    if (!modelo.empty()) {
      m_tela.Modelo = modelo;
      fdqModelo.Locate("MODELO", {Variant(modelo)});
      return;
    }
    q.Close();
  }
  // A user given models of his own sees only those, whatever their kind or company.
  const std::string doUsuario = colunas + "JOIN USUARIO_MODELOS UM ON UM.IDMODELO = M.CODIGO "
                                          "JOIN USUARIOS U ON U.CODIGO = UM.IDUSUARIO "
                                          "WHERE M.ATIVO = 1 AND U.IDPESSOA = :FUNCIONARIO ORDER BY M.MODELO, M.CODIGO";
  db::ClientDataSet proprios;
  TdmDataSets::AbreConsulta(proprios, Conexao().FDConnection(), &Conexao().FDTransaction(), doUsuario,
                            {{"FUNCIONARIO", Variant(m_ctx.IDFuncionario)}});
  if (!proprios.IsEmpty())
    TdmDataSets::AbreConsulta(fdqModelo, Conexao().FDConnection(), &Conexao().FDTransaction(), doUsuario,
                              {{"FUNCIONARIO", Variant(m_ctx.IDFuncionario)}});
  if (!fdqModelo.IsEmpty() && !fdqModelo.Locate("MODELO", {Variant(m_tela.Modelo)})) fdqModelo.First();
}

void TfrmPDVLogic::BuscaOperacao() {
  TdmDataSets::AbreConsulta(fdqCFOP, Conexao().FDConnection(), &Conexao().FDTransaction(),
                            "SELECT C.*, (C.CFOP || ' - ' || C.DESCRICAO) AS DESCRICAOCFOP FROM CFOP C "
                            "WHERE C.CFOP = '5102' AND C.ATIVO = 1 AND C.IDEMPRESA = :EMPRESA ORDER BY C.CFOP",
                            {{"EMPRESA", Variant(m_ctx.Empresa)}});
  if (fdqCFOP.IsEmpty()) {
    Mostra(eMSG::ERR_OTHER, "Você precisa ter cadastrado um CFOP 5102 para esta empresa! A tela será fechada");
    PedeFechar = true;
    return;
  }
  const int cfop = fdqCFOP.FieldByName("CODIGO").AsInteger();
  db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());
  q.SQL("SELECT COUNT(*) FROM CFOP_OPERACOES CO JOIN USUARIO_OPERACOES UO ON UO.IDOPERACAO = CO.IDOPERACAO "
        "WHERE CO.IDCFOP = :CFOP AND UO.IDUSUARIO = :USUARIO");
  q.ParamByName("CFOP").AsInteger(cfop);
  q.ParamByName("USUARIO").AsInteger(m_ctx.User);
  q.Open();
  const bool doUsuario = q.Fields(0).AsInteger() > 0;
  q.Close();
  TdmDataSets::AbreConsulta(
      fdqOperacao, Conexao().FDConnection(), &Conexao().FDTransaction(),
      std::string("SELECT CO.*, O.DESCRICAO AS DESCRICAOOPERACAO, O.TIPO AS TIPOOPERACAO FROM CFOP_OPERACOES CO "
                  "JOIN OPERACOES O ON O.CODIGO = CO.IDOPERACAO ") +
          (doUsuario ? "JOIN USUARIO_OPERACOES UO ON UO.IDOPERACAO = CO.IDOPERACAO AND UO.IDUSUARIO = :USUARIO " : "") +
          "WHERE CO.IDCFOP = :CFOP AND CO.EMPRESA = :EMPRESA ORDER BY CO.IDORDEM",
      doUsuario ? TdmDataSets::TParametros{{"USUARIO", Variant(m_ctx.User)}, {"CFOP", Variant(cfop)},
                                           {"EMPRESA", Variant(m_ctx.Empresa)}}
                : TdmDataSets::TParametros{{"CFOP", Variant(cfop)}, {"EMPRESA", Variant(m_ctx.Empresa)}});
  if (fdqOperacao.IsEmpty()) {
    Mostra(eMSG::ERR_OTHER, "Você precisa ter operações vinculadas ao CFOP desta empresa! A tela será fechada.");
    PedeFechar = true;
    return;
  }
  fdqOperacao.First();
}

void TfrmPDVLogic::AtualizaPrecos(bool VerificaCreditos) {
  Conexao().Commit();
  Conexao().StartTransaction();
  if (m_tela.Modelo == "33") return;
  PrecoVista = {};
  m_tela.PRECOAVISTA1 = false;
  m_tela.PRECOAPRAZO1 = true;
  const int pessoa = InteiroCampo(cdsNF, "IDPESSOAS");
  if (!VerificaCreditos || pessoa <= 0 || !(ValorCampo(cdsNF, "VALORTOTAL") > Currency()) ||
      m_itens.NF_BAIXACREDDEVOLAUT != 1 || !m_ctx.dm || !m_dmConfig)
    return;
  varSaldoCredito = SaldoCreditoCliente(TAmbienteFidelidade{*m_ctx.dm, *m_dmConfig, m_ctx.Empresa}, pessoa);
  if (!(varSaldoCredito > Currency())) return;
  const std::string saldo = FormatCurr("#,##0.00", varSaldoCredito);
  if (m_itens.NF_OBRIGACREDITO != 0) {
    Mostra(eMSG::MSG_INF, "Esse cliente possui um crédito no valor de : R$" + saldo);
  } else if (!m_ctx.Mensagem ||
             m_ctx.Mensagem->MostraMensagem(eMSG::MSG_CONF, "Esse cliente possui um crédito de Devolução/Outros no valor de : R$" +
                                                                saldo + "\r\nDeseja utilizar ?") != MsgSim) {
    UtilizaSaldoCredito = false;
    return;
  }
  UtilizaSaldoCredito = true;
  if (m_itens.NF_OPBAIXACREDITO == 0 || m_itens.FIN_OPBAIXACREDITORECEB == 0) {
    Mostra(eMSG::MSG_ERR, "Você precisa configurar uma operação para a baixa automatizada.");
    UtilizaSaldoCredito = false;
  }
}
