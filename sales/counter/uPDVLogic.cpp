#include "sales/counter/uPDVLogic.h"

#include "devices/posprinter/REVuPosPrinter.h"

#include "platform/rtl/IniFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace {

constexpr int VK_CANCEL = 3, VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13;
constexpr int VK_0 = 48, VK_7 = 55, VK_9 = 57, VK_Z = 90;
constexpr int VK_NUMPAD0 = 96, VK_NUMPAD1 = 97, VK_NUMPAD3 = 99, VK_NUMPAD9 = 105;

bool CtrlSo(TShiftPDV s) { return s.Ctrl && !s.Shift && !s.Alt; }

// The integer of column `nome` of the current row, or `padrao` when the column is missing or null.
int Inteiro(const db::ClientDataSet& cds, const char* nome, int padrao) {
  auto& c = const_cast<db::ClientDataSet&>(cds);
  const db::TClientField* f = c.Active() && !c.IsEmpty() ? c.FindField(nome) : nullptr;
  if (!f || f->IsNull()) return padrao;
  try {
    return f->AsInteger();
  } catch (const std::exception&) {
    return padrao;
  }
}

std::string Texto(const db::ClientDataSet& cds, const char* nome, const std::string& padrao) {
  auto& c = const_cast<db::ClientDataSet&>(cds);
  const db::TClientField* f = c.Active() && !c.IsEmpty() ? c.FindField(nome) : nullptr;
  return !f || f->IsNull() ? padrao : f->AsString();
}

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

TConfigTerminalPDV TfrmPDVLogic::LeConfigTerminal(const TMemIniFile& ini, int timerNF) {
  TConfigTerminalPDV t;
  t.DelayPesquisa = ini.ReadInteger("PDV", "DELAYPESQUISA", timerNF);
  t.AbrePdvComItens = ini.ReadInteger("PDV", "ABRECOMITENS", 1) == 1;
  t.AbrePdvEmTelas = ini.ReadInteger("PDV", "ABREEMTELAS", 1) == 1;
  t.GeraObsLista = ini.ReadInteger("PDV", "GERAOBSERVACAO", 1) == 1;
  t.ComissaoPDV = ini.ReadInteger("PDV", "COMISSAO", 1) == 1;
  t.BalancaAtiva = ini.ReadInteger("BALANCA", "Ativa", 1) == 1;
  t.Gaveta.Porta = ini.ReadString("NAOFISCAL", "PORTA", "");
  t.Gaveta.Modelo = ini.ReadInteger("NAOFISCAL", "MODELO", 1);
  return t;
}

