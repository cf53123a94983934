// The invoice's payment operations: the operations page, adding a payment row (automatic discount
// and surcharge, bank account, the model the operation forces, card payment and brand, cheque
// amount, PIX charge) and removing one.

#include "invoices/uNFLogic.h"

#include "invoices/uNFPagamentoComum.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uDataSets.h"
#include "core/screens/uMensagemLogic.h"
#include "core/payments/uRotinasPIX.h"
#include "core/routines/uValidacoes.h"

#include "sales/counter/uFechaPDVLogic.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

using namespace nfpag;

namespace {

constexpr TRoundingMode kPar = TRoundingMode::HalfEven;

// `valor` x `percentual` / 100 at four decimals.
Currency Percentual(Currency valor, Currency percentual)
{
  return Currency::DivideInt(Currency::Multiply(valor, percentual, kPar), 100, kPar);
}

bool Entre(int tipo, std::initializer_list<int> tipos)
{
  for (int t : tipos)
    if (t == tipo)
      return true;
  return false;
}

// Only the digits of `texto`.
std::string Digitos(const std::string& texto)
{
  std::string d;
  for (char c : texto)
    if (c >= '0' && c <= '9')
      d += c;
  return d;
}

} // namespace

bool TfrmNFLogic::SelecionaOperacao(int codigo)
{
  db::ClientDataSet& o = dmDataSets().fdqOperacao;
  if (codigo > 0 && o.Active() && o.Locate("CODIGO", {Variant(codigo)})) {
    Tela.OperacaoChave = codigo;
    return true;
  }
  Tela.OperacaoChave = 0;
  return false;
}

void TfrmNFLogic::AbreOperacao()
{
  Pagina("pnOperacoes", Tela.OperacoesHabilitadas ? "dblbOperacoes" : "edValorOP");
  CalculaPacote();
  ValidaCreditos();
  Tela.Foco = Tela.OperacoesHabilitadas ? "dblbOperacoes" : "edValorOP";
  if (!Variavel.PRAZO) {
    TdmDataSets& d = dmDataSets();
    d.Esvazia(d.cdsFaturaNF, Conexao(), Transacao());
    TelaPagamentos.gbParcelasVisivel = false;
  }
  TelaPagamentos.PickerVisivel = false;
}

void TfrmNFLogic::CalculaValoresOperacao(Currency Valor)
{
  db::ClientDataSet& op = dmDataSets().fdqOperacao;
  const Currency D = ValorCampo(op, "DESCONTOAUTOMATICO");
  const Currency A = ValorCampo(op, "ACRESCIMOAUTOMATICO");
  Currency desconto, acrescimo;
  if (D > Currency()) {
    desconto = Percentual(Valor, D);
    Tela.Totais["dbedTotalDescontos"] = CurrToStr(desconto);
    dbedTotalDescontosChange(CurrToStr(desconto));
    dbedTotalDescontosExit();
  }
  if (A > Currency()) {
    acrescimo = Percentual(Valor - desconto, A);
    if (EditandoNF())
      dmDataSets().cdsNF.FieldByName("VALOROUTROS").AsCurrency(acrescimo);
    Variavel.VALOROUTROS = acrescimo;
    Tela.Totais["dbedTotalOutros"] = CurrToStr(acrescimo);
    // The field takes the focus; leaving it works the totals out again.
    ValorCabecalhoExit("dbedTotalOutros", CurrToStr(acrescimo));
  }
  if (D > Currency() || A > Currency())
    Tela.Totais["edValorOP"] = Fmt(Valor - desconto + acrescimo);
}

void TfrmNFLogic::AdicionaOperacaoTela()
{
  if (ValorDigitado(Tela.Totais["edValorOP"], Currency()) <= Currency())
    Tela.Totais["edValorOP"] = Fmt(ValorCampo(dmDataSets().cdsNF, "VALORTOTAL"));
  AdicionaOperacao();
}

