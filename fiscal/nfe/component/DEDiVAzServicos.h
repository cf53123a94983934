#pragma once
// What the NF-e component asks of the pieces that sit beside it and are filled elsewhere: the
// container of authority web services, the DANFE print component and the INI/JSON exchange of an
// invoice. Each is an interface the component holds a pointer to (not owned).

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/nfe/model/NFe.h"

#include <cstdint>
#include <string>

enum class TdfeIndOperacao;

// The authority services of the component. Each call runs one service to its end and returns its
// outcome; `Msg` is the text of the last false outcome.
class TWebServices {
public:
    virtual ~TWebServices() = default;
    // Empties the authorisation request and its receipt request.
    virtual void LimparEnvio() = 0;
    // Transmits the signed invoices of the component's list as batch `lote`, waits for or fetches
    // the receipt and attaches the protocols. Throws on a failure of the service.
    virtual bool Envia(const std::string& lote, bool sincrono, bool zipado) = 0;
    // Consults the invoice of access key `chave`; `protocolo` receives the authorisation protocol
    // and `chaveConsultada` the key answered.
    virtual bool Consulta(const std::string& chave, bool extrairEventos, std::string& protocolo,
                          std::string& chaveConsultada) = 0;
    // Voids a range of numbers.
    virtual bool Inutiliza(const std::string& cnpj, const std::string& justificativa, int ano, int modelo,
                           int serie, int numInicial, int numFinal) = 0;
    // Sends the component's event request as batch `idLote`.
    virtual bool EnviaEvento(int64_t idLote) = 0;
    // The reason of the first event of the last event answer.
    virtual std::string MotivoEvento() const = 0;
    // The document distribution service.
    virtual bool DistribuicaoDFe(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU,
                                 const std::string& nsu, const std::string& chNFe) = 0;
    // The NFC-e security-code administration.
    virtual bool AdministrarCSC(const std::string& raizCNPJ, TdfeIndOperacao indOp, int idCSC,
                                const std::string& codigoCSC) = 0;
    // The message of the last false outcome.
    virtual std::string Msg() const = 0;
};

// The DANFE print component linked to the NF-e component (fiscal/nfe/danfe).
class TREVuDFeDANFeReport;

// The INI and JSON exchange of an invoice (the NF-e INI/JSON readers and writers). Until one is
// registered every call of the component that needs it fails with kSemIntercambioNFe.
class TNFeIntercambio {
public:
    virtual ~TNFeIntercambio() = default;
    // Reads INI text into `nfe` with the layout version, environment code (1/2) and tpEmis code.
    virtual void LerIni(TNFe& nfe, const std::string& ini, double versao, int ambiente, int tpEmis) = 0;
    virtual std::string GravarIni(const TNFe& nfe) = 0;
    virtual void LerJSON(TNFe& nfe, const std::string& json) = 0;
    virtual std::string GerarJSON(const TNFe& nfe) = 0;
};

inline constexpr const char* kSemIntercambioNFe =
    "Leitura e gravação de NF-e em INI ou JSON não disponível nesta instalação";

// The exchange the program registered (null until then).
TNFeIntercambio* IntercambioNFe();
// Registers the exchange (not owned; null removes it).
void RegistrarIntercambioNFe(TNFeIntercambio* intercambio);
