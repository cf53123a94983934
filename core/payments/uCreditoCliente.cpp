#include "core/payments/uCreditoCliente.h"

#include "core/documents/uPadroesEmpresa.h"
#include "core/routines/uValidacoes.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <string_view>

namespace {

constexpr std::string_view kQuebra = "\r\n";
const char* const kFaltaPermissao = "Falta de permissão";

std::string Dinheiro(Currency valor) { return FormatCurr("#,##0.00", valor); }

// The customer's register row as the checks read it: texts empty and flags 0 where the row has
// nothing, and the state and IBGE code of his city (empty without one).
struct TCliente {
  std::string Nome, CPFCNPJ, RGIE, Endereco, CEP, Estado, IBGE, ReferenciaComercial;
  bool ContribuinteICMS = false;
  int BloqueiaDebito = 0, BloqueiaDebitoSenha = 0, BloquearVenda = 0, MsgDebito = 0, DiasAposVencido = 0;
  int BloqueiaLimite = 0, BloqueiaLimiteSenha = 0, MsgLimite = 0, MostraUltimaVenda = 0;
  Currency LimiteCredito, ParcelaMaxima;
};

TCliente LeCliente(TdmConnection& dm, int cliente)
{
  return dm.Executa([&] {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL(
        "SELECT P.NOME, P.CPFCNPJ, P.RGIE, P.ENDERECO, P.CEP, P.CONTRIBUINTEICMS, P.REFERENCIACOMERCIAL, "
        "P.BLOQUEIADEBITO, P.BLOQUEIADEBITOSENHA, P.BLOQUEARVENDA, P.MSGDEBITO, P.DIASAPOSVENCIDO, "
        "P.BLOQUEIALIMITE, P.BLOQUEIALIMITESENHA, P.MSGLIMITE, P.MOSTRAULTIMAVENDA, P.LIMITECREDITO, "
        "P.PARCELAMAXIMA, C.ESTADO, C.IBGE "
        "FROM PESSOAS P LEFT JOIN CIDADE C ON C.CODIGO = P.CIDADE WHERE P.CODIGO = :CLIENTE");
    q.ParamByName("CLIENTE").AsInteger(cliente);
    q.Open();
    TCliente c;
    if (q.Eof()) return c;
    // A NULL reads as "", 0 or false.
    auto texto = [&](const char* campo) { return q.FieldByName(campo).AsString(); };
    auto inteiro = [&](const char* campo) { return q.FieldByName(campo).AsInteger(); };
    c.Nome = texto("NOME");
    c.CPFCNPJ = texto("CPFCNPJ");
    c.RGIE = texto("RGIE");
    c.Endereco = texto("ENDERECO");
    c.CEP = texto("CEP");
    c.Estado = Trim(texto("ESTADO"));
    c.IBGE = Trim(texto("IBGE"));
    c.ReferenciaComercial = texto("REFERENCIACOMERCIAL");
    c.ContribuinteICMS = inteiro("CONTRIBUINTEICMS") == 1;
    c.BloqueiaDebito = inteiro("BLOQUEIADEBITO");
    c.BloqueiaDebitoSenha = inteiro("BLOQUEIADEBITOSENHA");
    c.BloquearVenda = inteiro("BLOQUEARVENDA");
    c.MsgDebito = inteiro("MSGDEBITO");
    c.DiasAposVencido = inteiro("DIASAPOSVENCIDO");
    c.BloqueiaLimite = inteiro("BLOQUEIALIMITE");
    c.BloqueiaLimiteSenha = inteiro("BLOQUEIALIMITESENHA");
    c.MsgLimite = inteiro("MSGLIMITE");
    c.MostraUltimaVenda = inteiro("MOSTRAULTIMAVENDA");
    c.LimiteCredito = q.FieldByName("LIMITECREDITO").AsCurrency();
    c.ParcelaMaxima = q.FieldByName("PARCELAMAXIMA").AsCurrency();
    return c;
  });
}

// The customer's open receivables (newest due date first), their total and one line each.
struct TDebitos {
  Currency Total;
  int Quantidade = 0;
  std::string Lista;
};

// Open receivables due on or before `ate`; every one when `ate` is empty.
TDebitos Debitos(TdmConnection& dm, int cliente, const TDateTime* ate)
{
  return dm.Executa([&] {
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL(std::string("SELECT VENCIMENTO, SALDO FROM DUPLICATAS WHERE PESSOA = :CLIENTE AND TIPO = 'R' AND SALDO > 0") +
          (ate ? " AND VENCIMENTO <= :ATE" : "") + " ORDER BY VENCIMENTO DESC, CODIGO DESC");
    q.ParamByName("CLIENTE").AsInteger(cliente);
    if (ate) q.ParamByName("ATE").AsDate(*ate);
    TDebitos d;
    for (q.Open(); !q.Eof(); q.Next()) {
      const Currency saldo = q.FieldByName("SALDO").AsCurrency();
      d.Total += saldo;
      ++d.Quantidade;
      d.Lista += "Venc: " + DateToStr(q.FieldByName("VENCIMENTO").AsDate()) + "   Saldo Dpl: R$" + Dinheiro(saldo);
      d.Lista += kQuebra;
    }
    return d;
  });
}

bool LiberacaoOferecida(const TAmbienteCredito& a, int tipo)
{
  db::ClientDataSet* config = &a.Config.fdqConfig;
  return (tipo == kTipoVendaNF && ConfigInteiro(config, "G_LIBERANFCOMSENHA") == 1) ||
         (tipo == kTipoVendaDAV && ConfigInteiro(config, "G_LIBERADAVCOMSENHA") == 1);
}

void Mostra(const TAmbienteCredito& a, eMSG tipo, const std::string& texto) { a.Dm.Mensagem().MostraMensagem(tipo, texto); }

void MostraDetalhes(const TAmbienteCredito& a, eMSG tipo, const std::string& texto, const std::string& detalhes,
                    const std::string& titulo = kTituloMensagemCliente)
{
  a.Dm.Mensagem().MostraMensagem(tipo, texto, titulo, detalhes);
}

bool DocumentoVazio(const std::string& cpfcnpj) { return cpfcnpj.empty() || cpfcnpj == "00000000000"; }

// The register data a fiscal document of model `modelo` needs.
void VerificaCadastroFiscal(const TCliente& c, const std::string& modelo, Currency total)
{
  if (total <= Currency()) return;
  const std::string documento = SomenteAlfanumericos(c.CPFCNPJ);
  const bool consumidor = modelo == "65" || modelo == "33";
  if (c.Estado != "EX" && !(DocumentoVazio(documento) && consumidor)) {
    if (modelo == "55" && (c.Nome == "CLIENTE IDENTIFICADO" || c.Nome == "CLIENTE DIVERSOS"))
      throw Exception("Você precisa atualizar o cliente, este nome não é permitido para o MODELO 55");
    if (documento.size() > 11) {
      if (!ValidaCNPJ(documento)) throw Exception("CNPJ Inválido, atualize o cadastro!");
      if (c.ContribuinteICMS) {
        bool valida = false;
        try {
          valida = ValidaInscricaoEstadual(c.RGIE, c.Estado);
        } catch (const EAbort&) {
          valida = false;
        }
        if (!valida) throw Exception("IE inválida, atualize o cadastro!");
      }
    } else if (!ValidaCPF(documento)) {
      throw Exception("CPF Inválido, atualize o cadastro!");
    }
  }
  if (modelo != "65" && modelo != "55") return;
  if (Trim(c.Endereco).empty()) throw Exception("Endereço inválido, atualize o cadastro!");
  if (Trim(c.CEP).empty()) throw Exception("CEP inválido, atualize o cadastro!");
  if (c.Estado.empty()) throw Exception("UF inválido, atualize o cadastro!");
  if (c.IBGE.empty()) throw Exception("IBGE inválido, atualize o cadastro!");
}

}  // namespace

