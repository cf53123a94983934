#include "core/payments/uFidelidade.h"

#include "core/documents/uPadroesEmpresa.h"
#include "core/startup/uTransacaoPrincipal.h"
#include "core/persistence/uValoresExatos.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

// What the two kinds of credit differ in.
struct TTipoCredito {
  int CreditoFidelidade;          // DUPLICATAS.CREDITOFIDELIDADE of its rows
  const char* Ordem;              // the order its rows are used in
  const char* OperacaoPagamento;  // the CONFIG column of the payment operation that pays with it
  const char* OperacaoBaixa;      // the CONFIG column of the settlement operation written
  const char* Historico;          // RECIBO.HISTORICO and DUPLICATAS_BAIXAS.OBS
  bool TemValidade;               // FID_VALIDADECREDITO limits the rows
};

const TTipoCredito kCreditoCliente{0, "D.VENCIMENTO, D.CODIGO", "NF_OPBAIXACREDITO", "FIN_OPBAIXACREDITORECEB",
                                   "REF. CRÉDITO DE DEVOLUÇÃO", false};
const TTipoCredito kCreditoFidelidade{1, "D.EMISSAO, D.VENCIMENTO, D.CODIGO", "FID_IDPERACAOBAIXACREDITO",
                                      "FID_IDOPERACAOBAIXADPL", "REF. CRÉDITO DE FIDELIDADE", true};

// The rows of a kind that count in the balance and are used by the write-off.
std::string FiltroCredito(const TTipoCredito& tipo, bool validade)
{
  return std::string("D.PESSOA = :CLIENTE AND D.TIPO = 'R' AND COALESCE(D.CREDITOFIDELIDADE, 0) = ") +
         std::to_string(tipo.CreditoFidelidade) + " AND COALESCE(D.CANCELADO, 0) = 0 AND D.EMPRESA = :EMPRESA" +
         (validade ? " AND D.EMISSAO >= :DESDE" : "");
}

// The first day whose loyalty credit is still usable; none when the company sets no validity.
bool ValidadeCredito(const TAmbienteFidelidade& a, const TTipoCredito& tipo, TDateTime& desde)
{
  const int dias = ConfigInteiro(&a.Config.fdqConfig, "FID_VALIDADECREDITO");
  if (!tipo.TemValidade || dias <= 0) return false;
  desde = IncDay(Date(), -dias);
  return true;
}

void FiltraCredito(db::Query& q, const TAmbienteFidelidade& a, int cliente, bool validade, TDateTime desde)
{
  q.ParamByName("CLIENTE").AsInteger(cliente);
  q.ParamByName("EMPRESA").AsInteger(a.Empresa);
  if (validade) q.ParamByName("DESDE").AsDate(desde);
}

Currency SaldoCredito(const TAmbienteFidelidade& a, const TTipoCredito& tipo, int cliente) noexcept
{
  try {
    TdmConnection& dm = a.Dm;
    return dm.Executa([&] {
      dm.AbreConexao();
      TDateTime desde;
      const bool validade = ValidadeCredito(a, tipo, desde);
      db::Query q(dm.FDConnection1, &dm.FDTransaction1);
      q.SQL("SELECT SUM(D.SALDO) AS SALDO FROM DUPLICATAS D WHERE D.SALDO <> 0 AND " + FiltroCredito(tipo, validade));
      FiltraCredito(q, a, cliente, validade, desde);
      q.Open();
      const Currency soma = q.Eof() ? Currency() : q.FieldByName("SALDO").AsCurrency();
      return soma < Currency() ? -soma : Currency();
    });
  } catch (const std::exception& e) {
    a.Dm.Mensagem().MostraMensagem(eMSG::MSG_ERR, e.what());
    return Currency();
  }
}

struct TLinhaCredito {
  int Codigo = 0, Duplicata = 0, Parcela = 0, Vendedor = 0;
  Currency Credito, Comissao, ValorParcela;
};

