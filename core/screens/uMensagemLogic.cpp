#include "core/screens/uMensagemLogic.h"

#include "platform/rtl/SysUtils.h"

#include <utility>

int MsgResultado = MsgSemResposta;
int MsgResultado2 = 0;
std::string MsgTexto;
std::string MsgUsuario;
TDateTime MsgData;
int MsgInteiro = 0;
Currency MsgValor;
bool MsgFocoSim = false;

namespace {

using B = TBotaoMensagem;

bool In(eMSG t, std::initializer_list<int> kinds)
{
  for (int k : kinds)
    if (static_cast<int>(t) == k) return true;
  return false;
}

std::function<void(bool)>& Bloqueio()
{
  static std::function<void(bool)> f;
  return f;
}
bool g_bloqueado = false;

void CopiaGlobais(const TMsgRespostas& r)
{
  MsgResultado = r.MsgResultado;
  MsgResultado2 = r.MsgResultado2;
  MsgTexto = r.MsgTexto;
  MsgUsuario = r.MsgUsuario;
  MsgData = r.MsgData;
  MsgInteiro = r.MsgInteiro;
  MsgValor = r.MsgValor;
  MsgFocoSim = r.MsgFocoSim;
}

} // namespace

TMensagemLayout LayoutMensagem(eMSG tipo, const std::string& titulo, const std::string& detalhes,
                               const std::string& textoPadrao)
{
  TMensagemLayout l;
  l.LinkDetalhes = In(tipo, {0, 1, 2, 3, 4, 8, 9, 11, 21, 22}) && !detalhes.empty();
  l.VerNao = In(tipo, {8, 9, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22});
  l.VerSim = In(tipo, {8, 9, 19, 21, 22});
  l.VerOk = !In(tipo, {8, 9, 19});
  l.VerEdit = In(tipo, {12, 13, 15, 16, 17, 20});
  l.VerData = In(tipo, {14});
  l.VerUsuario = In(tipo, {12});
  l.EditSenha = true;  // the design's password character; the value prompts clear it
  l.Cancel = B::btOk;  // the design: Fechar is Cancel, Não is Cancel too but Fechar comes first
  // The kinds that open their details at once do so only when there are details: an empty box
  // would tell the user nothing.
  auto abreDetalhes = [&l, &detalhes] {
    if (detalhes.empty()) return;
    l.DetalhesAbertos = true;
    l.AlturaCliente = 360;
  };
  auto comoValor = [&l](bool senha) {
    l.Cabecalho = "INSIRA UM VALOR";
    l.Cor = "#259DF5";
    l.Imagem = senha ? "im8" : "im7";
    l.CaptionNao = "&OK";
    l.Default = B::btNao;
    l.ConfirmaEdit = B::btNao;
    l.Cancel = B::btOk;
  };
  switch (tipo) {
  case eMSG::MSG_ERR:
  case eMSG::ERR_OTHER:
    l.Cabecalho = "OCORREU UM ERRO", l.Cor = "#FF0000", l.Imagem = "im1", l.TimerFrente = true;
    abreDetalhes();
    break;
  case eMSG::MSG_WAR:
    l.Cabecalho = "CUIDADO", l.Cor = "#EA7500", l.Imagem = "im0", l.TimerFrente = true;
    break;
  case eMSG::MSG_INF:
  case eMSG::INF_OTHER:
    l.Cabecalho = "INFORMAÇÃO AO USUÁRIO", l.Cor = "#0071E1", l.Imagem = "im3";
    break;
  case eMSG::MSG_WAIT:
  case eMSG::WAIT_TEXT:
  case eMSG::MSG_WAIT_WAR:
    l.Cabecalho = "AGUARDE, ISTO PODE DEMORAR";
    l.Cor = tipo == eMSG::MSG_WAIT_WAR ? "#EA7500" : "#0071E1";
    l.Imagem = tipo == eMSG::MSG_WAIT_WAR ? "im0" : "im5";
    l.CaptionOk = "Aguarde...";
    l.Espera = true;
    l.Cancel.reset();  // the wait notice's only button does nothing
    break;
  case eMSG::MSG_CONF:
  case eMSG::CONF_OTHER:
  case eMSG::MSG_CLICKYES:
    l.Cabecalho = "ISTO REQUER SUA ATENÇÃO", l.Cor = "#EA7500", l.Imagem = "im2", l.TimerFrente = true;
    l.Cancel = B::btNao;
    break;
  case eMSG::MSG_OK:
  case eMSG::INF_OK:
    l.Cabecalho = "PROCEDIMENTO CONCLUÍDO", l.Cor = "#008000", l.Imagem = "im4", l.TimerFrente = true;
    l.CaptionOk = "&OK";
    abreDetalhes();
    break;
  case eMSG::MSG_PASSWORD:
    l.Caption = "DIGITE O USUÁRIO E A SENHA";
    l.Cabecalho = "SENHA DE LIBERAÇÃO", l.Cor = "#808080", l.Imagem = "im8", l.TimerFrente = true;
    l.CaptionNao = "&OK";
    // Each box says what it takes, and Enter in the password confirms it: the release is typed as
    // name, Enter, password, Enter.
    l.RotuloUsuario = "&Usuário:", l.RotuloEdit = "&Senha:";
    l.ConfirmaEdit = B::btNao;
    break;
  case eMSG::MSG_INPUT_TEXT:
  case eMSG::MSG_INPUT_INT:
  case eMSG::MSG_INPUT_CURR:
    comoValor(false);
    l.EditSenha = false;
    l.TextoEdit = textoPadrao;
    break;
  case eMSG::MSG_INPUT_DATE:
    comoValor(false);
    break;
  case eMSG::MSG_INPUT_PASSWORD:
    comoValor(true);
    break;
  case eMSG::MSG_NOTACUPOM:
    l.Caption = l.Cabecalho = "ESCOLHA CUPOM OU NOTA FISCAL";
    l.Imagem = "im2";
    l.VerNao = l.VerSim = true;
    l.VerOk = false;
    l.CaptionNao = "&Cupom", l.CaptionSim = "&Nota";
    l.Default = B::btNao;
    l.Cancel.reset();
    break;
  case eMSG::MSG_SECURITY:
    l.Caption = "DIGITE O CÓDIGO DE SEGURANÇA";
    l.Cabecalho = "CÓDIGO DE SEGURANÇA", l.Cor = "#808080", l.Imagem = "im8", l.TimerFrente = true;
    l.EditNoTopo = true;
    l.CaptionNao = "&OK";
    l.RotuloEdit = "&Código de segurança:";
    l.ConfirmaEdit = B::btNao;
    break;
  case eMSG::MSG_IMPRESSAO_CUPOM:
  case eMSG::CONF_IMPRESSAO_CUPOM:
    l.Cabecalho = "ISTO REQUER SUA ATENÇÃO", l.Cor = "#EA7500", l.Imagem = "im2", l.TimerFrente = true;
    l.CaptionSim = "Principal", l.CaptionNao = "Secundário";
    l.VerOk = false;
    l.Cancel = B::btNao;
    break;
  }
  if (l.Caption.empty()) l.Caption = l.Cabecalho;
  if (!titulo.empty()) l.Caption = titulo;
  return l;
}

