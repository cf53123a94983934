// The invoice's products line: the lookup of a typed code (internal code, barcode or management
// code, extra code), the price for the kind of document and the party, the locks of the price edits,
// grid parents, products measured by area or volume, the debounce of the code edit and the reset.

#include "invoices/uNFLogic.h"

#include "core/startup/uConnection.h"
#include "core/documents/uConsultasVenda.h"
#include "core/routines/uConversoes.h"
#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"
#include "core/routines/uFuncoes.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

constexpr const char* kPorBarras = " WHERE ((P.CODIGOBARRAS = :CODIGO) OR (P.CODIGOGERENCIAL = :CODIGO)) AND ATIVO = 1";

Currency Valor(db::Query& q, const char* campo)
{
  const db::TField& f = q.FieldByName(campo);
  return f.IsNull() ? Currency() : f.AsCurrency();
}

bool EhSaida(TTipoDocumento t)
{
  return t == TTipoDocumento::tdSaida || t == TTipoDocumento::tdDevolucaoSaida || t == TTipoDocumento::tdDavSaida;
}

std::string Unitario(Currency v)
{
  return FormatCurr("#,###0.000", v);
}

std::string Total(Currency v)
{
  return FormatCurr("#,##0.00", v);
}

} // namespace

void TfrmNFLogic::PesquisaProdutos()
{
  const std::string codigo = Trim(Tela.CodigoProduto);
  if (codigo.empty())
    return;
  Tela.Estoque = "Estoque: 0,00";
  Tela.EstoqueVisivel = false;
  Tela.UnitarioEditavel = Tela.TotalEditavel = true;

  // A fixed asset (type "08") is only sold or bought under the CFOPs of fixed assets; a product
  // without a type is none.
  db::ClientDataSet& cfops = dmDataSets().fdqCFOP;
  const std::string cfop =
      cfops.Active() && !cfops.IsEmpty() && cfops.FindField("CFOP") ? Trim(cfops.FieldByName("CFOP").AsString()) : "";
  auto imobilizado = [&cfop](const char* lista) {
    return !cfop.empty() && std::string(lista).find("|" + cfop + "|") != std::string::npos ? ""
                                                                                           : " AND COALESCE(P.TIPOPRODUTO, '') <> '08'";
  };
  db::Query q(Conexao(), Transacao());
  auto procura = [&](const std::string& sql) {
    q.Close();
    q.SQL(sql);
    q.ParamByName("CODIGO").AsString(codigo);
    q.Open();
    return !q.Eof();
  };
  const std::string primeira = EhInteiro(codigo) ? " WHERE P.CODIGO = :CODIGO AND ATIVO = 1" : kPorBarras;
  const bool achou =
      procura(std::string("SELECT * FROM PRODUTOS P") + primeira + imobilizado("|1551|2551|5551|6551|")) ||
      procura(std::string("SELECT * FROM PRODUTOS P") + kPorBarras + imobilizado("|1551|2551|5551|6551|")) ||
      procura(std::string("SELECT P.* FROM PRODUTOS P INNER JOIN PRODUTO_CODIGOS PC ON P.CODIGO = PC.IDPRODUTO "
                          "WHERE PC.TEXTOCODIGO = :CODIGO AND ATIVO = 1") +
              imobilizado("|5551|6551|"));
  if (!achou) {
    Tela.QntProduto = "1,00";
    Tela.UndProduto = Tela.ValorTotalProduto = Tela.DescontoProduto = Tela.Peso = "0,00";
    Tela.DescricaoProduto.clear();
    Tela.Estoque = "Estoque: 0,00";
    ProdutoDigitado.clear();
    return;
  }
  const int produto = q.FieldByName("CODIGO").AsInteger();
  CalculaQuantidade = !q.FieldByName("CALCULAQUANTIDADE").IsNull() && q.FieldByName("CALCULAQUANTIDADE").AsInteger() == 1;
  if (ConfigInt("NFE_MOSTRARESTOQUEVENDA") == 1) {
    Tela.Estoque = "Estoque: " + FormatCurr("#,###0.000", RetornaEstoqueTotal(*m_ctx.dm, produto, m_ctx.Empresa, 0));
    Tela.EstoqueVisivel = true;
  }
  if (!Tela.AlteraUnitario && ConfigInt("G_PERMITEMUDARVALOR") == 0 && EhSaida(TipoDocumento)) {
    const bool produtoPermite =
        !q.FieldByName("PERMITEMUDARVALOR").IsNull() && q.FieldByName("PERMITEMUDARVALOR").AsInteger() == 1;
    const bool editavel = produtoPermite || ConfigInt("NF_MUDAVALORACIMA") != 0;
    Tela.UnitarioEditavel = Tela.TotalEditavel = editavel;
  }
  const std::string descricao = q.FieldByName("DESCRICAO").IsNull() ? "" : q.FieldByName("DESCRICAO").AsString();
  Tela.LegendaProdutos = Tela.DescricaoProduto = descricao;
  UndProd = q.FieldByName("UNSAIDA").IsNull() ? "" : q.FieldByName("UNSAIDA").AsString();
  if (!q.FieldByName("CODIGOBARRAS").IsNull())
    Variavel.CODBARRAS = q.FieldByName("CODIGOBARRAS").AsString();
  Tela.CodigoProduto = std::to_string(produto);

  ValoresLista = TPrecoLista{};
  if (!BuscasAberta && !FocoCodigoProduto && TipoDocumento == TTipoDocumento::tdSaida) {
    db::TClientField& pessoa = dmDataSets().cdsNF.FieldByName("IDPESSOAS");
    const int cliente = pessoa.IsNull() ? 0 : pessoa.AsInteger();
    if (m_ctx.Telas.PrecoLista)
      ValoresLista = m_ctx.Telas.PrecoLista(cliente, produto);
    else
      RetornaPrecoLista(*m_ctx.dm, *m_ctx.Config, cliente, produto, ValoresLista);
  }
  const Currency preco = BuscaValorProduto(Valor(q, "CUSTOREPOSICAO"), Valor(q, "PRECO"), Valor(q, "PRECOPRAZO"),
                                           Valor(q, "PRECOATACADO"), ValoresLista.Valor, ValoresLista.Percentual);
  Tela.UndProduto = Unitario(preco);
  Tela.ValorTotalProduto = Total(preco);
  Variavel.ALTERAVALORUNITARIO = Currency();
  if (Evento != TEvento::tFatura && ConfigInt("G_PERMITEMUDARVALOR") == 0 && ConfigInt("NF_MUDAVALORACIMA") == 1)
    Variavel.ALTERAVALORUNITARIO = TextoParaMoeda(TiraPontos(Tela.UndProduto));
  ProdutoDigitado = std::to_string(produto);
}

