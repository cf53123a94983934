#pragma once

// Rules of the sales counter screen that need no widget: which keys go to the product code box,
// which actions a key runs, the guards of the closing keys and of the cash actions, and the
// cash-limit loop that asks for a withdrawal. Key codes are the keyboard's virtual-key codes
// (the digit 8 is 56, the numeric keypad 0 is 96); the screen translates its own keys into them.

#include <functional>
#include <string>
#include <vector>

class TREVuPosPrinter;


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

// Where the non-fiscal receipt printer of the counter is (morvconfig.ini, NAOFISCAL): its port
// and the number of its model (1 is ESC/POS Epson).
struct TConfigGavetaPDV {
  std::string Porta;
  int Modelo = 1;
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

  // Opens the cash drawer through the receipt printer pos. With an empty port nothing is sent and
  // nothing asked. When abre is false the drawer opens anyway for a sale paid partly in cash
  // (valorDinheiro above 0), else when confirmaAbrir() answers yes. With botao the request text
  // "PEDIDO PARA ABRIR GAVETA" is printed first. A printer or port error goes to mostraErro as
  // "#11" and the error text; nothing is thrown. The result is always false.
  static bool AbreGavetaNao(TREVuPosPrinter& pos, const TConfigGavetaPDV& config, bool abre, bool botao,
                            double valorDinheiro, const std::function<bool()>& confirmaAbrir,
                            const std::function<void(const std::string&)>& mostraErro);

private:
  bool m_fechando = false;
};