TEfeitoBotao RespondeBotao(eMSG tipo, TBotaoMensagem botao, const TTextosMensagem& textos, TMsgRespostas& r)
{
  TEfeitoBotao e;
  if (LayoutMensagem(tipo, {}, {}, {}).Espera) return e;  // "Aguarde..." has no click action
  switch (botao) {
  case B::btSim:
    r.MsgFocoSim = false;
    r.MsgResultado = MsgSim;
    r.MsgResultado2 = MsgSim;
    e.Fecha = true;
    return e;
  case B::btOk:
    r.MsgResultado = MsgFechar;
    r.MsgTexto.clear();
    r.MsgUsuario.clear();
    r.MsgInteiro = -1;
    e.Fecha = true;
    return e;
  case B::btNao:
    break;
  }
  switch (tipo) {
  case eMSG::CONF_OTHER:
    r.MsgResultado = MsgNao;
    r.MsgResultado2 = 9999;
    e.Fecha = true;
    break;
  case eMSG::MSG_PASSWORD:
  case eMSG::MSG_SECURITY:
    r.MsgTexto = textos.edEdit;
    r.MsgUsuario = textos.edUsuario;
    r.MsgResultado = 1;
    r.MsgResultado2 = 2;
    e.Fecha = true;
    break;
  case eMSG::MSG_INPUT_TEXT:
  case eMSG::MSG_INPUT_PASSWORD:
    r.MsgTexto = textos.edEdit;
    r.MsgUsuario = textos.edUsuario;
    r.MsgResultado = 1;
    e.Fecha = true;
    break;
  case eMSG::MSG_INPUT_DATE: {
    TDateTime d;
    if (TryStrToDate(Trim(textos.edData), d)) {
      r.MsgData = d;
      r.MsgResultado = 1;
      e.Fecha = true;
    } else {
      r.MsgResultado = 0;
      e.Dica = "Insira uma Data Válida (Ex: 01/01/2000)";
    }
    break;
  }
  case eMSG::MSG_INPUT_INT: {
    int v = 0;
    r.MsgInteiro = TryStrToInt(Trim(textos.edEdit), v) ? v : -1;
    r.MsgResultado = 1;
    e.Fecha = true;
    break;
  }
  case eMSG::MSG_INPUT_CURR: {
    Currency v;
    if (TryStrToCurr(Trim(textos.edEdit), v)) {
      r.MsgValor = v;
      r.MsgResultado = 1;
      e.Fecha = true;
    } else {
      r.MsgResultado = 0;
      e.Dica = "Insira um valor numérico real válido!";
    }
    break;
  }
  case eMSG::MSG_CLICKYES:
    break;  // only Sim answers
  default:
    r.MsgResultado = MsgNao;
    r.MsgResultado2 = MsgNao;
    e.Fecha = true;
    break;
  }
  return e;
}