Currency TfrmNFLogic::BuscaValorProduto(Currency ValorCusto, Currency ValorPreco, Currency ValorPrazo,
                                        Currency ValorAtacado, Currency ValorLista, Currency PercentualLista)
{
  db::Query q(Conexao(), Transacao());
  q.SQL("SELECT * FROM PESSOAS P WHERE P.CODIGO = :PARAM AND ATIVO = 1");
  q.ParamByName("PARAM").AsInteger(StrToIntDef(Trim(Tela.PessoaCodigo), -1));
  q.Open();
  if (q.Eof()) {
    Mostra(eMSG::ERR_OTHER, "Não foi encontrado preço para esse produto!");
    Tela.Foco = Tela.PessoaHabilitada ? "dbedPessoa" : "dblcCFOP";
    return Currency();
  }
  const bool atacado = !q.FieldByName("ATACADO").IsNull() && q.FieldByName("ATACADO").AsInteger() == 1;
  Currency resultado = ValorPreco;
  if (!EhSaida(TipoDocumento)) {
    resultado = ValorCusto > Currency() ? ValorCusto : ValorPreco;
  } else if ((ValorLista > Currency() || PercentualLista > Currency()) &&
             (ConfigInt("PROD_EXIBELISTADELISTAS") == 1 || (ValorPrazo <= Currency() && ValorPreco > ValorPrazo)) &&
             !atacado) {
    resultado = PercentualLista > Currency()
                    ? Currency::Divide(Currency::Multiply(ValorPreco, Currency(100) - PercentualLista,
                                                          TRoundingMode::HalfEven),
                                       Currency(100), TRoundingMode::HalfEven)
                    : ValorLista;
  } else if (atacado) {
    resultado = ValorAtacado > Currency() ? ValorAtacado : ValorPreco;
  } else {
    if (ValorPrazo > Currency() && ValorPrazo > ValorPreco) {
      if (!PrecoVista.PrecoVista) {
        resultado = ValorPrazo;
      } else if (!PrecoVista.Perguntou) {
        const bool prazo =
            Mostra(eMSG::CONF_OTHER, "Existe preço a prazo, deseja utilizar a prazo para todas as vendas") == MsgSim;
        PrecoVista.PrecoVista = !prazo;
        PrecoVista.Perguntou = true;
        resultado = prazo ? ValorPrazo : ValorPreco;
      }
    }
  }
  if (!FocoCodigoProduto)
    Tela.Foco = "dbedQntProduto";
  return resultado;
}