Currency SaldoContaCorrente(TdmConnection& dm, int cliente)
{
  return dm.Executa([&] {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL(
        "SELECT COALESCE(SUM(IIF(O.TIPO IN (4, 6, 17), M.VALOR, 0)), 0) - "
        "       COALESCE(SUM(IIF(O.TIPO IN (5, 7, 16), M.VALOR, 0)), 0) AS SALDO "
        "FROM MOVIMENTO M INNER JOIN OPERACOES O ON O.CODIGO = M.OPERACAO "
        "WHERE M.BANCO = 0 AND M.IDPESSOACC = :CLIENTE AND M.FATURADO = 0 "
        "AND M.DATALANCAMENTO BETWEEN '2000-01-01' AND '2999-01-01' AND COALESCE(O.OPERACAO, 0) < 92");
    q.ParamByName("CLIENTE").AsInteger(cliente);
    q.Open();
    return q.Eof() ? Currency() : q.FieldByName("SALDO").AsCurrency();
  });
}

std::string RetornaReferenciaComercial(TdmConnection& dm, int cliente)
{
  return dm.Executa([&] {
    dm.AbreConexao();
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT REFERENCIACOMERCIAL FROM PESSOAS WHERE CODIGO = :CLIENTE");
    q.ParamByName("CLIENTE").AsInteger(cliente);
    q.Open();
    return q.Eof() ? std::string() : q.FieldByName("REFERENCIACOMERCIAL").AsString();
  });
}

