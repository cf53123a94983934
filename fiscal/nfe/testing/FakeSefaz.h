#pragma once
// A fake NF-e tax authority for the tests: an HTTPS server on 127.0.0.1 with a port of its own,
// presenting the test CA's server certificate and demanding a client certificate of that CA. It
// answers SOAP 1.2 like an authority, with the codes and texts of the shared cstat.csv table, and
// keeps what it received.
//
// Use:
//   quelvar::testing::TFakeSefaz sefaz;
//   nfe.Configuracoes.WebServices.Params = sefaz.ParametrosServicos("SP");
//   sefaz.ProgramarStatus(108, "Manutenção");   // the next status consult answers 108
//   ... run the component's service ...
//   sefaz.Recebidos();                           // the requests as received
//
// Services answered now: service status (107, or the scripted 108/109). Every request must be
// well-formed (else 243), valid against its published schema (else 215) and of the homologation
// environment (else 252).

#include "platform/testing/net/TestHttpsServer.h"

#include <memory>
#include <string>
#include <vector>

namespace quelvar::testing {

class TFakeSefaz {
public:
    struct TOptions {
        // The shared folder (schemas/ and data/sefaz/cstat.csv); empty = the one the build names.
        std::string PastaCompartilhada;
        // The environment the fake serves: 1 production, 2 homologation.
        int Ambiente = 2;
    };

    TFakeSefaz();
    explicit TFakeSefaz(TOptions options);
    ~TFakeSefaz();
    TFakeSefaz(const TFakeSefaz&) = delete;
    TFakeSefaz& operator=(const TFakeSefaz&) = delete;

    // "https://127.0.0.1:<port>/ws/<servico>.asmx".
    std::string Url(const std::string& servico) const;
    // Service parameter lines pointing every NF-e and NFC-e service of `uf` (homologation and
    // production) at this server, for TConfiguracoes::WebServices.Params.
    std::vector<std::string> ParametrosServicos(const std::string& uf) const;
    // The next status consult answers `cStat` (108 or 109) with `xObs` and `tMed` seconds; then
    // back to 107. Several calls queue in order.
    void ProgramarStatus(int cStat, const std::string& xObs = {}, int tMed = 1);
    // The average time the 107 answers carry (1 unless changed).
    void DefinirTempoMedio(int tMed);
    // The text of a code in cstat.csv ("" for an unknown code).
    std::string Motivo(int cStat) const;
    // Every request received so far.
    std::vector<THttpExchange> Recebidos() const;
    // The server underneath (port, certificate options).
    TTestHttpsServer& Servidor();

private:
    struct TImpl;
    std::unique_ptr<TImpl> m_impl;
};

} // namespace quelvar::testing
