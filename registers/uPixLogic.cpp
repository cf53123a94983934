#include "registers/uPixLogic.h"

#include "core/routines/uFuncoes.h"
#include "core/routines/uValidacoes.h"

#include "platform/db/Query.h"
#include "platform/rtl/SysUtils.h"

TfrmPixLogic::TfrmPixLogic(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados, TMostraQRCode mostraQR,
                           TEscolheConta escolheConta)
    : m_dm(dm), m_psp(psp), m_dados(dados), m_mostraQR(std::move(mostraQR)), m_escolheConta(std::move(escolheConta))
{
}

std::string TfrmPixLogic::NomePagador() const
{
  return Trim(PixPagadorNome).empty() ? std::string("CLIENTE DIVERSO") : PixPagadorNome;
}

void TfrmPixLogic::LimpaPagador()
{
  PixPagadorCodigo.clear();
  PixPagadorNome.clear();
}

void TfrmPixLogic::RecebePagador(const std::vector<TEscrita>& escritas)
{
  for (const TEscrita& e : escritas) {
    if (e.Tipo != TTipoEscrita::Campo) continue;
    const std::string valor = e.Valor.IsNull() ? std::string() : e.Valor.AsString();
    if (e.Destino == "PixPagadorCodigo") PixPagadorCodigo = valor;
    else if (e.Destino == "PixPagadorNome") PixPagadorNome = valor;
  }
}

bool TfrmPixLogic::GeraPix(Currency valor, const std::string& descricao)
{
  if (valor.Sign() <= 0) {
    m_dm.Mensagem().MostraMensagem(eMSG::INF_OTHER, "Informe o valor do PIX!");
    return false;
  }
  TRotinasPIX pix(m_dm, m_psp, m_dados);
  m_dados.Clear();
  m_dados.VALOR = CurrToStr(valor.RoundTo(2, TRoundingMode::HalfUp));
  const int codigo = StrToIntDef(Trim(PixPagadorCodigo), 0);
  m_dados.IDPESSOA = std::to_string(codigo);
  m_dados.NOMEPESSOA = NomePagador();
  if (codigo > 0) {
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT CPFCNPJ FROM PESSOAS WHERE CODIGO = :CODIGO");
    q.ParamByName("CODIGO").AsInteger(codigo);
    q.Open();
    const std::string doc = q.Eof() || q.FieldByName("CPFCNPJ").IsNull() ? std::string() : q.FieldByName("CPFCNPJ").AsString();
    if (ValidaCPF(SomenteNumeros(doc)) || ValidaCNPJ(doc)) {
      m_dados.PAGADOR_NOME = m_dados.NOMEPESSOA;
      m_dados.PAGADOR_CPFCNPJ = doc;
    }
  }
  int tipo = pix.BuscaTipoPSP();
  if (tipo == -1) {
    m_dm.Mensagem().MostraMensagem(eMSG::INF_OTHER, "Nenhuma conta PIX ativa cadastrada para a empresa!");
    return false;
  }
  if (tipo == 99) {
    if (!m_escolheConta || !m_escolheConta(m_dados)) return false;
    tipo = m_dados.PSP;
  }
  if (tipo == 0) {
    if (!pix.MontaPixEstatico(codigo, m_dados.NOMEPESSOA, "AVULSO", valor)) {
      m_dm.Mensagem().MostraMensagem(eMSG::MSG_WAR, "Não foi possível montar o QR Code do PIX!");
      return false;
    }
    m_dados.QRCODE_ESTATICO = true;
  } else {
    pix.CarregaBancoPix(m_dados.IDBANCO_PIX);
    if (!pix.ConfiguraPSPPix(tipo, m_dados.IDBANCO_PIX) || !pix.CriaCobrancaPix()) {
      m_dados.CHAVEPIX.clear();
      if (!m_dados.PIX_CANCELADO)
        m_dm.Mensagem().MostraMensagem(eMSG::MSG_WAR, "Pix não efetuado: a conta PIX não tem as credenciais do PSP!");
      return false;
    }
    m_dados.QRCODE_DINAMICO = true;
  }
  m_dados.DESCRICAO = Trim(descricao).empty() ? m_dados.DESCRICAO : Trim(descricao);
  return m_mostraQR && m_mostraQR(m_dados) == 1;
}
