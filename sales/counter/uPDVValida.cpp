// The checks of a sale before it is recorded, and the card and PIX payments that end them.

#include "sales/counter/uPDVLogic.h"

#include "core/payments/uCaixa.h"
#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"
#include "core/routines/uFuncoes.h"
#include "core/documents/uPadroesEmpresa.h"
#include "core/payments/uRotinasPIX.h"
#include "core/routines/uValidacoes.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kDocumentos = "DOCUMENTOS";

// A check that ends the validation with its message.
struct EValidacao : Exception {
  using Exception::Exception;
};

Currency Arredonda2(Currency v) { return v.RoundTo(2, TRoundingMode::HalfUp); }

std::string Formata(Currency v) { return FormatCurr("#,##0.00", v); }

bool ContemDeadlock(std::string texto) {
  std::transform(texto.begin(), texto.end(), texto.begin(), [](unsigned char c) { return std::tolower(c); });
  return texto.find("deadlock") != std::string::npos;
}

std::string SoDigitos(const std::string& s) {
  std::string r;
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) r += c;
  return r;
}

}  // namespace

bool TfrmPDVLogic::ValidaNF() {
  m_fechando = false;
  try {
    return ValidaNFPassos();
  } catch (const std::exception& e) {
    const std::string erro = e.what();
    if (ContemDeadlock(erro)) {
      // The product is locked by another counter for a moment: the cashier is told and the item
      // stays in the sale, so that closing again once the other counter is done records it whole.
      Mostra(eMSG::MSG_WAR, "#10 Erro na validação dos dados do Documento.\nO Produto : " +
                                std::to_string(InteiroCampo(cdsProdutosNF, "CODIGOPRODUTO")) + " - " +
                                (cdsProdutosNF.FindField("DESCRICAO") && !cdsProdutosNF.IsEmpty()
                                     ? cdsProdutosNF.FieldByName("DESCRICAO").AsString()
                                     : std::string()) +
                                " está em uso em outro terminal.");
    } else if (dynamic_cast<const EValidacao*>(&e)) {
      if (m_ctx.Mensagem) m_ctx.Mensagem->MostraMensagem(eMSG::ERR_OTHER, erro, kDocumentos);
    } else if (m_ctx.Mensagem) {
      m_ctx.Mensagem->MostraMensagem(eMSG::ERR_OTHER, "#10 Erro na validação dos dados do documento", kDocumentos,
                                     erro);
    }
    return false;
  }
}

