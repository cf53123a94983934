// The screen into the invoice's header before it is validated and recorded: the access key of a
// supplier's NF-e taken apart, the typed number, series, person, carrier, vehicle and volumes, the
// fixed and derived columns, and the additions to the observation.

#include "invoices/uNFLogic.h"
#include "invoices/uNFCampos.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uDataSets.h"
#include "core/routines/uFuncoes.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/SysUtils.h"

namespace nftela {
namespace {

using nfcampos::Inteiro;
using nfcampos::Texto;

// A column that reads 0 (a null among them) is written as 0.
void ZeraNulo(db::ClientDataSet& cds, const char* campo)
{
  if (ValorCampo(cds, campo) == Currency())
    cds.FieldByName(campo).AsInteger(0);
}

bool TerminaCom(const std::string& texto, const std::string& fim)
{
  return !fim.empty() && texto.size() >= fim.size() &&
         AnsiUpperCase(texto.substr(texto.size() - fim.size())) == AnsiUpperCase(fim);
}

} // namespace
} // namespace nftela

using nftela::Inteiro;
using nftela::Texto;

void TfrmNFLogic::BuscaDadosNFE()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& nf = d.cdsNF;
  const std::string digitada = Texto(nf, "CHAVENFE");
  if (digitada.empty() || TipoDocumento != TTipoDocumento::tdEntradaTerceiros)
    return;
  const std::string chave = SomenteNumeros(digitada);
  if (!ValidarChaveNumerica("NFe" + chave)) {
    Mostra(eMSG::ERR_OTHER, "Chave Inválida!");
    Tela.Foco = "dbedChave";
    return;
  }
  const std::string numero = chave.substr(25, 9), serie = chave.substr(22, 3), modelo = chave.substr(20, 2);
  if (EditandoNF()) {
    nf.FieldByName("DOCUMENTO").AsInteger(StrToInt(numero));
    nf.FieldByName("SERIE").AsInteger(StrToInt(serie));
  }
  Tela.DocumentoTexto = numero;
  Tela.SerieTexto = serie;
  Tela.ModeloChave = modelo;
  PosicionaModelo();
  if (EditandoNF()) {
    nf.FieldByName("MODELO").AsString(modelo);
    nf.FieldByName("CHAVENFE").AsString(digitada);
  }
  db::Query q(Conexao(), Transacao());
  q.SQL("SELECT * FROM PESSOAS P WHERE P.CPFCNPJ = :PARAM AND P.FORNECEDOR = 1 AND ATIVO = 1");
  q.ParamByName("PARAM").AsString(chave.substr(6, 14));
  q.Open();
  if (!q.Eof() && !q.FieldByName("CODIGO").IsNull())
    dbedPessoaChange(q.FieldByName("CODIGO").AsString());
}

