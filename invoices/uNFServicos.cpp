// The services of the invoice: the services line (lookup, values, the service's own discount and
// its employee), adding and removing service rows, and the document's services discount.

#include "invoices/uNFLogic.h"

#include "core/persistence/uDataSets.h"
#include "core/routines/uFuncoes.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr TRoundingMode kPar = TRoundingMode::HalfEven;

std::string Fmt(Currency v)
{
  return FormatCurr("#,##0.00", v);
}

bool Editando(const db::ClientDataSet& cds)
{
  return cds.State() == db::TDataSetState::dsEdit || cds.State() == db::TDataSetState::dsInsert;
}

// A typed value of the services line; nothing when the text is no number.
std::optional<Currency> Numero(const std::string& texto)
{
  Currency v;
  const std::string t = Trim(TiraPontos(texto));
  if (t.empty())
    return std::nullopt;
  std::string ponto = t;
  for (char& c : ponto)
    if (c == ',')
      c = '.';
  if (!Currency::TryParse(ponto, v))
    return std::nullopt;
  return v;
}

} // namespace

void TfrmNFLogic::AbreServico()
{
  Pagina("pnServicos", "edCodServico");
  Tela.CodServico.clear();
  Tela.DescricaoServico.clear();
  Tela.QuantidadeServico = "1,00";
  Tela.UndServico = Tela.DescontoServico = Tela.TotalServico = "0,00";
}

void TfrmNFLogic::PesquisaServico()
{
  const std::string codigo = Trim(Tela.CodServico);
  try {
    if (!codigo.empty()) {
      db::Query q(Conexao(), Transacao());
      q.SQL("SELECT * FROM PRODUTOS P WHERE P.CODIGO = :PARAM AND P.ITEM = 'S' AND P.ATIVO = 1");
      q.ParamByName("PARAM").AsInteger(StrToIntDef(TiraPontos(codigo), 0));
      q.Open();
      if (!q.Eof()) {
        const db::TField& preco = q.FieldByName("PRECO");
        Tela.DescricaoServico = q.FieldByName("DESCRICAO").IsNull() ? "" : q.FieldByName("DESCRICAO").AsString();
        Tela.QuantidadeServico = "1,00";
        Tela.UndServico = Tela.TotalServico = Fmt(preco.IsNull() ? Currency() : preco.AsCurrency());
        return;
      }
    }
    Tela.DescricaoServico.clear();
    Tela.QuantidadeServico = "1,00";
    Tela.UndServico = "0,00";
  } catch (const std::exception&) {
    Mostra(eMSG::ERR_OTHER, "Não foi possível encontrar serviço!");
  }
}

void TfrmNFLogic::CalculaValoresServicos()
{
  TValoresItem v{Tela.UndServico, Tela.QuantidadeServico, Tela.DescontoServico, Tela.TotalServico};
  TFormatoValores formato;
  formato.TotalTresDecimais = ModoPAF();
  CalculaValores(v, FocoServico, false, formato);
  Tela.UndServico = v.Unitario;
  Tela.QuantidadeServico = v.Quantidade;
  Tela.DescontoServico = v.Desconto;
  Tela.TotalServico = v.Total;
}