bool TfrmPDVLogic::ValidaNFPassos() {
  m_tela.edResumo = "Validando informações do documento";
  bool resultado = true;
  PedeSenha = true;
  if (ValorCampo(cdsNF, "VALORPRODUTO") != Variavel.TOTALNF) RecalculaNF();
  const std::string modelo = m_tela.Modelo;
  const bool fiscal = modelo == "55" || modelo == "65";
  auto config = [this](const char* c) { return m_dmConfig ? ConfigInteiro(&m_dmConfig->fdqConfig, c) : 0; };
  db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());

  // Items: fiscal stock and the products' maximum discount.
  bool perguntouLiberacao = false, liberouTodos = false;
  for (cdsProdutosNF.First(); !cdsProdutosNF.Eof(); cdsProdutosNF.Next()) {
    if (InteiroCampo(cdsProdutosNF, "CANCELADOITEM") != 0) continue;
    q.Close();
    q.SQL("SELECT P.DESCONTOMAXIMO, PP.ESTOQUE FROM PRODUTOS P INNER JOIN PRODUTO_ESTOQUE PP ON PP.IDPRODUTO = "
          "P.CODIGO WHERE P.CODIGO = :PARAM");
    q.ParamByName("PARAM").AsInteger(InteiroCampo(cdsProdutosNF, "CODIGOPRODUTO"));
    q.Open();
    if (q.Eof()) continue;
    const Currency descontoMaximo = q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
    const Currency estoque = q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
    const std::string ordem = std::to_string(InteiroCampo(cdsProdutosNF, "IDORDEM"));
    const std::string descricao = cdsProdutosNF.FieldByName("DESCRICAO").AsString();
    if (estoque - ValorCampo(cdsProdutosNF, "QUANTIDADE") < Currency() && fiscal) {
      if (config("PROD_BLOQUEIAESTOQUEFISCALZERO") == 1) {
        // The release lets this product through; the sale's other checks still run.
        if (!Permissao(100, "Este usuário não pode liberar venda de produtos sem estoque\nProduto: Num:" + ordem +
                                " " + descricao + " com estoque CONTÁBIL abaixo do permitido."))
          return false;
      } else if (config("PROD_AVISAESTOQUEFISCALABAIXO") == 1) {
        Mostra(eMSG::MSG_WAR, "Produto: Num:" + ordem + " " + descricao + " com estoque CONTÁBIL insuficiente para esta venda");
      }
    }
    // The product's share of the discount is held to its own value: measured against the whole
    // sale, each of several lines would let the product's percentage of the whole sale go.
    const Currency permitido = Arredonda2(Currency::DivideInt(
        Currency::Multiply(ValorCampo(cdsProdutosNF, "VALORTOTAL"), descontoMaximo, TRoundingMode::HalfUp), 100,
        TRoundingMode::HalfUp));
    const Currency rateio = ValorCampo(cdsProdutosNF, "DESCONTO_RATEIO");
    const int linha = InteiroCampo(cdsProdutosNF, "IDORDEM");
    const auto liberada = m_liberacoes.Itens.find(linha);
    if (rateio > permitido && (liberada == m_liberacoes.Itens.end() || rateio > liberada->second)) {
      const std::string texto = "Desconto acima do permitido no cadastro\nPRODUTO: " +
                                std::to_string(InteiroCampo(cdsProdutosNF, "CODIGOPRODUTO")) + " - " + descricao +
                                "\nDesconto permitido: " + Formata(permitido) + " Desconto no rateio: " + Formata(rateio);
      if (!perguntouLiberacao && PedeSenha) {
        perguntouLiberacao = true;
        // No: one release for the whole sale, whose answer stands for every product.
        if (!Confirma("Você tem produtos com desconto acima do permitido, deseja liberar produto a produto?")) {
          liberouTodos = Permissao(19, texto);
          if (!liberouTodos) resultado = false;
          PedeSenha = false;
        }
      }
      if (PedeSenha) {
        if (Permissao(19, texto))
          m_liberacoes.Itens[linha] = rateio;
        else
          resultado = false;
      } else if (liberouTodos) {
        m_liberacoes.Itens[linha] = rateio;
      }
    }
  }

  // The cash register and the customer.
  const int caixa = InteiroCampo(cdsNF, "IDCAIXA");
  const bool caixaAberto = m_ctx.CaixaAberto ? m_ctx.CaixaAberto(caixa) : CaixaAberto(*m_ctx.dm, caixa);
  if (!caixaAberto) throw EValidacao("O Caixa não está mais aberto");
  const int cliente = InteiroCampo(cdsNF, "IDPESSOAS");
  if ((modelo == "55" || modelo == "01") && cliente >= 0 && cliente <= 2)
    throw EValidacao("Você não pode emitir esse documento para CLIENTE DIVERSOS ou CLIENTE DE PARAMETRIZAÇÃO");
  // A sale without customer (0, the consumer who gives no name) has nobody to look up.
  bool ehContribuinte = false;
  if (cliente != 0) {
    q.Close();
    q.SQL("SELECT * FROM BUSCA_PESSOAS(:PARAM, 1) WHERE CODIGO = :PARAM");
    q.ParamByName("PARAM").AsInteger(cliente);
    q.Open();
    if (q.Eof()) throw EValidacao("Pessoa não existe!");
    const db::TField* contribuinte = q.FindField("CONTRIBUINTEICMS");
    ehContribuinte = contribuinte && !contribuinte->IsNull() && contribuinte->AsInteger() == 1;
    q.Close();
  }
  const Currency total = ValorCampo(cdsNF, "VALORTOTAL");
  if (modelo == "65" && total > Currency::Parse("200000") && cliente == 0)
    throw EValidacao("Valor maior que o permitido para modelo 65!");
  if (modelo == "65" && ehContribuinte) throw EValidacao("Contribuintes de ICMS devem ser emitidas em modelo 55!");

  // The customer's debts and limit.
  const Currency prazo = ValorCampo(cdsNF, "VALORPRAZO");
  if (m_ctx.VerificaDebitosCliente && m_dmConfig &&
      !m_ctx.VerificaDebitosCliente(*m_dmConfig, cliente, Variavel.PRAZO, modelo, total))
    resultado = false;
  if (prazo > Currency()) {
    if (m_ctx.LimiteClienteVenda && m_dmConfig && !m_ctx.LimiteClienteVenda(*m_dmConfig, cliente, prazo))
      resultado = false;
    if (cliente == 0 || cliente == 1) throw EValidacao("Este cliente está bloqueado para operações a prazo!");
  }
  if (Variavel.CC && (cliente == 0 || cliente == 1))
    throw EValidacao("Este cliente está bloqueado para vendas em Conta Corrente!");

  // The operations: their sum, and the discount and surcharge they allow.
  const Currency razao = Variavel.TOTALNF == Currency()
                             ? Currency()
                             : Currency::Divide(Variavel.BASEDESCONTO, Variavel.TOTALNF, TRoundingMode::HalfUp);
  const Currency descontoDoc = ValorCampo(cdsNF, "VALORDESCONTO");
  const Currency outrosDoc = ValorCampo(cdsNF, "VALOROUTROS");
  Currency soma, descontoPermitido, acrescimoPermitido;
  for (cdsOperacaoNF.First(); !cdsOperacaoNF.Eof(); cdsOperacaoNF.Next()) {
    const Currency valor = ValorCampo(cdsOperacaoNF, "VALORTOTAL");
    soma += valor;
    q.Close();
    q.SQL("SELECT * FROM OPERACOES P WHERE P.CODIGO = :PARAM");
    q.ParamByName("PARAM").AsInteger(InteiroCampo(cdsOperacaoNF, "IDOPERACAO"));
    q.Open();
    auto campo = [&q](const char* c) {
      const db::TField* f = q.Eof() ? nullptr : q.FindField(c);
      return !f || f->IsNull() ? Currency() : f->AsCurrency();
    };
    const Currency maxDesconto = campo("DESCONTOMAXIMO"), maxAcrescimo = campo("ACRESCIMOMAXIMO");
    q.Close();
    const auto pct = [](Currency base, Currency p) {
      return Currency::DivideInt(Currency::Multiply(base, p, TRoundingMode::HalfUp), 100, TRoundingMode::HalfUp);
    };
    descontoPermitido += maxDesconto > Currency()
                             ? pct(Currency::Multiply(descontoDoc + valor, razao, TRoundingMode::HalfUp), maxDesconto)
                             : Currency::Multiply(valor, razao, TRoundingMode::HalfUp);
    acrescimoPermitido += maxAcrescimo > Currency() ? pct(valor - outrosDoc, maxAcrescimo) : valor;
  }
  if (soma != total) throw EValidacao("Valor das operações não confere com o total do documento!");
  // A release given for a value holds for the same value or a smaller one.
  auto libera = [this](std::optional<Currency>& liberado, Currency valor, int direito, const std::string& texto) {
    if (liberado && valor <= *liberado) return true;
    if (!Permissao(direito, texto)) return false;
    liberado = valor;
    return true;
  };
  if (descontoDoc > descontoPermitido)
    resultado = libera(m_liberacoes.Desconto, descontoDoc, 18,
                       "Desconto maior que o permitido para as operações!\nDesconto maior que o permitido para as operações!");
  if (outrosDoc > acrescimoPermitido)
    resultado = libera(m_liberacoes.Outros, outrosDoc, 15,
                       "Valor de outros maior que o permitido para as operações!\nValor de outros maior que o permitido para "
                       "as operações!");

  if (Variavel.OUTROS && ValorCampo(cdsNF, "VALORENERGIA") == Currency()) throw EValidacao("Preencha o valor do documento!");
  if (InteiroCampo(cdsNF, "DOCUMENTO") == 0) throw EValidacao("Preencha o campo de DOCUMENTO!!");
  if (InteiroCampo(cdsNF, "IDVENDEDOR") <= 1 && config("NFE_OBRIGAVENDEDOR") == 1)
    throw EValidacao("É obrigatório informar um vendedor!");
  if (total == Currency()) throw EValidacao("Valor da Nota inválido");
  if (config("FIN_CARTAOGERADUPLICATA") == 1 &&
      (ValorCampo(cdsNF, "VALORCDEBITO") > Currency() || ValorCampo(cdsNF, "VALORCCREDITO") > Currency()) &&
      prazo > Currency())
    throw EValidacao("Esse tipo de empresa você não pode utilizar a prazo e cartão na mesma venda");

  // The instalments of the term part.
  if (prazo > Currency()) {
    Currency somaParcelas, anterior;
    const TDateTime hoje = Date();
    const TDateTime limite = IncMonth(hoje, 360);
    bool primeira = true;
    for (cdsFaturaNF.First(); !cdsFaturaNF.Eof(); cdsFaturaNF.Next()) {
      const Currency valor = ValorCampo(cdsFaturaNF, "VALOR");
      if (valor <= Currency()) throw EValidacao("Você possui 1 ou mais parcelas com valores inválidos!");
      const db::TClientField* venc = cdsFaturaNF.FindField("VENCIMENTO");
      const TDateTime vencimento = venc && !venc->IsNull() ? DateOf(venc->AsDateTime()) : TDateTime();
      if (vencimento <= hoje && !Permissao(49, "Data de parcela inválida!\nData de parcela inválida!"))
        throw EValidacao("Data de parcela inválida!");
      if ((primeira || valor != anterior) && m_ctx.ValidaValorParcela && m_dmConfig &&
          !m_ctx.ValidaValorParcela(*m_dmConfig, cliente, InteiroCampo(cdsFaturaNF, "IDPLANOVENDA"), valor))
        return false;
      if (vencimento >= limite) throw EValidacao("A Data da parcela é inválida! O Vencimento é superior a 30 anos.");
      anterior = valor;
      primeira = false;
      somaParcelas += valor;
    }
    if (Arredonda2(somaParcelas) != Arredonda2(prazo))
      throw EValidacao("Valor das parcelas não conferem com o total do documento");
  }

  if (resultado) resultado = PagamentosValidacao();
  m_tela.edResumo.clear();
  return resultado;
}

