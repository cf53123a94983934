// The NFC-e QR-code texts (versions 1 to 3) and the consumer consult address.
#include "fiscal/nfe/component/DEDiVAz.h"

#include "fiscal/common/dfe/REVuDFeFusoHorario.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/crypto/Digest.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>

namespace qrcode_nfce {

std::string Hex(std::string_view texto, bool minusculas)
{
    static constexpr char kMai[] = "0123456789ABCDEF";
    static constexpr char kMin[] = "0123456789abcdef";
    const char* d = minusculas ? kMin : kMai;
    std::string s;
    s.reserve(texto.size() * 2);
    for (unsigned char c : texto) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

std::string Hash(std::string_view texto) { return Hex(crypto::SHA1(texto)); }

std::string Valor(Currency v)
{
    const int64_t centavos = v.ToScaled(2);
    const int64_t a = centavos < 0 ? -centavos : centavos;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", centavos < 0 ? "-" : "", static_cast<long long>(a / 100),
                  static_cast<long long>(a % 100));
    return buf;
}

std::string ComP(std::string_view base)
{
    std::string s(base);
    if (s.find("?p=") == std::string::npos)
        s += "?p=";
    return s;
}

}  // namespace qrcode_nfce

using namespace qrcode_nfce;

namespace {

// SP, PR and MS want the hexadecimal parts in lower case.
bool HexMinusculo(int cUF) { return cUF == 35 || cUF == 41 || cUF == 50; }

std::string Ambiente(TREVuTipoAmbiente a) { return a == TREVuTipoAmbiente::taProducao ? "1" : "2"; }

std::string Dia(TDateTime d)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", DayOf(d));
    return buf;
}

std::string Destinatario(const TDest& dest)
{
    return Trim(!dest.idEstrangeiro.empty() ? dest.idEstrangeiro : OnlyNumber(dest.CNPJCPF));
}

}  // namespace

TdfeVersaoQrCode TDEDiVAz::AjustarVersaoQRCode(TdfeVersaoQrCode versao, TdfeVersaoDF versaoXML) noexcept
{
    if (versaoXML <= TdfeVersaoDF::ve310)
        return TdfeVersaoQrCode::veqr000;
    return versao < TdfeVersaoQrCode::veqr100 ? TdfeVersaoQrCode::veqr100 : versao;
}

const std::string& TDEDiVAz::EnderecoNFCe(std::string_view servico, int cUF, TREVuTipoAmbiente ambiente,
                                          double versao)
{
    if (m_enderecosNFCeDaCarga == CargasDeParams())
        for (const TEnderecoNFCe& e : m_enderecosNFCe)
            if (e.Servico == servico && e.cUF == cUF && e.Ambiente == ambiente && e.Versao == versao)
                return e.Url;
    std::string url = LerURLDeParams("NFCe", CUFtoUF(cUF), ambiente, std::string(servico), versao);
    // The lookup may have loaded the table (the first one does): what is kept belongs to that load.
    if (m_enderecosNFCeDaCarga != CargasDeParams()) {
        m_enderecosNFCe.clear();
        m_enderecosNFCeDaCarga = CargasDeParams();
    }
    m_enderecosNFCe.push_back({servico, cUF, ambiente, versao, std::move(url)});
    return m_enderecosNFCe.back().Url;
}

const std::string& TDEDiVAz::UrlQRCodeBase(int cUF, TREVuTipoAmbiente ambiente, double versaoQr)
{
    return EnderecoNFCe("URL-QRCode", cUF, ambiente, versaoQr);
}

std::string TDEDiVAz::GetURLConsultaNFCe(int cUF, TREVuTipoAmbiente ambiente, double versao)
{
    bool ok = false;
    const TdfeVersaoQrCode v = AjustarVersaoQRCode(m_configuracoes.Geral.VersaoQRCode, DblToVersaoDF(ok, versao));
    return EnderecoNFCe("URL-ConsultaNFCe", cUF, ambiente, VersaoQrCodeToDbl(v));
}

namespace {

// Version 1: the query-string form with the hash over the parameters, token and CSC.
std::string QRCodeV1(const std::string& base, int cUF, const std::string& chave, const std::string& ambiente,
                     const std::string& destinatario, const std::string& dhEmi, Currency vNF, Currency vICMS,
                     const std::string& digest, const std::string& idCSC, const std::string& csc)
{
    const bool min = HexMinusculo(cUF);
    std::string p = "chNFe=" + chave + "&nVersao=100&tpAmb=" + ambiente;
    if (!destinatario.empty())
        p += "&cDest=" + destinatario;
    p += "&dhEmi=" + Hex(dhEmi, min) + "&vNF=" + Valor(vNF) + "&vICMS=" + Valor(vICMS) + "&digVal=" +
         Hex(digest, min) + "&cIdToken=";
    char token[16];
    std::snprintf(token, sizeof token, "%06d", StrToIntDef(idCSC, 0));
    const std::string hash = Hash(p + token + csc);
    return base + (base.find('?') == std::string::npos ? "?" : "&") + p + token + "&cHashQRCode=" + hash;
}

// Version 2 (and the values form from version 2 on): the pipe form with the hash.
std::string QRCodeV2(const std::string& base, int cUF, const std::string& chave, const std::string& versaoQr,
                     const std::string& ambiente, TDateTime emissao, Currency vNF, const std::string& digest,
                     const std::string& idCSC, const std::string& csc)
{
    std::string t = chave + "|" + versaoQr + "|" + ambiente + "|";
    if (ExtrairTipoEmissaoChaveAcesso(chave) == 9)
        t += Dia(emissao) + "|" + Valor(vNF) + "|" + Hex(digest, HexMinusculo(cUF)) + "|";
    const std::string token = IntToStr(StrToIntDef(idCSC, 0));
    return ComP(base) + t + token + "|" + Hash(t + token + csc);
}

}  // namespace