void TfrmNFLogic::InsereServicos()
{
  if (!Variavel.VARIOSENTER)
    return;
  Variavel.VARIOSENTER = false;
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& sv = d.cdsServicosNF;
  db::ClientDataSet& nf = d.cdsNF;
  ++Variavel.ORDEMSERVICO;
  try {
    auto recusa = [this](const char* foco, const char* texto) {
      Tela.Foco = foco;
      throw Exception(texto);
    };
    if (ConfigInt("G_OBRIGAMECANICO") == 1 && Tela.MecanicoChave <= 0)
      recusa("dblcMecanico", "Informe um mecânico!");
    const std::optional<Currency> quantidade = Numero(Tela.QuantidadeServico);
    if (!quantidade || *quantidade <= Currency())
      recusa("edQuantidadeServico", "Informe uma quantidade!");
    const std::optional<Currency> unitario = Numero(Tela.UndServico);
    if (!unitario || *unitario <= Currency())
      recusa("edUndServico", "Informe valor unitário!");
    const std::optional<Currency> total = Numero(Tela.TotalServico);
    if (!total || *total <= Currency())
      recusa("edTotalServico", "Informe valor total!");
    if (Trim(Tela.DescricaoServico).empty())
      recusa("edCodServico", "serviço inválido!");
    if (ValorCampo(nf, "VALORDESCONTOS_SERV") > Currency()) {
      if (EditandoNF())
        nf.FieldByName("VALORDESCONTOS_SERV").AsCurrency(Currency());
      RecalculaDescServicos();
    }
    const Currency digitado = ValorDigitado(Tela.DescontoServico, Currency());
    const Currency desconto =
        (Tela.DescontoServicoTipo == 1
             ? digitado
             : Currency::Divide(Currency::Multiply(digitado, *total, kPar), Currency(100), kPar))
            .RoundTo(2, kPar);
    sv.Append();
    try {
      sv.FieldByName("CODIGO").AsInteger(ChaveProvisoriaItem());
      sv.FieldByName("CODIGOSERVICO").AsInteger(StrToIntDef(TiraPontos(Trim(Tela.CodServico)), 0));
      sv.FieldByName("QUANTIDADE").AsCurrency(*quantidade);
      sv.FieldByName("VALORUNITARIO").AsCurrency(*unitario);
      sv.FieldByName("IDORDEM").AsInteger(Variavel.ORDEMSERVICO);
      sv.FieldByName("DESCONTOS").AsCurrency(desconto);
      sv.FieldByName("DESCONTO_RATEIO").AsCurrency(Currency());
      if (Tela.MecanicoChave > 0) {
        sv.FieldByName("NOMEFUNCIONARIO").AsString(Tela.MecanicoNome);
        sv.FieldByName("IDFUNCIONARIO").AsInteger(Tela.MecanicoChave);
      } else {
        sv.FieldByName("NOMEFUNCIONARIO").AsString("NENHUM");
        sv.FieldByName("IDFUNCIONARIO").AsInteger(0);
      }
      sv.FieldByName("DESCRICAO").AsString(Tela.DescricaoServico);
      // The row's total is kept net of its own discount.
      sv.FieldByName("VALORTOTAL").AsCurrency(*total - desconto);
      Variavel.TOTALSERVICO = ValorCampo(nf, "VALORSERVICO") + ValorCampo(sv, "VALORTOTAL");
      sv.Post();
    } catch (...) {
      sv.Cancel();
      throw;
    }
    Tela.CodServico.clear();
    Tela.DescricaoServico.clear();
    Tela.QuantidadeServico = "1,00";
    Tela.UndServico = Tela.DescontoServico = Tela.TotalServico = "0,00";
    Tela.ValorDescServico = Tela.PercentualDescServico = "0,00";
    Tela.Foco = "edCodServico";
    CalculaTotalNF();
  } catch (const std::exception& e) {
    Falha("Não foi possível enviar a solicitação!", "DOCUMENTOS", e);
  }
  Variavel.VARIOSENTER = true;
}

void TfrmNFLogic::dbgServicoDblClick(const std::string& campo)
{
  if (campo == "IDFUNCIONARIO")
    DeletaServico();
}