void TfrmNFLogic::BuscaValoresDaTela()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& nf = d.cdsNF;
  if (!EditandoNF())
    nf.Edit();
  BuscaDadosNFE();
  BuscaNumero(1);
  if (!EditandoNF())
    nf.Edit();
  const bool novo = nf.State() == db::TDataSetState::dsInsert;
  auto poeInt = [&](const char* campo, int v) { nf.FieldByName(campo).AsInteger(v); };
  auto poeTexto = [&](const char* campo, const std::string& v) { nf.FieldByName(campo).AsString(v); };

  if ((TipoDocumento == TTipoDocumento::tdEntradaPropria || TipoDocumento == TTipoDocumento::tdSaida ||
       TipoDocumento == TTipoDocumento::tdDevolucaoEntrada || TipoDocumento == TTipoDocumento::tdDevolucaoSaida) &&
      ConfigInt("NFE_MUDADATAEMISSAO") == 0)
    nf.FieldByName("DATAEMISSAO").AsDateTime(m_ctx.dm->DataHoraServidor());

  // The plain edits; the data-aware ones already wrote their columns.
  poeInt("DOCUMENTO", StrToInt(TiraPontos(Tela.DocumentoTexto)));
  poeInt("IDPESSOAS", StrToInt(Trim(Tela.PessoaCodigo)));
  poeTexto("MODELO", Tela.ModeloChave);
  poeInt("OPERACAO", 99999);
  poeInt("SERIE", StrToInt(TiraPontos(Tela.SerieTexto)));
  if (!Texto(nf, "OBSERVACAO").empty())
    poeTexto("OBSERVACAO", AnsiUpperCase(Texto(nf, "OBSERVACAO")));
  poeTexto("OBSERVACAOFISCO", AnsiUpperCase(Texto(nf, "OBSERVACAOFISCO")));
  poeInt("TIPOFRETE", Tela.Frete);
  poeInt("IDTRANSPORTADOR", StrToIntDef(Trim(Tela.TransportadorCodigo), 0));
  poeTexto("PLACA", Tela.Placa);
  poeTexto("UFVEICULO", Tela.UFPlaca);
  nf.FieldByName("QUANTIDADEVOLUME").AsCurrency(ValorCampo(nf, "QUANTIDADEVOLUME"));
  poeTexto("NUMEROVOLUME", Texto(nf, "QUANTIDADEVOLUME"));
  nf.FieldByName("PESOLVOLUME").AsCurrency(ValorCampo(nf, "PESOLVOLUME"));
  nf.FieldByName("PESOBVOLUME").AsCurrency(ValorCampo(nf, "PESOBVOLUME"));
  poeTexto("UFDESEMBARQUE", Tela.UFDesembarque);
  poeInt("FUNCIONARIO", m_ctx.IDFuncionario);
  poeInt("IDAPTO", 0);
  poeInt("EMPRESA", m_ctx.Empresa);
  poeTexto("NOMEPESSOA", Tela.PessoaNome);
  poeTexto("LOCALENTREGA", AnsiUpperCase(Texto(nf, "LOCALENTREGA")));
  poeInt("IDPLANOVENDA", 1);
  poeInt("IDDUE", 0);
  poeInt("IDVEICULO", StrToIntDef(TiraPontos(Trim(Tela.CodPlaca)), 0));
  {
    std::string placa;
    for (char c : Texto(nf, "COMB_PLACA"))
      if (c != ' ' && c != '-')
        placa += c;
    poeTexto("COMB_PLACA", Trim(placa));
  }
  poeInt("COMB_KMPLACA", Inteiro(nf, "COMB_KMPLACA"));
  poeInt("NFPROPRIA", TipoDocumento == TTipoDocumento::tdEntradaTerceiros ? 0 : 1);
  poeInt("ENTREGA", Tela.Entrega == 0 ? 1 : 0);
  poeInt("ENTREGAFUTURA", Tela.EntregaFutura == 0 ? 1 : 0);
  for (const char* campo : {"IDNFBASEADA", "EMEDICAO", "IDEQUIPAMENTO", "IDCOMANDA", "ALIQUOTAISS"})
    nftela::ZeraNulo(nf, campo);
  poeInt("CANCELADA", 0);
  if (PosicionaCFOP())
    nf.FieldByName("FINALIDADE").SetValue(d.fdqCFOP.FieldByName("FINALIDADE_NFE").Value());
  if (PosicionaModelo())
    poeInt("IDMODELO", Inteiro(d.fdqModelo, "CODIGO"));
  poeTexto("TIPOCARTEIRA", "");
  nf.FieldByName("HORA").AsDateTime(Time());

  // The seller and the representative count only while their lists show them.
  auto naLista = [](db::ClientDataSet& lista, int chave) {
    return lista.Active() && !lista.IsEmpty() && lista.Locate("CODIGO", {Variant(chave)});
  };
  if (ConfigInt("G_PREENCHEVENDEDOR") == 1) {
    const int vendedor = Inteiro(nf, "IDVENDEDOR");
    poeInt("IDVENDEDOR", naLista(d.fdqVendedor, vendedor) ? vendedor : 0);
  }
  poeInt("IDVIAGEM", Tela.ViagemChave);
  if (TipoDocumento == TTipoDocumento::tdSaida) {
    if ((!d.cdsOperacaoNF.Active() || d.cdsOperacaoNF.IsEmpty()) && ConfigInt("NFE_OBRIGABAIXAROPERACAO") == 0 &&
        Evento != TEvento::tAltera) {
      CalculaPacote();
      AdicionaOperacaoTela();
    }
    poeInt("IDREPRESENTANTE", Tela.RepresentanteChave >= 0 && naLista(d.fdqRepresentante, Tela.RepresentanteChave)
                                  ? Tela.RepresentanteChave
                                  : 0);
  }

  // Volumes: with a net weight, the items' quantities and their exit units.
  Currency quantidade;
  std::string unidades;
  if (ValorCampo(nf, "PESOLVOLUME") > Currency() && d.cdsProdutosNF.Active()) {
    db::Query q(Conexao(), Transacao());
    q.SQL("SELECT UN.CODIGO, UN.DESCRICAO FROM PRODUTOS P INNER JOIN UNIDADES UN ON P.UNSAIDA = UN.CODIGO "
          "WHERE P.CODIGO = :PARAM");
    std::string anterior;
    for (d.cdsProdutosNF.First(); !d.cdsProdutosNF.Eof(); d.cdsProdutosNF.Next()) {
      quantidade = quantidade + ValorCampo(d.cdsProdutosNF, "QUANTIDADE");
      q.Close();
      q.ParamByName("PARAM").AsInteger(Inteiro(d.cdsProdutosNF, "CODIGOPRODUTO"));
      q.Open();
      const std::string unidade = q.Eof() || q.FieldByName("CODIGO").IsNull() ? std::string()
                                                                               : q.FieldByName("CODIGO").AsString();
      if (unidade != anterior)
        unidades += (unidades.empty() ? "" : "\\") + unidade;
      anterior = unidade;
    }
  }
  if (ValorCampo(nf, "VALORPIS") == Currency())
    poeInt("BASEPIS", 0);
  if (ValorCampo(nf, "VALORCOFINS") == Currency())
    poeInt("BASECOFINS", 0);
  if (ValorCampo(nf, "PESOBVOLUME") == Currency())
    nf.FieldByName("PESOBVOLUME").AsCurrency(ValorCampo(nf, "PESOLVOLUME"));
  if (ValorCampo(nf, "QUANTIDADEVOLUME") == Currency())
    nf.FieldByName("QUANTIDADEVOLUME").AsCurrency(quantidade);
  if (Texto(nf, "ESPECIEVOLUME").empty())
    poeTexto("ESPECIEVOLUME", unidades);

  // The instalment label names the sale plan's number of instalments.
  if (d.cdsFaturaNF.Active() && !d.cdsFaturaNF.IsEmpty()) {
    d.cdsFaturaNF.First();
    int parcelas = d.cdsFaturaNF.RecordCount();
    db::Query q(Conexao(), Transacao());
    q.SQL("SELECT PARCELAS FROM PLANOVENDA WHERE ID = :ID");
    q.ParamByName("ID").AsInteger(Inteiro(d.cdsFaturaNF, "IDPLANOVENDA"));
    q.Open();
    if (!q.Eof() && !q.FieldByName("PARCELAS").IsNull())
      parcelas = q.FieldByName("PARCELAS").AsInteger();
    poeTexto("TIPOCARTEIRA", "Parcelado em: " + std::to_string(parcelas) + " " + Texto(nf, "TIPOCARTEIRA"));
  } else {
    poeTexto("TIPOCARTEIRA", "");
  }
  for (const char* campo : {"IDECF", "CCF", "COO", "CRZ"})
    poeInt(campo, 0);

  // The vehicle lines close the observation. Each validation starts again from the observation
  // without the lines an earlier one added, so they stand there once, with the values of now.
  if (TipoDocumento != TTipoDocumento::tdEntradaTerceiros && TipoDocumento != TTipoDocumento::tdDavSaida) {
    std::string obs = Texto(nf, "OBSERVACAO");
    if (nftela::TerminaCom(obs, m_obsVeiculo))
      obs.erase(obs.size() - m_obsVeiculo.size());
    if (novo)
      obs = Trim(obs);
    std::string linhas;
    if (!Texto(nf, "COMB_PLACA").empty())
      linhas += "\r\nVeículo: " + Texto(nf, "COMB_PLACA");
    if (Inteiro(nf, "COMB_KMPLACA") != 0)
      linhas += "\r\nKM Veículo: " + std::to_string(Inteiro(nf, "COMB_KMPLACA"));
    m_obsVeiculo = linhas;
    poeTexto("OBSERVACAO", obs + linhas);
  }
  const bool fiscalPelaEmissao = TipoDocumento == TTipoDocumento::tdSaida ||
                                 TipoDocumento == TTipoDocumento::tdDevolucaoEntrada ||
                                 TipoDocumento == TTipoDocumento::tdDavSaida;
  nf.FieldByName("DATAFISCAL").SetValue(nf.FieldByName(fiscalPelaEmissao ? "DATAEMISSAO" : "DATAENTRADA").Value());
  if (!Texto(nf, "LOCALENTREGA").empty())
    poeInt("ENTREGA", 1);
  // The PAF-ECF identification leads the observation once.
  if (Tela.ModeloChave == "55" && m_ctx.Modulo == "MorvPAF" && novo) {
    const std::string md5 = "MD5: " + m_ctx.dm->PARAM_MD5;
    const std::string obs = Texto(nf, "OBSERVACAO");
    if (AnsiUpperCase(obs.substr(0, md5.size())) != AnsiUpperCase(md5))
      poeTexto("OBSERVACAO", md5 + obs);
  }
}