bool UsaCredito(db::Transaction& t, const TAmbienteFidelidade& a, const TTipoCredito& tipo, const TUsoCredito& uso)
{
  if (!uso.Usa || uso.Valor <= Currency()) return false;
  db::Connection& c = t.GetConnection();
  db::ClientDataSet* config = &a.Config.fdqConfig;
  db::Query q(c, &t);

  TDateTime desde;
  const bool validade = ValidadeCredito(a, tipo, desde);
  q.SQL("SELECT D.CODIGO, D.DUPLICATA, D.PARCELA, D.IDVENDEDOR, D.SALDO, D.COMISSAO, D.VALORPARCELA "
        "FROM DUPLICATAS D WHERE D.SALDO < 0 AND " +
        FiltroCredito(tipo, validade) + " ORDER BY " + tipo.Ordem);
  FiltraCredito(q, a, uso.Cliente, validade, desde);
  std::vector<TLinhaCredito> linhas;
  Currency disponivel;
  for (q.Open(); !q.Eof(); q.Next()) {
    TLinhaCredito l;
    l.Codigo = q.FieldByName("CODIGO").AsInteger();
    l.Duplicata = q.FieldByName("DUPLICATA").AsInteger();
    l.Parcela = q.FieldByName("PARCELA").AsInteger();
    l.Vendedor = q.FieldByName("IDVENDEDOR").AsInteger();
    l.Credito = -q.FieldByName("SALDO").AsCurrency();
    l.Comissao = q.FieldByName("COMISSAO").AsCurrency();
    l.ValorParcela = q.FieldByName("VALORPARCELA").AsCurrency();
    disponivel += l.Credito;
    linhas.push_back(l);
  }
  q.Close();
  if (linhas.empty()) return false;

  Currency valor = uso.Valor;
  const int operacaoPagamento = ConfigInteiro(config, tipo.OperacaoPagamento);
  if (uso.Operacoes && uso.Operacoes->Active()) {
    db::ClientDataSet& op = *uso.Operacoes;
    for (op.First(); !op.Eof(); op.Next())
      if (op.FieldByName("IDOPERACAO").AsInteger() == operacaoPagamento) {
        valor = op.FieldByName("VALORTOTAL").AsCurrency();
        break;
      }
  }
  if (valor <= Currency()) return false;
  // A receipt for more than the credit holds would leave part of the sale paid by nothing.
  if (valor > disponivel)
    throw Exception("Crédito insuficiente: o cliente possui R$ " + FormatCurr("#,##0.00", disponivel) +
                    " de crédito e o pagamento usa R$ " + FormatCurr("#,##0.00", valor) + ".");

  const TDateTime hoje = Date();
  q.SQL(
      "INSERT INTO RECIBO (ID, IDPESSOA, DATALANCAMENTO, VALORRECEBIDO, VALORSALDO, VALORDESCONTO, VALORJUROS, "
      "VALORTROCO, HISTORICO, NOMEPESSOA, IDEMPRESA) VALUES (NULL, :IDPESSOA, :DATA, :VALOR, 0, 0, 0, 0, :HISTORICO, "
      ":NOME, :EMPRESA) RETURNING ID");
  q.ParamByName("IDPESSOA").AsInteger(uso.Cliente);
  q.ParamByName("DATA").AsDate(hoje);
  q.ParamByName("VALOR").AsCurrency(valor);
  q.ParamByName("HISTORICO").AsString(tipo.Historico);
  q.ParamByName("NOME").AsString(Copy(uso.NomeCliente, 1, 100));
  q.ParamByName("EMPRESA").AsInteger(a.Empresa);
  q.ExecSQL();
  const int recibo = q.FieldByName("ID").AsInteger();

  q.SQL(
      "INSERT INTO DUPLICATAS_BAIXAS (CODIGO, IDDUPLICATA, DATARECEBIMENTO, DATA_ATUALIZACAO, VALORRECEBIDO, "
      "VALORJUROS, VALORDESCONTO, VALORSALDO, OPERACAO, USUARIO, NUMERODUPLICATA, NUMEROPARCELA, BANCO, EMPRESA, "
      "IDCAIXA, COMISSAO, IDVENDEDOR, IDUSERBAIXA, IDRECIBO, OBS, IDNFDEV) VALUES (NULL, :IDDUPLICATA, :DATA, "
      ":ATUALIZACAO, :RECEBIDO, 0, 0, :SALDO, :OPERACAO, :USUARIO, :DUPLICATA, :PARCELA, 0, :EMPRESA, :IDCAIXA, "
      ":COMISSAO, :VENDEDOR, :USERBAIXA, :RECIBO, :OBS, :IDNFDEV)");
  const int operacaoBaixa = ConfigInteiro(config, tipo.OperacaoBaixa);
  const int userBaixa = uso.UsuarioBaixa >= 1 ? uso.UsuarioBaixa : uso.Usuario;
  Currency resta = valor;
  for (const TLinhaCredito& l : linhas) {
    if (resta <= Currency()) break;
    const Currency usado = resta <= l.Credito ? resta : l.Credito;
    resta -= usado;
    const Currency comissao = l.Comissao > Currency() && !l.ValorParcela.IsZero()
                                  ? Proporcao(l.Comissao, usado, l.ValorParcela, 2, TRoundingMode::HalfEven)
                                  : Currency();
    q.ParamByName("IDDUPLICATA").AsInteger(l.Codigo);
    q.ParamByName("DATA").AsDate(hoje);
    q.ParamByName("ATUALIZACAO").AsDateTime(Now());
    q.ParamByName("RECEBIDO").AsCurrency(-usado);
    q.ParamByName("SALDO").AsCurrency(-(l.Credito - usado));
    q.ParamByName("OPERACAO").AsInteger(operacaoBaixa);
    q.ParamByName("USUARIO").AsInteger(uso.Usuario);
    q.ParamByName("DUPLICATA").AsInteger(l.Duplicata);
    q.ParamByName("PARCELA").AsInteger(l.Parcela);
    q.ParamByName("EMPRESA").AsInteger(a.Empresa);
    q.ParamByName("IDCAIXA").AsInteger(uso.IDCaixa);
    q.ParamByName("COMISSAO").AsCurrency(comissao);
    q.ParamByName("VENDEDOR").AsInteger(l.Vendedor);
    q.ParamByName("USERBAIXA").AsInteger(userBaixa);
    q.ParamByName("RECIBO").AsInteger(recibo);
    q.ParamByName("OBS").AsString(tipo.Historico);
    q.ParamByName("IDNFDEV").AsInteger(uso.IDNF);
    q.ExecSQL();
  }
  return true;
}

}  // namespace