bool VerificaDebitosCliente(const TAmbienteCredito& a, int cliente, bool aplicaRegras, const std::string& modelo,
                            Currency total, int tipo)
{
  if (cliente < 1) return true;
  TdmConnection& dm = a.Dm;
  TCliente c = LeCliente(dm, cliente);
  if (tipo != kTipoVendaNF && tipo != kTipoVendaDAV) {
    c.BloqueiaDebito = c.BloqueiaDebitoSenha = c.BloquearVenda = c.MsgDebito = c.DiasAposVencido = 0;
  }
  if (tipo == kTipoVendaNF && (modelo == "55" || modelo == "65" || modelo == "33"))
    VerificaCadastroFiscal(c, modelo, total);

  bool resposta = true;
  TDebitos debitos;
  const TDateTime hoje = Date();
  if (aplicaRegras) {
    if (c.BloquearVenda == 1) {
      resposta = false;
      if (tipo == kTipoVendaNF || (tipo == kTipoVendaDAV && LiberacaoOferecida(a, kTipoVendaDAV)))
        throw Exception("Cliente bloqueado para venda a prazo!");
    }
    const TDateTime limite = IncDay(hoje, -c.DiasAposVencido);
    debitos = Debitos(dm, cliente, &limite);
    const std::string detalhes = "Cliente possui um total de " + Dinheiro(debitos.Total) + " em débitos!" +
                                 std::string(kQuebra) + "=*=*=*=*= DUPLICATAS EM ABERTO =*=*=*=*=" +
                                 std::string(kQuebra) + debitos.Lista;
    if (c.BloqueiaDebito == 1 && debitos.Quantidade > 0) {
      MostraDetalhes(a, eMSG::MSG_WAR, "Venda bloqueada: solicite atualização de cadastro junto ao FINANCEIRO!", detalhes);
      throw Exception(kFaltaPermissao);
    }
    if (c.BloqueiaDebitoSenha == 1 && debitos.Quantidade > 0) {
      MostraDetalhes(a, eMSG::MSG_WAR, "Venda bloqueada, cliente possui débitos! DIGITE SENHA PARA LIBERAR...", detalhes);
      if (!LiberacaoOferecida(a, tipo))
        throw Exception(
            "Cliente com débito em aberto! Sistema configurado para bloquear pendencia sem solicitar senha.");
      if (!a.Permissoes.VerificaPermissaoEspecial(9)) throw Exception(kFaltaPermissao);
      resposta = true;
    }
  } else {
    debitos = Debitos(dm, cliente, &hoje);
  }

  const Currency pagoEmConta = ConfigValor(a.Documento, "VALORCCORRENTE");
  if (tipo == kTipoVendaNF && pagoEmConta > Currency() &&
      ConfigInteiro(&a.Config.fdqConfig, "FIN_OBRIGASALDOCC") == 1) {
    const Currency saldo = SaldoContaCorrente(dm, cliente);
    const Currency novo = saldo - pagoEmConta;
    if (novo < Currency()) {
      Mostra(a, eMSG::MSG_INF,
             "Valor Documento : R$ " + Dinheiro(pagoEmConta) + std::string(kQuebra) + "Saldo Atual CC : R$ " +
                 Dinheiro(saldo) + std::string(kQuebra) + "Novo Saldo : R$ " + Dinheiro(novo));
    }
    // One question: a customer with no balance at all is told so instead of being asked twice.
    if (saldo.IsZero())
      resposta = a.Permissoes.VerificaPermissaoEspecial(84, {}, "Esse Cliente não possui Saldo no Conta-Corrente.");
    else if (novo < Currency())
      resposta = a.Permissoes.VerificaPermissaoEspecial(
          84, {}, "O Valor do Documento é maior que o Saldo no Conta Corrente.");
  }

  if (c.MsgDebito == 1 && debitos.Total > Currency() && c.BloqueiaDebitoSenha != 1 && c.BloquearVenda != 1)
    MostraDetalhes(a, eMSG::MSG_WAR, "Este cliente possui débitos em aberto, clique em detalhes para saber mais",
           "Cliente possui um total de " + Dinheiro(debitos.Total) + " em débitos!" + std::string(kQuebra) +
               "=*=*=*=*= DUPLICATAS/DAVS EM ABERTO =*=*=*=*=" + std::string(kQuebra) + debitos.Lista);
  return resposta;
}