bool TfrmNFLogic::BuscaGrade(int IDProd)
{
  try {
    db::Query q(Conexao(), Transacao());
    q.SQL("SELECT * FROM PRODUTOS P WHERE P.CODIGO = :PARAM");
    q.ParamByName("PARAM").AsInteger(IDProd);
    q.Open();
    return !q.Eof() && !q.FieldByName("GRADE_PAI").IsNull() && q.FieldByName("GRADE_PAI").AsInteger() != 0;
  } catch (const std::exception&) {
    return false;
  }
}

void TfrmNFLogic::BuscaCalculoUn(const std::string& IDProduto)
{
  PermiteCalculoM2 = PermiteCalculoM3 = false;
  const std::string codigo = Trim(IDProduto);
  db::Query q(Conexao(), Transacao());
  q.SQL(std::string("SELECT P.CODIGO, U.PERMITECALCULOM2, U.PERMITECALCULOM3 FROM PRODUTOS P "
                    "INNER JOIN UNIDADES U ON (P.UNSAIDA = U.CODIGO)") +
        (EhInteiro(codigo) ? " WHERE P.CODIGO = :PARAM AND P.ATIVO = 1"
                           : " WHERE ((P.CODIGOBARRAS = :PARAM) OR (P.CODIGOGERENCIAL = :PARAM)) AND P.ATIVO = 1"));
  q.ParamByName("PARAM").AsString(codigo);
  q.Open();
  if (q.Eof())
    return;
  PermiteCalculoM2 = !q.FieldByName("PERMITECALCULOM2").IsNull() && q.FieldByName("PERMITECALCULOM2").AsInteger() == 1;
  PermiteCalculoM3 = !q.FieldByName("PERMITECALCULOM3").IsNull() && q.FieldByName("PERMITECALCULOM3").AsInteger() == 1;
  VerificaM2();
  VerificaM3();
}

namespace {
// Runs calculator `calculo` when `permite`: its result becomes the quantity. True when it was shown.
bool Calcula(bool permite, const std::function<std::optional<TMedidasCalculo>()>& calculo, TMedidasCalculo& medidas,
             std::string& quantidade)
{
  medidas = TMedidasCalculo{};
  if (!permite)
    return false;
  if (calculo)
    if (std::optional<TMedidasCalculo> m = calculo())
      medidas = *m;
  quantidade = FormatCurr("0.####", medidas.Total);
  return true;
}
} // namespace

bool TfrmNFLogic::VerificaM2()
{
  if (!Calcula(PermiteCalculoM2, m_ctx.Telas.CalculoM2, varM2, Tela.QntProduto))
    return false;
  Tela.Foco = "dbedQntProduto";
  return true;
}

bool TfrmNFLogic::VerificaM3()
{
  if (!Calcula(PermiteCalculoM3, m_ctx.Telas.CalculoM3, varM3, Tela.QntProduto))
    return false;
  Tela.Foco = "dbedQntProduto";
  return true;
}

void TfrmNFLogic::Produtos()
{
  Tela.TimerProduto = false;
  if (!EditandoNF())
    return;
  if (Trim(Tela.CodigoProduto).empty())
    AbreProduto();
  else
    PesquisaProdutos();
}