Currency SaldoCreditoCliente(const TAmbienteFidelidade& ambiente, int cliente) noexcept
{
  return SaldoCredito(ambiente, kCreditoCliente, cliente);
}

Currency SaldoCreditoFidelidade(const TAmbienteFidelidade& ambiente, int cliente, Currency valorVenda) noexcept
{
  db::ClientDataSet* config = &ambiente.Config.fdqConfig;
  const Currency percentual = ConfigValor(config, "FID_PERCENTUALMAXIMOVENDA");
  const Currency minima = ConfigValor(config, "FID_COMPRAMINIMA");
  if (minima > Currency() && valorVenda <= minima) return Currency();
  const Currency saldo = SaldoCredito(ambiente, kCreditoFidelidade, cliente);
  return percentual > Currency() ? Proporcao(saldo, percentual, 100, 4, TRoundingMode::HalfEven) : saldo;
}

bool UsaCreditoCliente(db::Transaction& transacao, const TAmbienteFidelidade& ambiente, const TUsoCredito& uso)
{
  return UsaCredito(transacao, ambiente, kCreditoCliente, uso);
}

bool UsaCreditoCliente(const TAmbienteFidelidade& ambiente, const TUsoCredito& uso)
{
  return NaTransacaoPrincipal(ambiente.Dm,
                              [&](db::Transaction& t) { return UsaCredito(t, ambiente, kCreditoCliente, uso); });
}