std::string AjustaTexto(const std::string& texto)
{
  size_t b = 0, e = texto.size();
  auto branco = [](unsigned char c) { return c <= ' ' || c == 0x7f; };
  while (b < e && branco(static_cast<unsigned char>(texto[b]))) ++b;
  while (e > b && branco(static_cast<unsigned char>(texto[e - 1]))) --e;
  std::string out;
  out.reserve(e - b);
  for (size_t i = b; i < e; ++i) {
    if (texto[i] == ' ' && !out.empty() && out.back() == ' ') continue;
    out += texto[i];
  }
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

void BloqueiaTecladoMouse()
{
  g_bloqueado = true;
  if (Bloqueio()) Bloqueio()(true);
}

void LiberaTecladoMouse()
{
  g_bloqueado = false;
  if (Bloqueio()) Bloqueio()(false);
}

bool TecladoMouseBloqueado() noexcept { return g_bloqueado; }

void DefineBloqueioEntrada(std::function<void(bool)> bloqueio) { Bloqueio() = std::move(bloqueio); }

// --- TRespondeMensagemSeam ----------------------------------------------------------------------

void TRespondeMensagemSeam::Modal(const TPedidoMensagem& p,
                                  const std::function<TEfeitoBotao(TBotaoMensagem, const TTextosMensagem&)>& botao)
{
  const std::string& titulo = p.Layout.Caption;
  auto notice = [&](ui::TMessageKind kind) {
    m_seam.ShowMessage(ui::TMessage{kind, p.Mensagem, titulo, p.Detalhes});
    botao(B::btOk, {});
  };
  auto prompt = [&](ui::TValueKind kind, const std::string& texto, const std::string& padrao) {
    return m_seam.ReadValue(ui::TPrompt{kind, texto, titulo, padrao});
  };
  switch (p.Tipo) {
  case eMSG::MSG_ERR:
  case eMSG::ERR_OTHER: return notice(ui::TMessageKind::mkError);
  case eMSG::MSG_WAR: return notice(ui::TMessageKind::mkWarning);
  case eMSG::MSG_OK:
  case eMSG::INF_OK: return notice(ui::TMessageKind::mkCompleted);
  case eMSG::MSG_INF:
  case eMSG::INF_OTHER:
  case eMSG::MSG_WAIT:
  case eMSG::MSG_WAIT_WAR:
  case eMSG::WAIT_TEXT: return notice(ui::TMessageKind::mkInformation);
  case eMSG::MSG_CONF:
  case eMSG::CONF_OTHER:
  case eMSG::MSG_CLICKYES:
  case eMSG::MSG_NOTACUPOM:
  case eMSG::MSG_IMPRESSAO_CUPOM:
  case eMSG::CONF_IMPRESSAO_CUPOM:
    for (;;) {
      const bool sim = m_seam.Confirm(ui::TQuestion{p.Mensagem, titulo, p.FocoSim});
      if (botao(sim ? B::btSim : B::btNao, {}).Fecha) return;
    }
  case eMSG::MSG_PASSWORD: {
    ui::TPromptAnswer user = prompt(ui::TValueKind::vkText, p.Mensagem + " (usuário)", {});
    if (!user) return void(botao(B::btOk, {}));
    ui::TPromptAnswer senha = prompt(ui::TValueKind::vkPassword, p.Mensagem + " (senha)", {});
    if (!senha) return void(botao(B::btOk, {}));
    botao(B::btNao, TTextosMensagem{senha->AsString(), UpperCase(user->AsString()), {}});
    return;
  }
  case eMSG::MSG_SECURITY:
  case eMSG::MSG_INPUT_PASSWORD:
  case eMSG::MSG_INPUT_TEXT: {
    ui::TPromptAnswer v = prompt(p.Tipo == eMSG::MSG_INPUT_TEXT ? ui::TValueKind::vkText : ui::TValueKind::vkPassword,
                                 p.Mensagem, p.Layout.TextoEdit);
    if (!v) return void(botao(B::btOk, {}));
    botao(B::btNao, TTextosMensagem{v->AsString(), {}, {}});
    return;
  }
  case eMSG::MSG_INPUT_INT:
  case eMSG::MSG_INPUT_CURR:
  case eMSG::MSG_INPUT_DATE: {
    const ui::TValueKind kind = p.Tipo == eMSG::MSG_INPUT_INT    ? ui::TValueKind::vkInteger
                                : p.Tipo == eMSG::MSG_INPUT_CURR ? ui::TValueKind::vkMoney
                                                                  : ui::TValueKind::vkDate;
    for (;;) {
      ui::TPromptAnswer v = prompt(kind, p.Mensagem, p.Layout.TextoEdit);
      if (!v) return void(botao(B::btOk, {}));
      TTextosMensagem t;
      if (kind == ui::TValueKind::vkInteger) t.edEdit = v->AsInteger() < 0 ? "" : IntToStr(v->AsInteger());
      else if (kind == ui::TValueKind::vkMoney) t.edEdit = CurrToStr(v->AsCurrency());
      else t.edData = DateToStr(v->AsDateTime());
      if (botao(B::btNao, t).Fecha) return;
    }
  }
  }
}

void TRespondeMensagemSeam::Espera(const TPedidoMensagem& p) { m_seam.ShowWait(p.Mensagem); }

void TRespondeMensagemSeam::FechaEspera() noexcept { m_seam.CloseWait(); }

// --- TMensagem ------------------------------------------------------------------------------------

TMensagem::TMensagem(IRespondeMensagem& respondente) : m_respondente(respondente) {}

TMsgRespostas TMensagem::Mostra(eMSG Tipo, const std::string& Mensagem, const std::string& Titulo,
                                const std::string& Detalhes, const std::string& TextoPadrao, int Espera,
                                const std::string& Codigo, bool FocoSim)
{
  (void)Espera;
  (void)Codigo;
  FechaMensagem();
  m_r.MsgFocoSim = FocoSim;
  TPedidoMensagem p;
  p.Tipo = Tipo;
  p.Mensagem = AjustaTexto(Mensagem);
  p.Titulo = AjustaTexto(Titulo);
  p.Detalhes = AjustaTexto(Detalhes);
  p.FocoSim = FocoSim;
  GravaLogMensagem(p.Titulo, p.Mensagem, p.Detalhes);
  p.Layout = LayoutMensagem(Tipo, p.Titulo, p.Detalhes, TextoPadrao);
  m_r.MsgResultado = MsgSemResposta;
  CopiaGlobais(m_r);
  if (p.Layout.Espera) {
    m_respondente.Espera(p);
    BloqueiaTecladoMouse();
    return m_r;
  }
  try {
    m_respondente.Modal(p, [&](TBotaoMensagem b, const TTextosMensagem& t) { return RespondeBotao(Tipo, b, t, m_r); });
  } catch (...) {
    CopiaGlobais(m_r);
    throw;
  }
  CopiaGlobais(m_r);
  return m_r;
}

void TMensagem::FechaMensagem() noexcept
{
  LiberaTecladoMouse();
  m_respondente.FechaEspera();
}

int TMensagem::MostraMensagem(eMSG tipo, const std::string& mensagem, const std::string& titulo,
                              const std::string& detalhes)
{
  try {
    return Mostra(tipo, mensagem, titulo, detalhes).MsgResultado;
  } catch (const std::exception& e) {
    GravaLogMensagem("MostraMensagem", mensagem, e.what());
    return MsgSemResposta;
  } catch (...) {
    return MsgSemResposta;
  }
}

void TMensagem::GravaLog(const std::string& titulo, const std::string& mensagem, const std::string& detalhes)
{
  GravaLogMensagem(titulo, mensagem, detalhes);
}