bool TfrmPDVLogic::PagamentosValidacao() {
  db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());
  auto erro = [this](const char* texto, const std::string& causa) {
    if (m_ctx.Mensagem) m_ctx.Mensagem->MostraMensagem(eMSG::ERR_OTHER, texto, kDocumentos, causa);
  };
  const int documento = InteiroCampo(cdsNF, "DOCUMENTO");
  for (cdsOperacaoNF.First(); !cdsOperacaoNF.Eof(); cdsOperacaoNF.Next()) {
    const int tipo = InteiroCampo(cdsOperacaoNF, "TIPOOP");
    const Currency valor = ValorCampo(cdsOperacaoNF, "VALORTOTAL");
    if (tipo == 47 && InteiroCampo(cdsOperacaoNF, "IDBANCO") < 1) {
      bool pago = false;
      try {
        DadosPIXVenda.Clear();
        DadosPIXVenda.VALOR = CurrToStr(valor);
        DadosPIXVenda.IDPESSOA = std::to_string(InteiroCampo(cdsNF, "IDPESSOAS"));
        DadosPIXVenda.NOMEPESSOA = TextoCampoNF("NOMEPESSOA");
        const std::string documentoPagador = SoDigitos(Variavel.PAGADORPIXCPFCNPJ);
        if ((documentoPagador.size() < 12 && ValidaCPF(documentoPagador)) ||
            (documentoPagador.size() >= 12 && ValidaCNPJ(documentoPagador))) {
          DadosPIXVenda.PAGADOR_NOME = Variavel.PAGADORPIXNOME;
          DadosPIXVenda.PAGADOR_CPFCNPJ = documentoPagador;
        }
        pago = CobraPix && CobraPix(DadosPIXVenda);
      } catch (const std::exception& e) {
        // A charge that failed is no payment: the sale is not recorded as paid by PIX.
        erro("#CARTAO - Erro no PIX", e.what());
        MarcaCapturados();
        return false;
      }
      if (!pago) throw EValidacao("Pix não efetuado");
      Variavel.PIX = !DadosPIXVenda.CHAVEPIX.empty();
      cdsOperacaoNF.Edit();
      // The bank of the account that received it (not the PIX account's own key): the movements of
      // the payment are that bank's.
      cdsOperacaoNF.FieldByName("IDBANCO").AsInteger(std::max(DadosPIXVenda.IDBANCO, 0));
      cdsOperacaoNF.Post();
      continue;
    }
    const db::TClientField* aut = cdsOperacaoNF.FindField("AUTORIZACAO");
    if (aut && !aut->IsNull() && !aut->AsString().empty()) continue;
    if (tipo != 14 && tipo != 15 && tipo != 47) continue;
    try {
      q.Close();
      q.SQL("SELECT * FROM OPERACOES OP WHERE OP.CODIGO = :PARAM");
      q.ParamByName("PARAM").AsInteger(InteiroCampo(cdsOperacaoNF, "IDOPERACAO"));
      q.Open();
      auto inteiro = [&q](const char* c) {
        const db::TField* f = q.Eof() ? nullptr : q.FindField(c);
        return !f || f->IsNull() ? 0 : f->AsInteger();
      };
      const int realizaTEF = inteiro("REALIZATEF"), gerenciador = inteiro("GERENCIADOR");
      q.Close();
      if (realizaTEF == 1) {
        if (!EfetuaTEF) throw Exception("TEF não inicializado.");
        const std::string autorizacao = EfetuaTEF(gerenciador, documento, valor);
        cdsOperacaoNF.Edit();
        cdsOperacaoNF.FieldByName("AUTORIZACAO").AsString(autorizacao);
        cdsOperacaoNF.Post();
      } else if (tipo != 47 && InteiroCampo(cdsOperacaoNF, "BANDEIRA") == 0 && m_dmConfig &&
                 ConfigInteiro(&m_dmConfig->fdqConfig, "FIN_INFORMADADOSPOS") == 1 && DadosCartao) {
        DadosCartao();
      }
    } catch (const std::exception& e) {
      // A refused card is no payment: the sale is not recorded as paid by card.
      erro("#CARTAO - Erro no cartão", e.what());
      MarcaCapturados();
      return false;
    }
  }
  MarcaCapturados();
  return true;
}