TConfigPDV TfrmPDVLogic::LeConfig(const db::ClientDataSet& c, TConfigPDV b) {
  struct { const char* nome; int TConfigPDV::*campo; } const inteiros[] = {
      {"TIMER_NF", &TConfigPDV::TIMER_NF}, {"PDV_COR", &TConfigPDV::PDV_COR},
      {"PDV_CUPOM", &TConfigPDV::PDV_CUPOM}, {"PDV_PESQUISAS", &TConfigPDV::PDV_PESQUISAS},
      {"PDV_OCULTAF11", &TConfigPDV::PDV_OCULTAF11}, {"PDV_USACOMANDA", &TConfigPDV::PDV_USACOMANDA},
      {"DLV_EMITEDELIVERY", &TConfigPDV::DLV_EMITEDELIVERY}, {"PDV_BTNCADASTROS", &TConfigPDV::PDV_BTNCADASTROS},
      {"PDV_BTNFINANCEIRO", &TConfigPDV::PDV_BTNFINANCEIRO}, {"PDV_BTNFATURAMENTO", &TConfigPDV::PDV_BTNFATURAMENTO},
      {"PDV_MOSTRARELATORIOS", &TConfigPDV::PDV_MOSTRARELATORIOS},
      {"PDV_MOSTRAABREGAVETA", &TConfigPDV::PDV_MOSTRAABREGAVETA},
      {"PDV_MOSTRARESERVAPROD", &TConfigPDV::PDV_MOSTRARESERVAPROD},
      {"PROD_CASASPRECO", &TConfigPDV::PROD_CASASPRECO}, {"PROD_CASASESTOQUE", &TConfigPDV::PROD_CASASESTOQUE},
      {"PDV_SOLICITAAGRUPADOR", &TConfigPDV::PDV_SOLICITAAGRUPADOR},
      {"PDV_BTNMUDAVALORES", &TConfigPDV::PDV_BTNMUDAVALORES},
      {"PDV_BTNSELECIONAPRODUTO", &TConfigPDV::PDV_BTNSELECIONAPRODUTO},
      {"PDV_BTNCANCELAITEM", &TConfigPDV::PDV_BTNCANCELAITEM},
      {"PDV_BTNSELECIONADAV", &TConfigPDV::PDV_BTNSELECIONADAV}, {"PDV_BTNLIMPAVENDA", &TConfigPDV::PDV_BTNLIMPAVENDA},
      {"PDV_TELAITEM", &TConfigPDV::PDV_TELAITEM}, {"PDV_TELACODIGO", &TConfigPDV::PDV_TELACODIGO},
      {"PDV_TELADESCRICAO", &TConfigPDV::PDV_TELADESCRICAO}, {"PDV_TELAUN", &TConfigPDV::PDV_TELAUN},
      {"PDV_TELAQUANTIDADE", &TConfigPDV::PDV_TELAQUANTIDADE}, {"PDV_TELAUNITARIO", &TConfigPDV::PDV_TELAUNITARIO},
      {"PDV_TELADESCONTO", &TConfigPDV::PDV_TELADESCONTO}, {"PDV_TELATOTAL", &TConfigPDV::PDV_TELATOTAL},
      {"PDV_TELACABECALHO", &TConfigPDV::PDV_TELACABECALHO}, {"FONTE_CUPOM", &TConfigPDV::FONTE_CUPOM},
      {"NFE_DIASGERENCIADOR", &TConfigPDV::NFE_DIASGERENCIADOR},
      {"EXIBEMENSAGEMPENDENCIAXMNAVENDA", &TConfigPDV::EXIBEMENSAGEMPENDENCIAXMNAVENDA},
      {"PDV_UTILIZACOUVERT", &TConfigPDV::PDV_UTILIZACOUVERT}, {"G_UTILIZATAXA", &TConfigPDV::G_UTILIZATAXA},
      {"G_PREENCHEVENDEDOR", &TConfigPDV::G_PREENCHEVENDEDOR},
      {"NFE_OBSPERSONALEDITAVEL", &TConfigPDV::NFE_OBSPERSONALEDITAVEL},
      {"ECF_OBRIGAPAF", &TConfigPDV::ECF_OBRIGAPAF}, {"FIN_SANGRIARECIBO", &TConfigPDV::FIN_SANGRIARECIBO},
      {"FIN_SUPRIMENTORECIBO", &TConfigPDV::FIN_SUPRIMENTORECIBO},
      {"PDV_ABRELANCAMENTOCAIXA", &TConfigPDV::PDV_ABRELANCAMENTOCAIXA},
      {"PDV_ABREMOVIMENTOCAIXA", &TConfigPDV::PDV_ABREMOVIMENTOCAIXA},
  };
  for (const auto& i : inteiros) b.*i.campo = Inteiro(c, i.nome, b.*i.campo);
  // The issuer settings keep the default model as a number: 2 is the model "02", 0 none.
  b.NFE_MODELOPADRAO = Texto(c, "NFE_MODELOPADRAO", b.NFE_MODELOPADRAO);
  if (b.NFE_MODELOPADRAO == "0") b.NFE_MODELOPADRAO.clear();
  if (b.NFE_MODELOPADRAO.size() == 1) b.NFE_MODELOPADRAO = "0" + b.NFE_MODELOPADRAO;
  b.MSG_NOTAFISCAL = Texto(c, "MSG_NOTAFISCAL", b.MSG_NOTAFISCAL);
  return b;
}

