#include "payments/pix/REVuPixCD.h"

#include "payments/pix/REVuPIXQRCode.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
        // The log tells which charges were made for how much, and when: it is the program's user's
        // alone, also when it was made before by someone else's rules.
        const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) ::fchmod(fd, 0600);
        const std::string linha = FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", Now()) + ' ' + texto + '\n';
        // One write per line, so that lines of two components appending to one file never mix.
        const ssize_t escrito = ::write(fd, linha.data(), linha.size());
        static_cast<void>(escrito);
        ::close(fd);
    } catch (const Exception&) {
        // A folder that cannot be made is a log that is not written, as a full disk is.
    }
}