bool UsaCreditoFidelidade(db::Transaction& transacao, const TAmbienteFidelidade& ambiente, const TUsoCredito& uso)
{
  return UsaCredito(transacao, ambiente, kCreditoFidelidade, uso);
}

bool UsaCreditoFidelidade(const TAmbienteFidelidade& ambiente, const TUsoCredito& uso)
{
  return NaTransacaoPrincipal(ambiente.Dm,
                              [&](db::Transaction& t) { return UsaCredito(t, ambiente, kCreditoFidelidade, uso); });
}

bool GeraCreditoFidelidade(db::Transaction& transacao, int codigo)
{
  // Every sale asks: the statement stays prepared on the connection, its cursor closed on the way out.
  db::Query& q = transacao.GetConnection().KeptQuery(
      "SELECT N.CODIGO, N.TIPO, N.CANCELADA, N.IDPESSOAS, N.EMPRESA, N.DOCUMENTO, N.DATAEMISSAO, N.VALORTOTAL, "
      "N.VALORCCORRENTE, N.IDVENDEDOR, C.FID_CREDITOAUTOMATICO, C.FID_PORCLIENTE, C.FID_USAFIDELIDADE, "
      "C.FID_USACREDITO, P.USAFIDELIDADE, F.ID AS IDFIDELIDADE, F.VALIDADE, F.ATIVO, F.TIPO AS TIPOFIDELIDADE, "
      "F.REGRA, F.FATOR "
      "FROM NF N LEFT JOIN CONFIG C ON C.IDEMPRESA = N.EMPRESA LEFT JOIN PESSOAS P ON P.CODIGO = N.IDPESSOAS "
      "LEFT JOIN FIDELIDADE F ON F.ID = P.IDFIDELIDADE WHERE N.CODIGO = :CODIGO",
      &transacao);
  const db::TCloseOnExit fecha(q);
  q.ParamByName("CODIGO").AsInteger(codigo);
  q.Open();
  if (q.Eof()) return false;
  const std::string tipoNF = Trim(q.FieldByName("TIPO").AsString());
  const bool venda = tipoNF == "SP";
  if ((!venda && tipoNF != "DS") || q.FieldByName("CANCELADA").AsInteger() == 1 ||
      q.FieldByName("IDPESSOAS").AsInteger() <= 1)
    return false;
  if (q.FieldByName("FID_USAFIDELIDADE").AsInteger() != 1 || q.FieldByName("USAFIDELIDADE").AsInteger() != 1 ||
      q.FieldByName("IDFIDELIDADE").IsNull())
    return false;
  if (!q.FieldByName("VALIDADE").IsNull() && Date() > q.FieldByName("VALIDADE").AsDate()) return false;
  if (q.FieldByName("ATIVO").AsInteger() != 1) return false;

  const Currency base = q.FieldByName("VALORTOTAL").AsCurrency() - q.FieldByName("VALORCCORRENTE").AsCurrency();
  const std::string regraTipo = Trim(q.FieldByName("TIPOFIDELIDADE").AsString());
  const Currency regra = q.FieldByName("REGRA").AsCurrency();
  const Currency fator = q.FieldByName("FATOR").AsCurrency();
  Currency calculo, valor;
  if (regraTipo == "%" && regra > Currency()) {
    calculo = Proporcao(base, regra, 100, 4, TRoundingMode::HalfUp);
  } else if (regraTipo == "$" && regra > Currency()) {
    // Points: the whole times the rule fits in the base.
    calculo = Currency(static_cast<long long>(Currency::Divide(base, regra, TRoundingMode::Truncate).Trunc()));
  }
  if (fator > Currency()) valor = Proporcao(calculo, fator, 1, 4, TRoundingMode::HalfUp);

  const bool credito = venda && q.FieldByName("FID_CREDITOAUTOMATICO").AsInteger() == 1 &&
                       q.FieldByName("FID_PORCLIENTE").AsInteger() == 1 &&
                       q.FieldByName("FID_USACREDITO").AsInteger() == 1;
  const int idnf = q.FieldByName("CODIGO").AsInteger();
  const int idFidelidade = q.FieldByName("IDFIDELIDADE").AsInteger();
  const int documento = q.FieldByName("DOCUMENTO").AsInteger();
  const int pessoa = q.FieldByName("IDPESSOAS").AsInteger();
  const int empresa = q.FieldByName("EMPRESA").AsInteger();
  const int vendedor = q.FieldByName("IDVENDEDOR").AsInteger();
  const TDateTime emissao = DateOf(q.FieldByName("DATAEMISSAO").AsDateTime());
  q.Close();

  db::Query w(transacao.GetConnection(), &transacao);

  if (credito) {
    w.SQL(
        "UPDATE OR INSERT INTO DUPLICATAS (DUPLICATA, PARCELA, DOCUMENTO, PESSOA, TIPO, EMISSAO, VENCIMENTO, "
        "VALORDOCUMENTO, VALORPARCELA, SALDO, DATA_ATUALIZACAO, EMPRESA, PEDIDO, AGRUPADO, IDALTERACAO, IDUSERBAIXA, "
        "CREDITODEVOLUCAO, COMISSAO, JUROSACUMULADOS, TOTALPARCELAS, IDNF, IDVENDEDOR, OBSERVACAO, "
        "CREDITOFIDELIDADE) VALUES (:DOCUMENTO, 1, :DOCUMENTO, :PESSOA, 'R', :EMISSAO, :EMISSAO, :BASE, :VALOR, "
        ":SALDO, :EMISSAO, :EMPRESA, 0, 0, 0, 0, 0, 0, 0, 1, :IDNF, :VENDEDOR, "
        "'TRANSFERENCIA DE PONTO DE FIDELIDADE', 1) MATCHING (DUPLICATA, PESSOA, IDNF, CREDITOFIDELIDADE)");
    w.ParamByName("DOCUMENTO").AsInteger(documento);
    w.ParamByName("PESSOA").AsInteger(pessoa);
    w.ParamByName("EMISSAO").AsDate(emissao);
    w.ParamByName("BASE").AsCurrency(base);
    w.ParamByName("VALOR").AsCurrency(valor);
    w.ParamByName("SALDO").AsCurrency(-valor);
    w.ParamByName("EMPRESA").AsInteger(empresa);
    w.ParamByName("IDNF").AsInteger(idnf);
    w.ParamByName("VENDEDOR").AsInteger(vendedor);
    w.ExecSQL();
  }
  w.SQL(
      "UPDATE OR INSERT INTO NF_FIDELIDADE (IDNF, IDFIDELIDADE, BASEDECALCULO, VALOR, RESGATADO) "
      "VALUES (:IDNF, :IDFIDELIDADE, :BASE, :VALOR, :RESGATADO) MATCHING (IDNF)");
  w.ParamByName("IDNF").AsInteger(idnf);
  w.ParamByName("IDFIDELIDADE").AsInteger(idFidelidade);
  w.ParamByName("BASE").AsCurrency(calculo);
  w.ParamByName("VALOR").AsCurrency(venda ? valor : -valor);
  w.ParamByName("RESGATADO").AsInteger(credito ? 1 : 0);
  w.ExecSQL();
  return true;
}

bool GeraCreditoFidelidade(TdmConnection& dm, int codigo)
{
  return NaTransacaoPrincipal(dm, [&](db::Transaction& t) { return GeraCreditoFidelidade(t, codigo); });
}
