#include "core/payments/uQRCODELogic.h"

#include "platform/db/Query.h"
#include "platform/report/Barcode.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <QImage>

#include <cmath>

namespace {

constexpr int kPixelsPorModulo = 6;
constexpr int kMargem = 4;  // modules of quiet zone around the code

QImage Desenha(const report::TQRMatrix& qr)
{
  const int lado = (qr.Size + 2 * kMargem) * kPixelsPorModulo;
  QImage img(lado, lado, QImage::Format_RGB32);
  img.fill(Qt::white);
  for (int y = 0; y < qr.Size; ++y)
    for (int x = 0; x < qr.Size; ++x)
      if (qr.Dark(x, y))
        for (int dy = 0; dy < kPixelsPorModulo; ++dy)
          for (int dx = 0; dx < kPixelsPorModulo; ++dx)
            img.setPixel((x + kMargem) * kPixelsPorModulo + dx, (y + kMargem) * kPixelsPorModulo + dy, 0xff000000);
  return img;
}

} // namespace

TfrmQRCODELogic::TfrmQRCODELogic(TdmConnection& dm, TDMPSP& psp, TDadosPIX& dados, std::string origem, int idOrigem,
                                 std::function<TDateTime()> relogio)
    : m_dm(dm),
      m_psp(psp),
      m_dados(dados),
      m_origem(std::move(origem)),
      m_idOrigem(idOrigem),
      m_relogio(relogio ? std::move(relogio) : std::function<TDateTime()>([] { return Now(); }))
{
}

std::string TfrmQRCODELogic::CaminhoImagem() { return IncludeTrailingPathDelimiter(ExecutableDir()) + "QRCodeImage.bmp"; }

QImage TfrmQRCODELogic::Inicia()
{
  m_inicio = m_relogio();
  m_estado = TEstadoQRCODE::eqAguardando;
  const QImage img = Desenha(report::EncodeQRCode(m_dados.QRCODETXT));
  if (!img.save(QString::fromStdString(CaminhoImagem()), "BMP"))
    throw EFCreateError("Não foi possível gravar " + CaminhoImagem());
  return img;
}

double TfrmQRCODELogic::SegundosRestantes() const
{
  const double decorridos = (m_relogio() - m_inicio) * 86400.0;
  return std::max(0.0, m_dados.DURACAO_PIX * 60.0 - decorridos);
}

TEstadoQRCODE TfrmQRCODELogic::Verifica()
{
  if (m_estado != TEstadoQRCODE::eqAguardando || !m_dados.QRCODE_DINAMICO) return m_estado;
  TREVuPSP* provedor = m_psp.REVuPixCD1.PSP();
  if (provedor) {
    try {
      if (provedor->epCob.ConsultarCobrancaImediata(m_dados.TXID)) {
        const TREVuPixCob& cob = provedor->epCob.CobCompleta;
        if (cob.status == TREVuPIXStatusCobranca::stcCONCLUIDA) {
          Aprova(cob.pix.empty() ? std::string() : cob.pix.front().endToEndId);
          return m_estado;
        }
        if (cob.status == TREVuPIXStatusCobranca::stcREMOVIDA_PELO_PSP ||
            cob.status == TREVuPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR) {
          Expira();
          return m_estado;
        }
      }
    } catch (const std::exception& e) {
      // A look-up that fails is tried again at the next tick; the charge may still be paid.
      m_dm.Mensagem().GravaLog("PIX", "Consulta da cobrança " + m_dados.TXID + " falhou", e.what());
    }
  }
  if (SegundosRestantes() <= 0) Expira();
  return m_estado;
}

bool TfrmQRCODELogic::Confirma()
{
  if (m_dados.QRCODE_DINAMICO || m_estado != TEstadoQRCODE::eqAguardando) return false;
  Aprova({});
  return true;
}

void TfrmQRCODELogic::Cancela()
{
  if (m_estado != TEstadoQRCODE::eqAguardando) return;
  m_estado = TEstadoQRCODE::eqCancelado;
  m_dados.PIX_CANCELADO = true;
  m_dados.PIX_APROVADO = false;
}

