#pragma once

// Rules of the sales counter screen that need no widget: which keys go to the product code box,
// which actions a key runs, the guards of the closing keys and of the cash actions, and the
// cash-limit loop that asks for a withdrawal. Key codes are the keyboard's virtual-key codes
// (the digit 8 is 56, the numeric keypad 0 is 96); the screen translates its own keys into them.

#include <functional>
#include <vector>


// What a key of the counter asks the screen to do.
enum class TAcaoPDV {
  Sangria, Suprimento, Reservas, Gaveta, FechaCaixa, Menu,
  SelecionaCliente, SelecionaProduto, BuscaComanda, SelecionaIdentifica, CancelaItem,
  ProximoModelo, ConsultaDocumentos, UltimaVenda, DigitaValor, ImportaPreVenda, LimpaVenda,
  VendaAVista, FechaVenda,
};

// Modifiers held with a key.
struct TShiftPDV {
  bool Ctrl = false;
  bool Shift = false;
  bool Alt = false;
};

// What the key map needs to know of the screen at the moment of the key.
struct TEstadoTeclasPDV {
  bool CodigoComFoco = false;
  bool lbSangriaVisivel = true;
  bool lbSuprimentoVisivel = true;
  bool lbReservasVisivel = true;
  bool lbGavetaVisivel = true;
  bool lbFechaCaixaVisivel = true;
  bool lbMenuVisivel = true;
  bool btnF11Visivel = true;
};

class TfrmPDVLogic {
public:
  // Virtual-key codes the counter names.
  static constexpr int VK_HOME = 36;
  static constexpr int VK_F1 = 112;

  // True when a key pressed outside the code box is sent to it (letters, digits other than 8,
  // the keypad digits other than 2, Enter, Tab, Backspace and Ctrl+C's code 3).
  static bool TeclaVaiParaCodigo(int tecla);

  // The text the code box takes for a key sent to it: the keypad digits give their digit, a
  // printable key its character, the others (Enter, Tab, Backspace) an empty text.
  static char CaractereDaTecla(int tecla);

  // The actions a key runs, in the order the screen runs them. F12 opens the payment whatever
  // the layout, so a sale can be closed by keyboard alone.
  static std::vector<TAcaoPDV> AcoesDaTecla(int tecla, TShiftPDV shift, const TEstadoTeclasPDV& estado);

  // F1 and F8 act only on an empty sale whose receipt is not open; F1 also needs its button.
  static bool PodeConsultarDocumentos(bool vendaVazia, bool cupomAberto, bool btnF1Visivel);
  static bool PodeReimprimirUltima(bool vendaVazia, bool cupomAberto);

  // Withdrawal, supply, drawer, cash closing and menu act only on an empty sale whose receipt is
  // not open; reservations always act.
  static bool PodeAcaoCaixa(TAcaoPDV acao, bool vendaVazia, bool cupomAberto);

  // The closing guard of F11 and F12: IniciaFechamento is false (and changes nothing) while a
  // closing runs or the sale is being finished; otherwise it marks the closing as running.
  // TerminaFechamento clears the mark; NovaVenda and the clear-error button clear it too.
  bool IniciaFechamento(bool finalizandoVenda);
  void TerminaFechamento() { m_fechando = false; }
  bool Fechando() const { return m_fechando; }

  // Runs a closing under the guard: the closing runs only when the guard lets it, and the mark is
  // cleared afterwards even when it throws (the error goes on to the caller). True when it ran.
  bool ExecutaFechamento(bool finalizandoVenda, const std::function<void()>& fechamento);

  // While limiteAtingido() reports the cash limit reached, shows the notice (aviso) and runs the
  // withdrawal; ends only when the balance is below the limit. Returns how many notices it showed.
  static int VerificaLimite(const std::function<bool()>& limiteAtingido,
                            const std::function<void()>& aviso,
                            const std::function<void()>& sangria);

private:
  bool m_fechando = false;
};