TConfigItensPDV TfrmPDVLogic::LeConfigItens(const db::ClientDataSet& c) {
  TConfigItensPDV b;
  TConfigBusca& s = b.Busca;
  struct { const char* nome; int* campo; } const inteiros[] = {
      {"PDV_MOSTRAITENSPDV", &s.PDV_MOSTRAITENSPDV}, {"PDV_MOSTRAESTOQUE", &s.PDV_MOSTRAESTOQUE},
      {"PDV_PESQUISALIKE", &s.PDV_PESQUISALIKE}, {"PDV_PESQUISAEXATA", &s.PDV_PESQUISAEXATA},
      {"PROD_ORDEM1", &s.PROD_ORDEM1}, {"PROD_UTILIZAMULTIPLOSCODIGO", &s.PROD_UTILIZAMULTIPLOSCODIGO},
      {"PDV_CANCELAPELAORDEM", &s.PDV_CANCELAPELAORDEM},
      {"PROD_MATERIAPRIMANAVENDA", &s.TiposNaVenda[0]}, {"PROD_EMBALAGENSNAVENDA", &s.TiposNaVenda[1]},
      {"PROD_EMPROCESSONAVENDA", &s.TiposNaVenda[2]}, {"PROD_SUBPRODUTONAVENDA", &s.TiposNaVenda[3]},
      {"PROD_INTERMEDIARIONAVENDA", &s.TiposNaVenda[4]}, {"PROD_USOCONSUMONAVENDA", &s.TiposNaVenda[5]},
      {"PROD_IMOBILIZADONAVENDA", &s.TiposNaVenda[6]}, {"PROD_INSUMOSNAVENDA", &s.TiposNaVenda[7]},
      {"PROD_OUTROSNAVENDA", &s.TiposNaVenda[8]},
      {"G_PERMITEMUDARVALOR", &b.G_PERMITEMUDARVALOR}, {"G_USAGRADE", &b.G_USAGRADE},
      {"ABRERESTRITO18", &b.ABRERESTRITO18}, {"G_PESOAUTOMATICO", &b.G_PESOAUTOMATICO},
      {"G_NAOSOLICITALOTESAIDA", &b.G_NAOSOLICITALOTESAIDA}, {"NF_OBRIGALOTE", &b.NF_OBRIGALOTE},
      {"PDV_IDENTIFICACPFNOVAVENDA", &b.PDV_IDENTIFICACPFNOVAVENDA}, {"PDV_FOTOPRODUTO", &b.PDV_FOTOPRODUTO},
      {"PDV_SOLICITAPRAZO", &b.PDV_SOLICITAPRAZO}, {"PROD_EXIBELISTADELISTAS", &b.PROD_EXIBELISTADELISTAS},
      {"NF_BAIXACREDDEVOLAUT", &b.NF_BAIXACREDDEVOLAUT}, {"NF_OBRIGACREDITO", &b.NF_OBRIGACREDITO},
      {"NF_OPBAIXACREDITO", &b.NF_OPBAIXACREDITO}, {"FIN_OPBAIXACREDITORECEB", &b.FIN_OPBAIXACREDITORECEB},
      {"FID_USACREDITO", &b.FID_USACREDITO},
      {"NF_APLICADESCONTOEMLISTA", &b.NF_APLICADESCONTOEMLISTA}, {"NFE_CONCDESCRIPROD", &b.NFE_CONCDESCRIPROD},
      {"NF_GRAVALOGITENSNF", &b.NF_GRAVALOGITENSNF}, {"NF_MOTIVOLOGITENS", &b.NF_MOTIVOLOGITENS},
      {"PDV_GRAVALOGITENSCOMANDA", &b.PDV_GRAVALOGITENSCOMANDA}, {"PDV_MOTIVOLOGITENS", &b.PDV_MOTIVOLOGITENS},
      {"G_USAPACOTE", &b.G_USAPACOTE}, {"CAD_USAPRECOPRODPACOTE", &b.CAD_USAPRECOPRODPACOTE},
      {"PROD_LISTADEPRECOATIVA", &b.PROD_LISTADEPRECOATIVA}, {"PROD_UTILIZAPACK", &b.PROD_UTILIZAPACK},
  };
  for (const auto& i : inteiros) *i.campo = Inteiro(c, i.nome, *i.campo);
  s.PDV_QTDEITENS = Texto(c, "PDV_QTDEITENS", s.PDV_QTDEITENS);
  s.G_CODIGOBALANCA = Texto(c, "G_CODIGOBALANCA", s.G_CODIGOBALANCA);
  return b;
}

TVisibilidadePDV TfrmPDVLogic::Visibilidade(const TConfigPDV& c) {
  TVisibilidadePDV v;
  v.btnF11 = c.PDV_OCULTAF11 != 0;
  v.Comandas = c.PDV_USACOMANDA == 1 || c.DLV_EMITEDELIVERY == 1;
  v.Cadastros = c.PDV_BTNCADASTROS == 1;
  v.Financeiro = c.PDV_BTNFINANCEIRO == 1;
  v.Faturamento = c.PDV_BTNFATURAMENTO == 1;
  v.Relatorios = c.PDV_MOSTRARELATORIOS == 1;
  v.lbGaveta = c.PDV_MOSTRAABREGAVETA == 1;
  v.lbReservas = c.PDV_MOSTRARESERVAPROD == 1;
  v.rgAgrupador = c.PDV_SOLICITAAGRUPADOR == 1;
  v.btnMudaValor = c.PDV_BTNMUDAVALORES == 1;
  v.btnSelecionaProduto = c.PDV_BTNSELECIONAPRODUTO == 1;
  v.btnCancelaItem = c.PDV_BTNCANCELAITEM == 1;
  v.btnAtualizaPrecos = c.PDV_BTNSELECIONADAV == 1;
  v.btnLimpaVenda = c.PDV_BTNLIMPAVENDA == 1;
  return v;
}

std::string TfrmPDVLogic::CorPaineis(int pdvCor) {
  // The settings store the colours as BGR: $FFFF00 is aqua.
  switch (pdvCor) {
    case 0: return "#FFFFFF";
    case 1: return "#D2D2D2";
    case 2: return "#808080";
    case 3: return "#00FFFF";
    case 4: return "highlight";
    case 5: return "#C0DCC0";
    default: return "";
  }
}

