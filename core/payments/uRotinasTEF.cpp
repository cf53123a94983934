#include "core/payments/uRotinasTEF.h"

#include "core/documents/uRelatorio.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <QCoreApplication>

#include <thread>

namespace {

void ProcessaPadrao()
{
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

std::string JuntaLinhas(const std::vector<std::string>& linhas)
{
  std::string texto;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    if (i) texto += '\n';
    texto += linhas[i];
  }
  return texto;
}

} // namespace

std::string RespostaInfoECF(TREVuTEFDInfoECF info, tEstadoEcfSimulado estado, Currency valor)
{
  switch (info) {
  case TREVuTEFDInfoECF::ineSubTotal:
    return CurrToStr(estado == tEstadoEcfSimulado::tpsPagamento ? Currency() : valor);
  case TREVuTEFDInfoECF::ineEstadoECF:
    switch (estado) {
    case tEstadoEcfSimulado::tpsLivre: return "L";
    case tEstadoEcfSimulado::tpsVenda: return "V";
    case tEstadoEcfSimulado::tpsPagamento: return "P";
    case tEstadoEcfSimulado::tpsRelatorio: return "R";
    default: return "O";
    }
  case TREVuTEFDInfoECF::ineTotalAPagar: return "0";
  }
  return "0";
}

void ConectaEventosTEF(TdmConnection& dm, TRelatorio& rel, TEventosTEFSetup setup)
{
  auto processa = setup.ProcessaMensagens ? setup.ProcessaMensagens : std::function<void()>(ProcessaPadrao);
  auto fechaEspera = setup.FechaEspera ? setup.FechaEspera : std::function<void()>([] {});
  TREVuTEFD& tef = dm.TEF;

  tef.OnAguardaResp = [processa](const std::string&, int, bool&) { processa(); };
  tef.OnExibeMsg = [processa, setup](TREVuTEFDOperacaoMensagem operacao, const std::string&, int&) {
    if (operacao == TREVuTEFDOperacaoMensagem::opmDestaqueVia && setup.PassoDestaque.count() > 0) {
      for (auto esperado = std::chrono::milliseconds(0); esperado < setup.EsperaDestaque; esperado += setup.PassoDestaque) {
        std::this_thread::sleep_for(setup.PassoDestaque);
        processa();
      }
    }
    processa();
  };
  tef.OnComandaECF = [&dm, setup](TREVuTEFDOperacaoECF operacao, const TREVuTEFDResp&, int& retorno) {
    try {
      switch (operacao) {
      case TREVuTEFDOperacaoECF::opeFechaGerencial:
      case TREVuTEFDOperacaoECF::opeFechaVinculado: dm.estadoSimuladoEcf = tEstadoEcfSimulado::tpsRelatorio; break;
      case TREVuTEFDOperacaoECF::opePulaLinhas: std::this_thread::sleep_for(setup.PausaPulaLinhas); break;
      case TREVuTEFDOperacaoECF::opeFechaCupom: dm.estadoSimuladoEcf = tEstadoEcfSimulado::tpsLivre; break;
      default: break;
      }
      retorno = 1;
    } catch (const std::exception&) {
      retorno = 0;
    }
  };
  tef.OnComandaECFSubtotaliza = [&dm](int& retorno) {
    dm.estadoSimuladoEcf = tEstadoEcfSimulado::tpsPagamento;
    retorno = 1;
  };
  tef.OnComandaECFAbreVinculado = [](const std::string&, const std::string&, Currency, int& retorno) { retorno = 1; };
  tef.OnComandaECFImprimeVia = [&dm, &rel, fechaEspera](TREVuTEFDTipoRelatorio, int, int& retorno,
                                                        const std::vector<std::string>& linhas) {
    dm.Mensagem().MostraMensagem(eMSG::MSG_WAIT, "Imprimindo comprovante TEF... Aguarde o TEF finalizar.");
    try {
      rel.ImprimeNaoFiscal(JuntaLinhas(linhas));
      // ShowReport keeps the template's name when it found no template: nothing was printed, and
      // the component must not confirm a payment whose receipt the customer never got.
      retorno = dm.prmRelatorio.empty() ? 1 : 0;
      dm.prmRelatorio.clear();
    } catch (const std::exception&) {
      retorno = 0;
    }
    fechaEspera();
  };
  tef.OnInfoECF = [&dm](TREVuTEFDInfoECF info, std::string& resposta) {
    resposta = RespostaInfoECF(info, dm.estadoSimuladoEcf, dm.TEFValor);
  };
  tef.OnAntesFinalizarRequisicao = [](TREVuTEFDArquivo&) {};
}

std::optional<TREVuTEFDTipo> TipoGerenciadorTEF(int gerenciador)
{
  // The operation register's list, by its names; "GPB - TEF BORBACARD" has no manager kind.
  static const std::optional<TREVuTEFDTipo> kLista[] = {
      TREVuTEFDTipo::gpNenhum,   TREVuTEFDTipo::gpTefDial, TREVuTEFDTipo::gpTefDisc, TREVuTEFDTipo::gpHiperTef,
      TREVuTEFDTipo::gpTefGpu,   TREVuTEFDTipo::gpCliSiTef, std::nullopt};
  if (gerenciador < 0 || gerenciador >= static_cast<int>(std::size(kLista))) return std::nullopt;
  return kLista[gerenciador];
}

std::string EfetuaTEF(TdmConnection& dm, TREVuTEFDTipo tipo, int documento, std::string& saida, Currency valor,
                      IFechamentoTEF* fechamento)
{
  dm.TEFValor = valor;
  dm.estadoSimuladoEcf = tEstadoEcfSimulado::tpsVenda;
  if (tipo != TREVuTEFDTipo::gpNenhum) dm.TEF.Inicializar(tipo);
  if (tipo == TREVuTEFDTipo::gpNenhum || !dm.TEF.Inicializado(tipo)) throw Exception("TEF não inicializado.");
  if (!dm.TEF.CRT(valor, "02", std::to_string(documento), 0)) {
    saida = "0";
    if (fechamento) fechamento->TEFNegado();
    throw Exception("Transação Negada");
  }
  ++dm.IndiceTransacaoTef;
  TTef dados;
  PreencheDadosTEF(dm.TEF.RespostasPendentes(), dados);
  saida = dados.CodigoAut;
  return saida;
}

void AdministrativoTEF(TdmConnection& dm, TREVuTEFDTipo tipo)
{
  try {
    dm.estadoSimuladoEcf = tEstadoEcfSimulado::tpsLivre;
    if (!dm.TEF.Inicializado(tipo)) dm.TEF.Inicializar(tipo);
    dm.TEF.ADM(TREVuTEFDTipo::gpNenhum);
  } catch (const std::exception& e) {
    dm.Mensagem().MostraMensagem(eMSG::ERR_OTHER, "Não foi possível enviar a solicitação!", "OPS, ALGO DEU ERRADO!",
                                 e.what());
  }
}

TTef& PreencheDadosTEF(const std::vector<TREVuTEFDResp>& pendentes, TTef& dados)
{
  for (const TREVuTEFDResp& r : pendentes) {
    dados.TipoVenda = r.Credito() ? "C" : "D";
    dados.CodigoAut = r.NSU();
    const std::string bandeira = r.LeInformacao(132, 0);
    dados.Bandeira = bandeira.size() > 3 ? Trim(bandeira.substr(3)) : std::string();
  }
  return dados;
}

void FinalizaTEF(TdmConnection& dm)
{
  dm.TEF.ImprimirTransacoesPendentes();
  dm.TEF.DesInicializar(TREVuTEFDTipo::gpTefDial);
}
