#include "sales/counter/uPDVLogic.h"

#include "devices/posprinter/REVuPosPrinter.h"

#include <exception>

namespace {

constexpr int VK_CANCEL = 3, VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13;
constexpr int VK_0 = 48, VK_7 = 55, VK_9 = 57, VK_Z = 90;
constexpr int VK_NUMPAD0 = 96, VK_NUMPAD1 = 97, VK_NUMPAD3 = 99, VK_NUMPAD9 = 105;

bool CtrlSo(TShiftPDV s) { return s.Ctrl && !s.Shift && !s.Alt; }

}  // namespace

bool TfrmPDVLogic::TeclaVaiParaCodigo(int tecla) {
  // The digit 8 and the keypad 2 stay out: the screen's quantity and price shortcuts use them.
  return tecla == VK_CANCEL || tecla == VK_BACK || tecla == VK_TAB || tecla == VK_RETURN ||
         (tecla >= VK_0 && tecla <= VK_7) || (tecla >= VK_9 && tecla <= VK_Z) ||
         tecla == VK_NUMPAD0 || tecla == VK_NUMPAD1 || (tecla >= VK_NUMPAD3 && tecla <= VK_NUMPAD9);
}

char TfrmPDVLogic::CaractereDaTecla(int tecla) {
  if (tecla >= VK_NUMPAD0 && tecla <= VK_NUMPAD9) return static_cast<char>('0' + tecla - VK_NUMPAD0);
  if (tecla >= VK_0 && tecla <= VK_Z) return static_cast<char>(tecla);
  return '\0';
}

std::vector<TAcaoPDV> TfrmPDVLogic::AcoesDaTecla(int tecla, TShiftPDV shift, const TEstadoTeclasPDV& e) {
  std::vector<TAcaoPDV> acoes;
  if (CtrlSo(shift)) {
    struct { char letra; bool visivel; TAcaoPDV acao; } const caixa[] = {
        {'S', e.lbSangriaVisivel, TAcaoPDV::Sangria},   {'E', e.lbSuprimentoVisivel, TAcaoPDV::Suprimento},
        {'R', e.lbReservasVisivel, TAcaoPDV::Reservas}, {'G', e.lbGavetaVisivel, TAcaoPDV::Gaveta},
        {'F', e.lbFechaCaixaVisivel, TAcaoPDV::FechaCaixa}, {'M', e.lbMenuVisivel, TAcaoPDV::Menu},
    };
    for (const auto& c : caixa)
      if (tecla == c.letra && c.visivel) acoes.push_back(c.acao);
  }
  switch (tecla - VK_F1 + 1) {
    case 1: acoes.push_back(TAcaoPDV::ConsultaDocumentos); break;
    case 2: acoes.push_back(TAcaoPDV::SelecionaCliente); break;
    case 3: acoes.push_back(TAcaoPDV::SelecionaProduto); break;
    case 4: acoes.push_back(TAcaoPDV::BuscaComanda); break;
    case 5: acoes.push_back(TAcaoPDV::SelecionaIdentifica); break;
    case 6: acoes.push_back(TAcaoPDV::CancelaItem); break;
    case 7: acoes.push_back(TAcaoPDV::ProximoModelo); break;
    case 8: acoes.push_back(TAcaoPDV::UltimaVenda); break;
    case 9: acoes.push_back(TAcaoPDV::ImportaPreVenda); break;
    case 10: acoes.push_back(TAcaoPDV::LimpaVenda); break;
    case 11: if (e.btnF11Visivel) acoes.push_back(TAcaoPDV::VendaAVista); break;
    case 12: acoes.push_back(TAcaoPDV::FechaVenda); break;
    default: break;
  }
  if (tecla == VK_HOME) acoes.push_back(TAcaoPDV::DigitaValor);
  return acoes;
}

bool TfrmPDVLogic::PodeConsultarDocumentos(bool vendaVazia, bool cupomAberto, bool btnF1Visivel) {
  return vendaVazia && !cupomAberto && btnF1Visivel;
}

bool TfrmPDVLogic::PodeReimprimirUltima(bool vendaVazia, bool cupomAberto) {
  return vendaVazia && !cupomAberto;
}

bool TfrmPDVLogic::PodeAcaoCaixa(TAcaoPDV acao, bool vendaVazia, bool cupomAberto) {
  return acao == TAcaoPDV::Reservas || (vendaVazia && !cupomAberto);
}

bool TfrmPDVLogic::IniciaFechamento(bool finalizandoVenda) {
  if (finalizandoVenda || m_fechando) return false;
  m_fechando = true;
  return true;
}

bool TfrmPDVLogic::ExecutaFechamento(bool finalizandoVenda, const std::function<void()>& fechamento) {
  if (!IniciaFechamento(finalizandoVenda)) return false;
  try {
    fechamento();
  } catch (...) {
    TerminaFechamento();
    throw;
  }
  TerminaFechamento();
  return true;
}

int TfrmPDVLogic::VerificaLimite(const std::function<bool()>& limiteAtingido,
                                 const std::function<void()>& aviso,
                                 const std::function<void()>& sangria) {
  int avisos = 0;
  while (limiteAtingido()) {
    aviso();
    sangria();
    ++avisos;
  }
  return avisos;
}

bool TfrmPDVLogic::AbreGavetaNao(TREVuPosPrinter& pos, const TConfigGavetaPDV& config, bool abre, bool botao,
                                 double valorDinheiro, const std::function<bool()>& confirmaAbrir,
                                 const std::function<void(const std::string&)>& mostraErro) {
  try {
    if (config.Porta.empty()) return false;
    if (!abre) abre = valorDinheiro > 0 || confirmaAbrir();
    if (!abre) return false;
    try {
      pos.Desativar();
      const int ultimo = static_cast<int>(TREVuPosPrinterModelo::ppEscSunmi);
      pos.SetModelo(static_cast<TREVuPosPrinterModelo>(
          config.Modelo >= 0 && config.Modelo <= ultimo ? config.Modelo : 1));
      pos.SetPorta(config.Porta);
      pos.Ativar();
      if (botao) pos.Imprimir("PEDIDO PARA ABRIR GAVETA", true);
      pos.AbrirGaveta(1);
      pos.Desativar();
    } catch (const std::exception& e) {
      // The sale goes on: the cashier sees why the drawer stayed shut.
      try { pos.Desativar(); } catch (...) {}
      mostraErro(std::string("#11") + e.what());
    }
  } catch (...) {
  }
  return false;
}
