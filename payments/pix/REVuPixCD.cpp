#include "REVuPixCD.h"

#include "payments/pix/REVuPIXQRCode.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"

#include <fstream>

TREVuPixCD::TREVuPixCD(crypto::TSecretStore* segredos) : m_segredos(segredos) {}

TREVuPixCD::~TREVuPixCD() { SetPSP(nullptr); }

void TREVuPixCD::SetPSP(TREVuPSP* psp) {
    if (m_psp == psp) return;
    if (m_psp != nullptr) m_psp->m_pixCD = nullptr;
    if (psp != nullptr) {
        if (psp->m_pixCD != nullptr) psp->m_pixCD->m_psp = nullptr;
        psp->m_pixCD = this;
    }
    m_psp = psp;
}

std::string TREVuPixCD::GerarQRCodeDinamico(const std::string& location) const {
    TREVuPIXQRCodeDinamico qr;
    qr.SetMerchantName(Recebedor.Nome);
    qr.SetMerchantCity(Recebedor.Cidade);
    qr.SetPostalCode(Recebedor.CEP);
    qr.SetURL(location);
    return qr.AsString();
}

void TREVuPixCD::GravarLog(int nivel, const std::string& texto) const {
    if (ArqLOG.empty() || nivel > NivelLog) return;
    try {
        const std::string caminho = ResolvePath(ArqLOG);
        ForceDirectories(ExtractFilePath(caminho));
        std::ofstream log(caminho, std::ios::app | std::ios::binary);
        log << FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", Now()) << ' ' << texto << '\n';
    } catch (const Exception&) {
        // A folder that cannot be made is a log that is not written, as a full disk is.
    }
}