void TfrmQRCODELogic::Expira()
{
  m_estado = TEstadoQRCODE::eqExpirado;
  m_dados.PIX_CANCELADO = true;
  m_dados.PIX_APROVADO = false;
}

void TfrmQRCODELogic::Aprova(const std::string& endToEndId)
{
  m_dados.ETEID = endToEndId;
  GravaPago();
  m_estado = TEstadoQRCODE::eqAprovado;
  m_dados.PIX_APROVADO = true;
  m_dados.PIX_CANCELADO = false;
}

void TfrmQRCODELogic::GravaPago()
{
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  if (m_dados.IDPIX > 0) {
    q.SQL("UPDATE PIX SET STATUS = 'P', ETEID = :ETEID, IDTRANSACAO = :TXID WHERE ID = :ID");
    q.ParamByName("ETEID").AsString(m_dados.ETEID);
    q.ParamByName("TXID").AsString(m_dados.TXID);
    q.ParamByName("ID").AsInteger(m_dados.IDPIX);
    q.ExecSQL();
  } else {
    const TDateTime agora = m_relogio();
    q.SQL("INSERT INTO PIX (IDPESSOA, NOMEPESSOA, VALOR, DESCRICAO, STATUS, IDORIGEM, ORIGEM, DATA, HORA, IDEMPRESA, "
          "CHAVEPIX, QRCODETEXT, IDTRANSACAO, TIPOPIX, ETEID, IDBANCO_PIX_PSP) VALUES (:IDPESSOA, :NOMEPESSOA, :VALOR, "
          ":DESCRICAO, 'P', :IDORIGEM, :ORIGEM, :DATA, :HORA, :IDEMPRESA, :CHAVEPIX, :QRCODETEXT, :IDTRANSACAO, "
          ":TIPOPIX, :ETEID, :IDBANCO_PIX_PSP) RETURNING ID");
    q.ParamByName("IDPESSOA").AsInteger(StrToIntDef(m_dados.IDPESSOA, 0));
    q.ParamByName("NOMEPESSOA").AsString(m_dados.NOMEPESSOA);
    q.ParamByName("VALOR").AsCurrency(StrToCurrDef(StringReplace(m_dados.VALOR, ".", "", rfReplaceAll), Currency()));
    q.ParamByName("DESCRICAO").AsString(m_dados.DESCRICAO);
    q.ParamByName("IDORIGEM").AsInteger(m_idOrigem);
    q.ParamByName("ORIGEM").AsString(m_origem);
    q.ParamByName("DATA").AsDate(DateOf(agora));
    q.ParamByName("HORA").AsTime(TimeOf(agora));
    q.ParamByName("IDEMPRESA").AsInteger(m_dm.Empresa);
    q.ParamByName("CHAVEPIX").AsString(m_dados.CHAVEPIX);
    q.ParamByName("QRCODETEXT").AsString(m_dados.QRCODETXT);
    q.ParamByName("IDTRANSACAO").AsString(m_dados.TXID);
    q.ParamByName("TIPOPIX").AsInteger(m_dados.QRCODE_DINAMICO ? 1 : 0);
    q.ParamByName("ETEID").AsString(m_dados.ETEID);
    q.ParamByName("IDBANCO_PIX_PSP").AsInteger(m_dados.IDBANCO_PIX);
    q.ExecSQL();
    m_dados.IDPIX = q.FieldByName("ID").AsInteger();
  }
  m_dm.Commit();
}

std::string TfrmQRCODELogic::ValorTexto() const
{
  return "R$ " + FormatCurr("#,##0.00", StrToCurrDef(StringReplace(m_dados.VALOR, ".", "", rfReplaceAll), Currency()));
}

std::string TfrmQRCODELogic::TempoTexto() const
{
  if (!m_dados.QRCODE_DINAMICO || m_estado != TEstadoQRCODE::eqAguardando) return {};
  const int s = static_cast<int>(std::ceil(SegundosRestantes()));
  char buf[32];
  std::snprintf(buf, sizeof buf, "Expira em %02d:%02d", s / 60, s % 60);
  return buf;
}