std::string TDEDiVAz::GetURLQRCode(const TNFe& nfe)
{
    bool ok = false;
    const TdfeVersaoQrCode v =
        AjustarVersaoQRCode(m_configuracoes.Geral.VersaoQRCode, DblToVersaoDF(ok, nfe.infNFe.Versao));
    const int cUF = nfe.Ide.cUF;
    const std::string chave = OnlyNumber(nfe.infNFe.ID);
    const std::string amb = Ambiente(nfe.Ide.tpAmb);
    const std::string& csc = m_configuracoes.Geral.CSC();
    const std::string& idCSC = m_configuracoes.Geral.IdCSC();

    if (v == TdfeVersaoQrCode::veqr300) {
        std::string t = chave + "|3|" + amb;
        if (ExtrairTipoEmissaoChaveAcesso(chave) == 9) {
            const std::string doc = OnlyNumber(nfe.Dest.CNPJCPF);
            std::string tipo;
            if (doc.size() == 14)
                tipo = "1";
            else if (doc.size() == 11)
                tipo = "2";
            else if (!Trim(nfe.Dest.idEstrangeiro).empty())
                tipo = "3";
            t += "|" + Dia(nfe.Ide.dEmi) + "|" + Valor(nfe.Total.ICMSTot.vNF) + "|" + tipo + "|" +
                 Destinatario(nfe.Dest);
            // With the key the certificate keeps decoded: no PEM written out and read back per NFC-e.
            const crypto::TCertificate& cert = Certificado();
            t += "|" + crypto::Base64Encode(cert.SignHash(crypto::TSSLDgst::dgstSHA1, crypto::SHA1(t)));
        }
        return ComP(UrlQRCodeBase(cUF, nfe.Ide.tpAmb, 3)) + t;
    }
    // Without a CSC the hash would be made with a code anyone can derive from the key: refuse.
    if (csc.empty())
        throw EDEDiVAzException(kSemCSC);
    if (v == TdfeVersaoQrCode::veqr200)
        return QRCodeV2(UrlQRCodeBase(cUF, nfe.Ide.tpAmb, 2), cUF, chave, "2", amb, nfe.Ide.dEmi,
                        nfe.Total.ICMSTot.vNF, nfe.signature.DigestValue, idCSC, csc);

    TDFeFusoHorario fuso = FusoHorarioDFe(*this);
    fuso.UF = CUFtoUF(cUF);
    const std::string dhEmi =
        FormatDateTime("yyyy-mm-dd'T'hh:nn:ss", nfe.Ide.dEmi) + FusoHorarioTexto(fuso, nfe.Ide.dEmi);
    return QRCodeV1(UrlQRCodeBase(cUF, nfe.Ide.tpAmb, 1), cUF, chave, amb, Destinatario(nfe.Dest), dhEmi,
                    nfe.Total.ICMSTot.vNF, nfe.Total.ICMSTot.vICMS, nfe.signature.DigestValue, idCSC, csc);
}

std::string TDEDiVAz::GetURLQRCode(int cUF, TREVuTipoAmbiente ambiente, const std::string& chaveNFe,
                                   const std::string& destinatario, TDateTime emissao, Currency vNF, Currency vICMS,
                                   const std::string& digestValue, double versao)
{
    bool ok = false;
    const TdfeVersaoQrCode v = AjustarVersaoQRCode(m_configuracoes.Geral.VersaoQRCode, DblToVersaoDF(ok, versao));
    const std::string& csc = m_configuracoes.Geral.CSC();
    if (csc.empty())
        throw EDEDiVAzException(kSemCSC);
    const std::string base = UrlQRCodeBase(cUF, ambiente, VersaoQrCodeToDbl(v));
    const std::string chave = OnlyNumber(chaveNFe);
    if (v < TdfeVersaoQrCode::veqr200) {
        TDFeFusoHorario fuso = FusoHorarioDFe(*this);
        fuso.UF = CUFtoUF(cUF);
        const std::string dhEmi = FormatDateTime("yyyy-mm-dd'T'hh:nn:ss", emissao) + FusoHorarioTexto(fuso, emissao);
        return QRCodeV1(base, cUF, chave, Ambiente(ambiente), Trim(destinatario), dhEmi, vNF, vICMS, digestValue,
                        m_configuracoes.Geral.IdCSC(), csc);
    }
    return QRCodeV2(base, cUF, chave, VersaoQrCodeToStr(v), Ambiente(ambiente), emissao, vNF, digestValue,
                    m_configuracoes.Geral.IdCSC(), csc);
}