void TfrmNFLogic::DeletaServico()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& sv = d.cdsServicosNF;
  if (!sv.Active() || sv.IsEmpty())
    return;
  try {
    if (Editando(sv))
      sv.Post();
    if (ConfigInt("DAV_FATURAPARCIAL") == 1 && !PerguntouMantemItemNoDav) {
      PerguntouMantemItemNoDav = true;
      MantemItemNoDav = Mostra(eMSG::CONF_OTHER,
                               "Esta configuração vale para todos os itens que você remover: Você está removendo um "
                               "serviço que consta no DAV, deseja deixar o DAV aberto com este(s) item(s)?") == MsgSim;
    }
    --Variavel.ORDEMSERVICO;
    auto texto = [&sv](const char* c) {
      const db::TClientField* f = sv.FindField(c);
      return !f || f->IsNull() ? std::string() : f->AsString();
    };
    Tela.CodServico = texto("CODIGOSERVICO");
    Tela.DescricaoServico = texto("DESCRICAO");
    Tela.QuantidadeServico = Fmt(ValorCampo(sv, "QUANTIDADE"));
    Tela.UndServico = Fmt(ValorCampo(sv, "VALORUNITARIO"));
    Tela.TotalServico = Fmt(ValorCampo(sv, "VALORTOTAL"));
    Tela.MecanicoChave = StrToIntDef(texto("IDFUNCIONARIO"), 0);
    Tela.MecanicoNome = Tela.MecanicoChave > 0 ? texto("NOMEFUNCIONARIO") : std::string();
    sv.Delete();
    d.Esvazia(d.cdsOperacaoNF, Conexao(), Transacao());
    d.Esvazia(d.cdsFaturaNF, Conexao(), Transacao());
    AbrePrazo();
    CalculaTotalNF();
    Tela.Foco = "edCodServico";
  } catch (const std::exception& e) {
    Falha("Não foi possível enviar a solicitação!", "DOCUMENTOS", e);
  }
}

void TfrmNFLogic::edValorDescServicoChange(const std::string& texto)
{
  db::ClientDataSet& nf = dmDataSets().cdsNF;
  Tela.ValorDescServico = texto;
  if (!(ValorCampo(nf, "VALORTOTAL") > Currency()))
    return;
  const Currency v = ValorDigitado(texto, Currency());
  if (!(v < ValorCampo(nf, "VALORTOTAL"))) {
    Mostra(eMSG::INF_OTHER, "Desconto não pode ser maior que o total da nota!", "DOCUMENTOS");
  } else if (EditandoNF()) {
    // The box holds the whole services discount: it is what the services share.
    nf.FieldByName("VALORDESCONTOS_SERV").AsCurrency(v.Sign() < 0 ? Currency() : v);
    Variavel.DESCONTO_SERVICO = ValorCampo(nf, "VALORDESCONTOS_SERV");
  }
  const Currency p = Variavel.TOTALSERVICO.IsZero()
                         ? Currency()
                         : Currency::Divide(Currency::MultiplyInt(v, 100), Variavel.TOTALSERVICO, kPar);
  Tela.PercentualDescServico = p.Sign() < 0 ? "0,00" : Fmt(p);
}

void TfrmNFLogic::edValorDescServicoExit()
{
  db::ClientDataSet& nf = dmDataSets().cdsNF;
  if (!(ValorCampo(nf, "VALORTOTAL") > Currency())) {
    Tela.ValorDescServico = "0,00";
    return;
  }
  RecalculaDescServicos();
  CalculaTotalNF();
  Variavel.TOTALSERVICO = ValorCampo(nf, "VALORSERVICO");
  Variavel.VALORFRETE = ValorCampo(nf, "VALORFRETE");
  Variavel.VALORACRESCIMO = ValorCampo(nf, "VALORACRESCIMO");
  Variavel.VALOROUTROS = ValorCampo(nf, "VALOROUTROS");
  Variavel.DESCONTO_SERVICO = ValorCampo(nf, "VALORDESCONTOS_SERV");
}

void TfrmNFLogic::DescontoServicosDblClick(bool percentual)
{
  TdmDataSets& d = dmDataSets();
  if (!(ValorCampo(d.cdsNF, "VALORTOTAL") > Currency()) || !m_ctx.Telas.Desconto)
    return;
  if (!percentual && (!d.cdsServicosNF.Active() || d.cdsServicosNF.IsEmpty()))
    return;
  m_ctx.Telas.Desconto(*this, "NF_S", "Valor Serviços: ", Fmt(ValorCampo(d.cdsNF, "VALORSERVICO")), "0,00", "0,00");
}