bool VerificaLimiteCliente(const TAmbienteCredito& a, int cliente, int tipo, Currency valorPrazo)
{
  if (cliente < 1) return true;
  TdmConnection& dm = a.Dm;
  TCliente c = LeCliente(dm, cliente);
  if (tipo != kTipoVendaNF && tipo != kTipoVendaDAV) {
    c.BloqueiaLimite = c.BloqueiaLimiteSenha = c.MsgLimite = c.MostraUltimaVenda = 0;
    c.LimiteCredito = Currency();
  }
  TDebitos abertos = Debitos(dm, cliente, nullptr);
  if (tipo == kTipoVendaDAV) {
    dm.Executa([&] {
      db::Query q(dm.FDConnection1, &dm.FDTransaction1);
      q.SQL(
          "SELECT D.TIPODAV, D.STRINGDAV, N.DATAEMISSAO, O.VALORTOTAL FROM PAF_DAV D "
          "INNER JOIN NF N ON N.CODIGO = D.IDNF "
          "INNER JOIN NF_OPERACOES_DAV O ON O.IDNF = D.IDNF AND O.TIPOOP = 3 "
          "WHERE D.TIPODAV IN ('P', 'V', 'S', 'D') AND D.STATUS = 'A' AND N.IDPESSOAS = :CLIENTE "
          "ORDER BY N.DATAEMISSAO DESC, D.ID DESC");
      q.ParamByName("CLIENTE").AsInteger(cliente);
      for (q.Open(); !q.Eof(); q.Next()) {
        const Currency valor = q.FieldByName("VALORTOTAL").AsCurrency();
        if (valor <= Currency()) continue;
        abertos.Total += valor;
        abertos.Lista += "Dav: " + q.FieldByName("TIPODAV").AsString() + " " + q.FieldByName("STRINGDAV").AsString() +
                         " De: " + DateToStr(q.FieldByName("DATAEMISSAO").AsDate()) + " Valor: R$" + Dinheiro(valor);
        abertos.Lista += kQuebra;
      }
    });
  }

  bool resposta = true;
  const Currency disponivel = c.LimiteCredito - abertos.Total;
  const std::string cabecalho = "Cliente possui um limite de R$" + Dinheiro(c.LimiteCredito) + std::string(kQuebra) +
                                "=*=*=*=*= DADOS DA VENDA =*=*=*=*=" + std::string(kQuebra) +
                                "Limite Disponível: R$" + Dinheiro(disponivel);
  const std::string detalhes = cabecalho + std::string(kQuebra) + "Valor a prazo....: R$" + Dinheiro(valorPrazo) +
                               std::string(kQuebra) + std::string(kQuebra) +
                               "=*=*=*=*= DUPLICATAS/DAVS EM ABERTO =*=*=*=*=" + std::string(kQuebra) + abertos.Lista;
  if (valorPrazo > Currency() && valorPrazo > disponivel) {
    if (c.BloqueiaLimite == 1) {
      resposta = false;
      MostraDetalhes(a, eMSG::MSG_WAR,
                     "Limite do cliente foi excedido e a venda foi bloqueada! Clique em detalhes para saber mais", detalhes);
    } else if (c.BloqueiaLimiteSenha == 1) {
      MostraDetalhes(a, eMSG::MSG_WAR,
                     "Limite do cliente foi excedido e a venda foi bloqueada. DIGITE A SENHA PARA LIBERAR! Clique em "
             "detalhes para saber mais",
             detalhes);
      if (!LiberacaoOferecida(a, tipo))
        throw Exception(
            "Cliente sem limite para compra! Sistema configurado para bloquear pendencia sem solicitar senha.");
      resposta = a.Permissoes.VerificaPermissaoEspecial(8);
    }
  }
  if (c.MsgLimite == 1 && valorPrazo.IsZero() && c.LimiteCredito > Currency())
    MostraDetalhes(a, eMSG::INF_OTHER, "Clique em detalhes para saber valores disponíveis de limite para esse cliente",
           cabecalho);

  if (c.MostraUltimaVenda == 1) {
    dm.Executa([&] {
      db::Query q(dm.FDConnection1, &dm.FDTransaction1);
      q.SQL("SELECT FIRST 1 CODIGO, DOCUMENTO, DATAEMISSAO FROM NF WHERE IDPESSOAS = :CLIENTE ORDER BY CODIGO DESC");
      q.ParamByName("CLIENTE").AsInteger(cliente);
      q.Open();
      if (q.Eof()) return;
      const int ultima = q.FieldByName("CODIGO").AsInteger();
      const std::string texto = "*** Última Venda ***" + std::string(kQuebra) + "Documento: N.º " +
                                q.FieldByName("DOCUMENTO").AsString() + std::string(kQuebra) + "Data Emissão:  " +
                                DateToStr(q.FieldByName("DATAEMISSAO").AsDate());
      q.SQL(
          "SELECT I.CODIGOPRODUTO, P.DESCRICAO, I.QUANTIDADE, I.VALORUNITARIO, I.VALORTOTAL FROM NF_PRODUTOS I "
          "INNER JOIN PRODUTOS P ON P.CODIGO = I.CODIGOPRODUTO WHERE I.IDNF = :IDNF ORDER BY I.CODIGO");
      q.ParamByName("IDNF").AsInteger(ultima);
      std::string itens;
      for (q.Open(); !q.Eof(); q.Next()) {
        itens += "Cód.Produto: " + q.FieldByName("CODIGOPRODUTO").AsString() + " - " +
                 q.FieldByName("DESCRICAO").AsString() + std::string(kQuebra);
        itens += "Quantidade: " + CurrToStr(q.FieldByName("QUANTIDADE").AsCurrency()) +
                 "    Valor Unit.: " + CurrToStr(q.FieldByName("VALORUNITARIO").AsCurrency()) +
                 "    Valor Total: " + CurrToStr(q.FieldByName("VALORTOTAL").AsCurrency()) + std::string(kQuebra);
      }
      MostraDetalhes(a, eMSG::INF_OTHER, texto, itens, "DETALHES DA ÚLTIMA VENDA");
    });
  }

  if (ConfigInteiro(&a.Config.fdqConfig, "FIN_MOSTRASALDOCC") == 1) {
    const Currency saldo = SaldoContaCorrente(dm, cliente);
    if (saldo > Currency()) Mostra(a, eMSG::INF_OTHER, "Saldo do Conta-Corrente : R$ " + Dinheiro(saldo));
  }
  return resposta;
}