void TfrmNFLogic::AdicionaOperacao()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& lista = d.fdqOperacao;
  // A payment row always names an operation of the CFOP.
  if (!SelecionaOperacao(Tela.OperacaoChave) || !ValidaOperacao())
    return;
  if (ConfigInt("G_LIBERADAVCOMSENHA") == 1)
    DAVAprovado = false;
  const int codigo = Inteiro(lista, "CODIGO");
  const int tipo = Inteiro(lista, "TIPO");
  const std::string descricao = Texto(lista, "DESCRICAO_1");
  const int estoque = Inteiro(lista, "ESTOQUE", 1);
  Variavel.ATUALIZAESTOQUE = estoque == 1;
  CalculaValoresOperacao(ValorDigitado(Tela.Totais["edValorOP"], Currency()));
  SelecionaOperacao(codigo);
  Variavel.IDBANCO = 0;

  if (Entre(tipo, {19, 46, 50})) {
    LiberaTecladoMouse();
    Variavel.IDBANCO = Pagamentos.EscolheBanco ? Pagamentos.EscolheBanco() : 0;
    if (Variavel.IDBANCO <= 0) {
      Variavel.IDBANCO = 0;
      if (Tela.OperacoesHabilitadas)
        Tela.Foco = "dblbOperacoes";
      return;
    }
  }

  if ((Evento == TEvento::tNovo || Evento == TEvento::tFatura || Evento == TEvento::tClone) &&
      Inteiro(lista, "IDMODELO") != 0) {
    db::ClientDataSet& modelos = d.fdqModelo;
    if (modelos.Active() && modelos.Locate("CODIGO", {Variant(Inteiro(lista, "IDMODELO"))}))
      DefineModelo(Texto(modelos, "MODELO"));
  }

  db::ClientDataSet& ops = d.cdsOperacaoNF;
  const Currency total = ValorCampo(d.cdsNF, "VALORTOTAL");
  bool credito = false;
  // Only the operation that books a balance takes it: another operation chosen while a balance is
  // in use is an ordinary payment.
  if (UtilizaSaldoFidelidade && total > Currency() && codigo == ConfigInt("FID_IDPERACAOBAIXACREDITO")) {
    LancaSaldo(codigo, ValorSaldoFidelidade());
    credito = true;
  } else if (UtilizaSaldoCredito && total > Currency() && codigo == ConfigInt("NF_OPBAIXACREDITO")) {
    LancaSaldo(codigo, ValorSaldoCredito());
    credito = true;
  }

  int linha = 0;
  bool cobrouPix = false;
  if (!credito) {
    const Currency valor = ValorDigitado(Tela.Totais["edValorOP"], Currency());
    ops.Append();
    ops.FieldByName("IDOPERACAO").AsInteger(codigo);
    ops.FieldByName("DESCRICAO").AsString(descricao);
    ops.FieldByName("VALORTOTAL").AsCurrency(valor);
    ops.FieldByName("TIPOOP").AsInteger(tipo);
    ops.FieldByName("IDPLANOVENDA").AsInteger(1);
    ops.FieldByName("IDBANCO").AsInteger(Variavel.IDBANCO);
    try {
      if (Entre(tipo, {14, 15, 47})) {
        if (Inteiro(lista, "REALIZATEF") == 1) {
          if (!Pagamentos.EfetuaTEF)
            throw Exception("TEF não inicializado.");
          const std::string autorizacao =
              Pagamentos.EfetuaTEF(Inteiro(lista, "GERENCIADOR"), Inteiro(d.cdsNF, "DOCUMENTO"), valor);
          ops.FieldByName("AUTORIZACAO").AsString(autorizacao);
        } else {
          LiberaTecladoMouse();
          if ((tipo == 14 || tipo == 15) && ConfigInt("FIN_INFORMADADOSPOS") == 1 && Pagamentos.DadosCartao)
            Pagamentos.DadosCartao(ops);
          if (TemLinhaOperacao("SELECT * FROM OPERACOES_BANDEIRA OP WHERE OP.IDOPERACAO = :PARAM", codigo)) {
            const TBandeiraEscolhida b =
                Pagamentos.EscolheBandeira ? Pagamentos.EscolheBandeira(codigo) : TBandeiraEscolhida{};
            if (b.ID == 0) {
              ops.Cancel();
              if (Tela.OperacoesHabilitadas)
                Tela.Foco = "dblbOperacoes";
              return;
            }
            ops.FieldByName("BANDEIRA").AsInteger(b.IDBANDEIRA);
            ops.FieldByName("BANDEIRAPARCELAS").AsInteger(b.PARCELAS);
            ops.FieldByName("IDOPERACOESBANDEIRA").AsInteger(b.ID);
          }
        }
      }
    } catch (const std::exception& e) {
      // A refused or failed card payment adds nothing.
      ops.Cancel();
      Mostra(eMSG::MSG_ERR, e.what());
      return;
    }
    if (tipo == 42 || tipo == 43) {
      Variavel.VALORCHEQUE += valor;
      Variavel.CHEQUE = true;
    }
    if (tipo == 47) {
      cobrouPix = CobraPix(valor);
      ops.FieldByName("IDBANCO").AsInteger(DadosDoPix().IDBANCO);
    }
    ops.Post();
    linha = ops.RecNo();
  }

  if (Tela.OperacoesHabilitadas)
    Tela.Foco = "dblbOperacoes";
  AbrePrazo();
  Tela.Totais["edValorOP"] = CalculaTotalOperacao();
  TDadosPIX& pix = DadosDoPix();
  if (cobrouPix && pix.PIX_CANCELADO) {
    pix.PIX_CANCELADO = false;
    if (linha >= 1 && linha <= ops.RecordCount()) {
      ops.SetRecNo(linha);
      RemoveOperacao();
    }
  } else if (estoque == 0) {
    Mostra(eMSG::MSG_INF, "ATENÇÃO!\r\n\r\nA Operação informada não atualiza estoque.\r\n\r\n" + descricao, {}, {});
  }
}