void TfrmNFLogic::dbedCodigoProdutoChange()
{
  Tela.IntervaloTimer = ConfigInt("TIMER_NF");
  Tela.TimerProduto = true;
}

void TfrmNFLogic::dbedCodigoProdutoExit()
{
  PesquisaProdutos();
  if (Trim(Tela.CodigoProduto).empty() || Tela.DescricaoProduto.empty()) {
    if (!Trim(Tela.CodigoProduto).empty())
      Tela.Foco = "dbedCodigoProduto";
    return;
  }
  Tela.TimerProduto = false;
  const int codigo = StrToIntDef(Trim(Tela.CodigoProduto), 0);
  if (BuscaGrade(codigo)) {
    varIDPRODUTOGRADEPACOTE = codigo;
    std::string filho = Tela.CodigoProduto;
    if (m_ctx.Telas.Grade && m_ctx.Telas.Grade(codigo, Tela.DescricaoProduto, filho)) {
      Tela.CodigoProduto = filho;
      PesquisaProdutos();
    } else {
      Mostra(eMSG::ERR_OTHER, "Erro ao buscar GRADE");
    }
    return;
  }
  if (Trim(Tela.PessoaCodigo).empty())
    Tela.PessoaCodigo = "0";
  if (!(PermiteCalculoM2 && PermiteCalculoM3))
    Tela.QntProduto = "1,00";
  if (!Trim(Tela.CodigoProduto).empty() && !Tela.DescricaoProduto.empty())
    BuscaCalculoUn(Tela.CodigoProduto);
}

void TfrmNFLogic::dbedUndProdutoDblClick()
{
  if (TipoDocumento != TTipoDocumento::tdSaida ||
      (ConfigInt("G_PERMITEMUDARVALOR") != 1 && ConfigInt("NF_MUDAVALORACIMA") != 1))
    return;
  if (m_ctx.Telas.PermissaoEspecial && m_ctx.Telas.PermissaoEspecial(85)) {
    Tela.UnitarioEditavel = Tela.TotalEditavel = true;
    Variavel.ALTERAVALORUNITARIO = Currency();
  }
}

void TfrmNFLogic::dbedValorTotalProdutoDblClick()
{
  if (Tela.TotalEditavel)
    return;
  if (m_ctx.Telas.PermissaoEspecial && m_ctx.Telas.PermissaoEspecial(85))
    Tela.UnitarioEditavel = Tela.TotalEditavel = true;
}

void TfrmNFLogic::btnPesquisaProdutoClick()
{
  if (m_ctx.Telas.PesquisaProduto) {
    std::string codigo = Tela.CodigoProduto;
    m_ctx.Telas.PesquisaProduto(TipoDocumento == TTipoDocumento::tdSaida, codigo);
    Tela.CodigoProduto = codigo;
  }
  if (Trim(Tela.CodigoProduto).empty())
    return;
  PesquisaProdutos();
  if (!Tela.DescricaoProduto.empty())
    BuscaCalculoUn(Tela.CodigoProduto);
}

void TfrmNFLogic::dbedCodigoProdutoKeyDown(bool F3)
{
  try {
    if (!F3) {
      if (Trim(Tela.CodigoProduto).empty()) {
        Tela.Foco = "dbedCodigoProduto";
      } else {
        PesquisaProdutos();
        // A code that names a product goes on to its quantity; the register opens only to find one.
        if (!Tela.DescricaoProduto.empty()) {
          Tela.Foco = "dbedQntProduto";
          return;
        }
        Tela.Foco = "dbedCodigoProduto";
      }
    }
    if (!F3 && ConfigInt("DAV_LANCAITEMDIRETO") != 0)
      return;
    if (m_ctx.Telas.PesquisaProduto) {
      std::string codigo = Tela.CodigoProduto;
      m_ctx.Telas.PesquisaProduto(TipoDocumento == TTipoDocumento::tdSaida, codigo);
      Tela.CodigoProduto = codigo;
    }
    if (Trim(Tela.CodigoProduto).empty()) {
      Tela.Foco = "dbedCodigoProduto";
      return;
    }
    PesquisaProdutos();
    Tela.Foco = "dbedQntProduto";
  } catch (const std::exception&) {
    Mostra(eMSG::ERR_OTHER, "Ocorreu um erro!");
  }
}