bool ValidaValorParcela(const TAmbienteCredito& a, int cliente, int planoVenda, int tipo, Currency parcela)
{
  TdmConnection& dm = a.Dm;
  db::ClientDataSet* config = &a.Config.fdqConfig;
  const TCliente c = LeCliente(dm, cliente);
  if (c.ParcelaMaxima > Currency() && parcela > c.ParcelaMaxima) {
    if (ConfigInteiro(config, "FIN_SENHAPARCELAMAXIMA") != 1) return false;
    const std::string texto =
        "Parcela maior que o permitido para este cliente! Valor permitido máximo por parcela = " +
        CurrToStr(c.ParcelaMaxima);
    if (!LiberacaoOferecida(a, tipo) || !a.Permissoes.VerificaPermissaoEspecial(30, {}, texto)) throw Exception(texto);
  }
  const Currency minima = dm.Executa([&] {
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT PARCELAMINIMA FROM PLANOVENDA WHERE ID = :PLANO");
    q.ParamByName("PLANO").AsInteger(planoVenda);
    q.Open();
    return q.Eof() ? Currency() : q.FieldByName("PARCELAMINIMA").AsCurrency();
  });
  if (minima > Currency() && parcela < minima) {
    const std::string texto =
        "Parcela menor que o configurado para esse plano de venda! Parcela mínima de: " + CurrToStr(minima);
    if (ConfigInteiro(config, "FIN_SENHAPARCELAMININA") != 1 || !LiberacaoOferecida(a, tipo) ||
        !a.Permissoes.VerificaPermissaoEspecial(31, {}, texto))
      throw Exception(texto);
  }
  return true;
}