void TfrmPDVLogic::MarcaCapturados() {
  for (int i = 1; i <= cdsOperacaoNF.RecordCount(); ++i) {
    const Variant& aut = cdsOperacaoNF.ValueAt(i, "AUTORIZACAO");
    const Variant& banco = cdsOperacaoNF.ValueAt(i, "IDBANCO");
    const int tipo = cdsOperacaoNF.ValueAt(i, "TIPOOP").IsNull() ? 0 : cdsOperacaoNF.ValueAt(i, "TIPOOP").AsInteger();
    if ((!aut.IsNull() && !aut.AsString().empty() && (tipo == 14 || tipo == 15)) ||
        (tipo == 47 && !banco.IsNull() && banco.AsInteger() >= 1))
      m_pagamentoCapturado = true;
  }
}

bool CobraPixPDV(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados, const std::function<int(TDadosPIX&)>& mostraQR,
                 const std::function<bool(TDadosPIX&)>& escolheConta) {
  TRotinasPIX pix(dm, psp, dados);
  int tipo = pix.BuscaTipoPSP();
  if (tipo == -1) {
    dm.Mensagem().MostraMensagem(eMSG::INF_OTHER, "Nenhuma conta PIX ativa cadastrada para a empresa!");
    return false;
  }
  if (tipo == 99) {
    // Several accounts: the cashier picks one; none picked (or one without a provider) is a static
    // charge.
    tipo = escolheConta && escolheConta(dados) ? dados.PSP : 0;
  }
  const Currency valor = StrToCurrDef(StringReplace(dados.VALOR, ".", "", rfReplaceAll), Currency());
  if (tipo == 0) {
    if (!pix.MontaPixEstatico(StrToIntDef(dados.IDPESSOA, 0), dados.NOMEPESSOA, "PDV", valor)) {
      dm.Mensagem().MostraMensagem(eMSG::MSG_WAR, "Não foi possível montar o QR Code do PIX!");
      return false;
    }
    dados.QRCODE_ESTATICO = true;
  } else {
    pix.CarregaBancoPix(dados.IDBANCO_PIX);
    if (!pix.ConfiguraPSPPix(tipo, dados.IDBANCO_PIX) || !pix.CriaCobrancaPix()) {
      dados.CHAVEPIX.clear();
      if (!dados.PIX_CANCELADO)
        dm.Mensagem().MostraMensagem(eMSG::MSG_WAR, "Pix não efetuado: a conta PIX não tem as credenciais do PSP!");
      return false;
    }
    dados.QRCODE_DINAMICO = true;
  }
  return mostraQR && mostraQR(dados) == 1;
}