TDadosPIX& TfrmNFLogic::DadosDoPix() const
{
  return Pagamentos.Dados ? *Pagamentos.Dados : DadosPIX;
}

bool TfrmNFLogic::CobraPix(Currency valor)
{
  TDadosPIX& dados = DadosDoPix();
  dados.Clear();
  dados.PDVNF = true;
  dados.VALOR = CurrToStr(valor);
  dados.IDPESSOA = std::to_string(Inteiro(dmDataSets().cdsNF, "IDPESSOAS"));
  dados.NOMEPESSOA = Tela.PessoaNome;
  const std::string pagador = Digitos(Variavel.PAGADORPIXCPFCNPJ);
  if (!pagador.empty() && (pagador.size() <= 11 ? ValidaCPF(pagador) : ValidaCNPJ(pagador))) {
    dados.PAGADOR_NOME = Variavel.PAGADORPIXNOME;
    dados.PAGADOR_CPFCNPJ = Variavel.PAGADORPIXCPFCNPJ;
  }
  bool mostrado = false;
  if (Pagamentos.PSP) {
    // A charge that cannot be made leaves the row without one; the row is still posted.
    try {
      TRotinasPIX rotinas(*m_ctx.dm, *Pagamentos.PSP, dados);
      const std::string documento = std::to_string(Inteiro(dmDataSets().cdsNF, "DOCUMENTO"));
      const int idPessoa = Inteiro(dmDataSets().cdsNF, "IDPESSOAS");
      auto estatico = [&] {
        if (!rotinas.MontaPixEstatico(idPessoa, dados.NOMEPESSOA, documento, valor))
          return false;
        dados.QRCODE_ESTATICO = true;
        return true;
      };
      auto dinamico = [&](int tipo) {
        if (!rotinas.ConfiguraPSPPix(tipo, dados.IDBANCO_PIX) || !rotinas.CriaCobrancaPix()) {
          // The account's key was loaded, but no charge stands on it.
          dados.CHAVEPIX.clear();
          return false;
        }
        dados.QRCODE_DINAMICO = true;
        return true;
      };
      const int tipo = rotinas.BuscaTipoPSP();
      bool cobranca = false;
      if (tipo == 99) {
        if (Pagamentos.EscolheContaPix && Pagamentos.EscolheContaPix(dados))
          cobranca = dados.PSP == 0 ? estatico() : dados.PSP > 0 && dinamico(dados.PSP);
      } else if (tipo == 0) {
        cobranca = estatico();
      } else if (tipo != -1) {
        rotinas.CarregaBancoPix(dados.IDBANCO_PIX);
        cobranca = dinamico(tipo);
      }
      if (cobranca && Pagamentos.MostraQRCode) {
        Pagamentos.MostraQRCode(dados);
        mostrado = true;
      }
    } catch (const std::exception& e) {
      Falha("Não foi possível gerar a cobrança PIX!", "PIX", e);
    }
  }
  Variavel.PIX = !dados.CHAVEPIX.empty();
  return mostrado;
}

bool TfrmNFLogic::TemLinhaOperacao(const std::string& sql, int operacao) const
{
  db::Query q(Conexao(), Transacao());
  q.SQL(sql);
  q.ParamByName("PARAM").AsInteger(operacao);
  q.Open();
  return !q.Eof();
}

void TfrmNFLogic::RemoveOperacao()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& ops = d.cdsOperacaoNF;
  if (Editando(ops))
    ops.Cancel();
  if (!ops.Active() || ops.IsEmpty())
    return;
  const int tipo = Inteiro(ops, "TIPOOP");
  if (tipo == 42 || tipo == 43) {
    Variavel.VALORCHEQUE -= ValorCampo(ops, "VALORTOTAL");
    if (!(Variavel.VALORCHEQUE > Currency())) {
      Variavel.VALORCHEQUE = Currency();
      Variavel.CHEQUE = false;
    }
  }
  ops.Delete();
  // The automatic discount and surcharge came with the operations; they go with them.
  db::ClientDataSet& nf = d.cdsNF;
  if (EditandoNF()) {
    nf.FieldByName("VALORDESCONTOS_NF").AsCurrency(Currency());
    nf.FieldByName("VALOROUTROS").AsCurrency(Currency());
  }
  Variavel.DESCONTO = Currency();
  Variavel.VALOROUTROS = Currency();
  // The items carry their shares of the document's discount: they are shared again, from nothing.
  RecalculaTributos();
  CalculaTotalNF();
  Tela.Totais["dbedTotalOutros"] = Fmt(ValorCampo(nf, "VALOROUTROS"));
  AbrePrazo();
  Tela.Totais["edValorOP"] = CalculaTotalOperacao();
  if (Tela.OperacoesHabilitadas)
    Tela.Foco = "dblbOperacoes";
}
