#pragma once
// The PIX charge component: the settings every provider's calls share (environment, time-out,
// proxy, trusted roots, the secret store, the log), the receiver written into the charges' QR codes,
// and the active provider.

#include "payments/pix/REVuPSP.h"

#include <string>

namespace crypto { class TSecretStore; }

// The provider's environment.
enum class TREVuPixAmbiente { ambTeste, ambProducao, ambPreProducao };

class TREVuPixCD {
public:
    struct TProxy {
        std::string Host;
        std::string Port;
        std::string User;
        std::string Pass;
    };
    // The receiver of the charges, as the dynamic QR code shows it.
    struct TRecebedor {
        std::string Nome;
        std::string CEP;
        std::string Cidade;
        std::string UF;
    };

    // `segredos` opens the credentials that settings keep encrypted (not owned; may be null, and then
    // only plain credentials can be used).
    explicit TREVuPixCD(crypto::TSecretStore* segredos = nullptr);
    ~TREVuPixCD();
    TREVuPixCD(const TREVuPixCD&) = delete;
    TREVuPixCD& operator=(const TREVuPixCD&) = delete;

    TREVuPixAmbiente Ambiente = TREVuPixAmbiente::ambTeste;
    // Milliseconds for a whole exchange with the provider; 0 takes 30 s.
    int TimeOut = 0;
    TProxy Proxy;
    // PEM roots trusted in place of the system's (a private authority); empty = the system's.
    std::string CaPem;
    // The log file (a path of the settings); empty = no log. Level 1 writes one line per call with
    // its status, 2 adds the bodies, 3 the headers. Secrets and people never reach it: a body shows
    // only the fields known to be harmless (CorpoPSPParaLog), authorisation headers and every secret
    // of the provider are written as "***". The file is made readable by the program's user only.
    std::string ArqLOG;
    uint8_t NivelLog = 1;
    TRecebedor Recebedor;

    // The active provider; null when none.
    TREVuPSP* PSP() const noexcept { return m_psp; }
    // Makes `psp` (not owned; may be null) the active provider and links it to this component; the
    // provider before it is unlinked.
    void SetPSP(TREVuPSP* psp);

    // The dynamic QR payload of a charge at `location` (the location of the created charge) for
    // Recebedor. Throws EREVuPIX when the location, the name or the city is missing.
    std::string GerarQRCodeDinamico(const std::string& location) const;

    // The store the component opens encrypted credentials with; null when none.
    crypto::TSecretStore* Segredos() const noexcept { return m_segredos; }
    // Appends `texto` with the time to ArqLOG when `nivel` is at most NivelLog, creating the file
    // with mode 0600 (and taking an existing one back to it). A log that cannot be written is left
    // alone: a charge never fails for it.
    void GravarLog(int nivel, const std::string& texto) const;

private:
    crypto::TSecretStore* m_segredos;
    TREVuPSP* m_psp = nullptr;
};