void TfrmNFLogic::dbedCodigoProdutoKeyPress()
{
  if (!Trim(Tela.CodigoProduto).empty())
    Tela.TimerProduto = false;
}

void TfrmNFLogic::ParaTimerProduto()
{
  Tela.TimerProduto = false;
}

bool TfrmNFLogic::TeclaValorProduto(int codigo, bool valor)
{
  if (Trim(Tela.CodigoProduto).empty()) {
    Tela.Foco = "dbedCodigoProduto";
    return false;
  }
  return !valor || TeclaNumericaAceita(codigo);
}

void TfrmNFLogic::dbedQntProdutoClick()
{
  Tela.QntProduto.clear();
}

void TfrmNFLogic::dbedUndProdutoClick()
{
  if (Tela.UnitarioEditavel)
    Tela.UndProduto.clear();
}

void TfrmNFLogic::dbedDescontoProdutoClick()
{
  Tela.DescontoProduto.clear();
}

void TfrmNFLogic::dbedQntProdutoEnter()
{
  Tela.Foco = Tela.UnitarioEditavel ? "dbedUndProduto" : "dbedDescontoProduto";
}

void TfrmNFLogic::dbedQntProdutoChange()
{
  if (CalculaQuantidade)
    CalculaValoresItensReverso();
  else
    CalculaValoresItens();
}

void TfrmNFLogic::dbedUndProdutoChange()
{
  dbedQntProdutoChange();
}

void TfrmNFLogic::dbedValorTotalProdutoChange()
{
  dbedQntProdutoChange();
  const Currency total = StrToCurrDef(TiraPontos(Tela.ValorTotalProduto), Currency());
  Tela.AddProdutoHabilitado = total > Currency() || (ConfigInt("NF_DOCUMENTOZERADO") != 0 &&
                                                     TipoDocumento == TTipoDocumento::tdSaida);
}

void TfrmNFLogic::dblcPlacaClick(const std::string& placa)
{
  db::ClientDataSet& v = dmDataSets().fdqNFVeiculo;
  if (!v.Active() || !v.Locate("PLACA", {Variant(placa)}))
    return;
  auto texto = [&v](const char* campo) {
    const db::TClientField* f = v.FindField(campo);
    return f == nullptr || f->IsNull() ? std::string() : f->AsString();
  };
  Tela.Placa = texto("PLACA");
  Tela.UFPlaca = texto("UFVEICULO");
}

bool TfrmNFLogic::ModoPAF() const
{
  return ConfigInt("ECF_OBRIGAPAF") == 1 && m_ctx.Modulo == "MorvPAF";
}

void TfrmNFLogic::CalculaValoresItens()
{
  if (!EditandoNF())
    return;
  TValoresItem v{Tela.UndProduto, Tela.QntProduto, Tela.DescontoProduto, Tela.ValorTotalProduto};
  TFormatoValores formato;
  formato.TotalTresDecimais = ModoPAF();
  CalculaValores(v, FocoValor, PermiteCalculoM2 || PermiteCalculoM3, formato);
  Tela.UndProduto = v.Unitario;
  Tela.QntProduto = v.Quantidade;
  Tela.DescontoProduto = v.Desconto;
  Tela.ValorTotalProduto = v.Total;
}

void TfrmNFLogic::CalculaValoresItensReverso()
{
  TValoresItem v{Tela.UndProduto, Tela.QntProduto, Tela.DescontoProduto, Tela.ValorTotalProduto};
  if (!EditandoNF() || !CalculaValoresReverso(v, FocoValor)) {
    CalculaValoresItens();
    return;
  }
  Tela.UndProduto = v.Unitario;
  Tela.QntProduto = v.Quantidade;
  Tela.DescontoProduto = v.Desconto;
}

void TfrmNFLogic::rgDescontoClick(int item)
{
  Tela.Desconto = item;
  Tela.RotuloDesconto = item == 1 ? "Desconto R$" : "Desconto %";
}