std::string TfrmPDVLogic::FormatoCasas(int casas) {
  switch (casas) {
    case 0: return "#0";
    case 1: return "#,#0.0";
    case 2: return "#,##0.00";
    case 3: return "#,###0.000";
    default: return casas < 0 ? "#0" : "#,####0.0000";
  }
}

int TfrmPDVLogic::Percentual(int projetado, int real) {
  if (real <= 0) return 0;
  // In ten-thousandths, rounded half away from zero like the fixed-point rounding of the factors.
  const long long num = std::llabs(static_cast<long long>(projetado) - real) * 100000LL / real;
  return static_cast<int>((num + 5) / 10);
}

int TfrmPDVLogic::Escala(int tamanho, int percentual) {
  return tamanho + static_cast<int>(static_cast<long long>(tamanho) * percentual / 10000);
}

std::vector<int> TfrmPDVLogic::RepartirColunas(int largura, const std::vector<int>& pesos,
                                               const std::vector<int>& minimos, int elastica) {
  const int n = static_cast<int>(pesos.size());
  std::vector<int> w(pesos.size(), 0);
  int soma = 0;
  for (int p : pesos) soma += std::max(p, 0);
  if (largura <= 0 || soma <= 0) return w;
  auto pedido = [&](int i) { return pesos[i] > 0 && i < static_cast<int>(minimos.size()) ? minimos[i] : 0; };
  int outros = 0;
  for (int i = 0; i < n; ++i)
    if (i != elastica) outros += pedido(i);
  auto minimo = [&](int i) { return i == elastica ? std::min(pedido(i), std::max(0, largura - outros)) : pedido(i); };
  int falta = 0;
  for (int i = 0; i < n; ++i) {
    if (pesos[i] <= 0) continue;
    w[i] = pesos[i] * largura / soma;
    if (w[i] < minimo(i)) {
      falta += minimo(i) - w[i];
      w[i] = minimo(i);
    }
  }
  auto cede = [&](int i) {
    const int d = std::min(falta, std::max(0, w[i] - minimo(i)));
    w[i] -= d;
    falta -= d;
  };
  if (elastica >= 0 && elastica < n) cede(elastica);
  while (falta > 0) {
    int maisLarga = -1;
    for (int i = 0; i < n; ++i)
      if (i != elastica && w[i] > minimo(i) && (maisLarga < 0 || w[i] - minimo(i) > w[maisLarga] - minimo(maisLarga)))
        maisLarga = i;
    if (maisLarga < 0) break;
    --w[maisLarga];
    --falta;
  }
  return w;
}

void TfrmPDVLogic::ZeraVariavel(pdv::TVariavel& v, const TValoresDocumentoPDV& doc) {
  auto positivo = [](Currency c) { return c > Currency() ? c : Currency(); };
  v.EDICAO = v.ALTERA = v.FATURA = v.MENSAGEM = false;
  v.IDPESSOA = 0;
  v.TOTALNF = doc.VALORPRODUTO;
  v.BASEDESCONTO = Currency();
  v.DESCONTO = v.DESCONTO_NF = positivo(doc.VALORDESCONTOS_NF);
  v.ORDEMPRODUTO = v.IDAGRUPADORES = 0;
  v.NOMEAGRUPADOR.clear();
  v.IDCOMANDA = v.IDENTREGADOR = 0;
  v.ADDMULTIVALOR = Currency();
  v.VALOROUTROS = v.OUTROS_NF = positivo(doc.VALOROUTROS);
  v.VALORFRETE = v.FRETE_NF = positivo(doc.VALORFRETE);
  v.VALORACRESCIMO = v.ACRESCIMO_NF = positivo(doc.VALORACRESCIMO);
  v.CANCELADA = v.VALIDADO = v.PRAZO = v.ITEMPRAZO = v.CC = v.CONTROLE = v.OUTROS = v.MULTIOPOK = v.ADDMULTI = false;
  v.ATUALIZAESTOQUE = true;
  v.IDNF = 0;
}

std::string TfrmPDVLogic::LinhaDocumento(const std::string& documento) {
  bool algum = false;
  for (char c : documento)
    if (c >= '1' && c <= '9') algum = true;
  return "CPF/CNPJ: " + (algum ? documento : std::string());
}

void TfrmPDVLogic::TelaPadrao(TTelaPDV& tela, const std::string& troco) {
  if (!troco.empty()) tela.edResumo = "CAIXA LIVRE " + troco;
  tela.lbCliente = "Cliente: ";
  tela.lbCpf = "CPF/CNPJ: ";
  tela.edValorTotal = "0,00";
  tela.edCodProduto.clear();
  tela.ItemAdicionado.reset();
}
