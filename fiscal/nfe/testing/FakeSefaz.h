#pragma once
// A fake NF-e tax authority for the tests: an HTTPS server on 127.0.0.1 with a port of its own,
// presenting the test CA's server certificate and demanding a client certificate of that CA. It
// answers SOAP 1.2 like an authority, with the codes and texts of the shared cstat.csv table, and
// keeps what it received.
//
// Use:
//   quelvar::testing::TFakeSefaz sefaz;
//   nfe.Configuracoes.WebServices.Params = sefaz.ParametrosServicos("SP");
//   nfe.CaPem = TTestPki::Shared().Ca().CertPem;          // trust the fake's server certificate
//   (certificate: TTestPki::Shared().CompanyPfx(), password TTestPki::kPfxPassword)
//   TWebServicesNFe ws(nfe); nfe.WebServices = &ws;      // then nfe.Enviar(...) as the program does
//   sefaz.ProgramarStatus(108, "Manutenção");   // the next status consult answers 108
//   ... run the component's service ...
//   sefaz.Recebidos();                           // the requests as received
//
// Every request must be well-formed (else 243) and, where a published schema exists, valid against
// it (else 225 for a batch of invoices, 215 for other messages); register, CSC and tax-reform event
// messages are only checked to be well-formed. Signed documents (invoices, events, voidings) must
// carry a valid signature by a certificate of the test CA, or of the root the options name (else
// 297), keys a right check digit (else 236), and everything the homologation environment (else 252).
//
// Services and what they answer:
//  - status: 107, or the scripted 108/109;
//  - authorisation (enviNFe): synchronous 104 with the invoice's protNFe, asynchronous 103 with a
//    receipt (also for a synchronous batch of more than one invoice); each invoice 100, or 204 (key already authorised), 539 (same issuer, model, series and
//    number under another key, whose text names the key held), 464 (NFC-e QR hash wrong for the CSC set with DefinirCSC);
//  - receipt consult: 105 for ConsultasEmProcessamento polls, then 104 with the protocols (106 for
//    an unknown receipt);
//  - protocol consult: 100 with protNFe, 101 with the events once cancelled, 217 for an unknown key;
//  - events (envEvento): 128 with each event's 135 (136 for a manifestation or EPEC of a key it does
//    not know), 494 unknown key, 573 duplicate event; a cancellation makes the key cancelled;
//  - voiding: 102, 241 when a number of the range was authorised, 563 for a range already voided;
//  - register consult: 111 from the taxpayer table (the test company and the fixtures' issuer of SP,
//    plus AdicionarContribuinte), 259 otherwise;
//  - CSC administration: the codes of the root CNPJ, a new code, or a revocation;
//  - distribution (national): 137, or 138 with gzip docZip of summaries, documents and events for
//    the CNPJ/CPF asked, by last NSU, NSU or key.
// Its state (authorised keys and digests, receipts, events, NSU) lives in memory for its lifetime.
// The same authority is the local homologation a person runs (quelvar-sefaz, HomologacaoLocal.cpp),
// on a port, with a root and a log of its own (TOptions).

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
        // The certificate and key the server presents; empty = TTestPki::Shared().Server().
        TTestIdentity Servidor;
        // The root that client certificates and signatures must chain to; empty =
        // TTestPki::Shared().Ca().
        std::string CaPem;
        // The port of 127.0.0.1 to listen on; 0 = one the system gives. Throws std::runtime_error
        // when it is taken.
        int Porta = 0;
        // A file every exchange is appended to (the time, the path, the request and the reply as
        // sent); empty = none.
        std::string ArquivoLog;
        // Whether Recebidos() keeps the requests (a long-running authority keeps only its log).
        bool GuardarRecebidos = true;
    };

    TFakeSefaz();
    explicit TFakeSefaz(TOptions options);
    ~TFakeSefaz();
    TFakeSefaz(const TFakeSefaz&) = delete;
    TFakeSefaz& operator=(const TFakeSefaz&) = delete;

    // "https://127.0.0.1:<port>/ws/<servico>.asmx".
    std::string Url(const std::string& servico) const;
    // Service parameter lines pointing every NF-e and NFC-e service of `uf` (homologation and
    // production) at this server, for TConfiguracoes::WebServices.Params: the state's services under
    // "/ws/", the national ones ("AN": events, distribution) under "/ws/AN/", the shared "SVRS"
    // events under "/ws/SVRS/" and the contingencies under "/ws/SVC-AN/" and "/ws/SVC-RS/".
    std::vector<std::string> ParametrosServicos(const std::string& uf) const;
    // The next status consult answers `cStat` (108 or 109) with `xObs` and `tMed` seconds; then
    // back to 107. Several calls queue in order.
    void ProgramarStatus(int cStat, const std::string& xObs = {}, int tMed = 1);
    // The average time the 107 answers carry (1 unless changed).
    void DefinirTempoMedio(int tMed);
    // Receipt consults of a batch answered 105 before the 104 with the protocols (1 unless changed).
    void DefinirConsultasEmProcessamento(int n);
    // Answers synchronous batches as asynchronous ones (103 with a receipt), as some authorities do.
    void ResponderSempreAssincrono(bool sim);
    // The NFC-e security code the QR hashes of version 2 are checked with; without one they are not.
    void DefinirCSC(const std::string& idCSC, const std::string& csc);
    // Adds a taxpayer to the register consult's table.
    void AdicionarContribuinte(const std::string& uf, const std::string& cnpj, const std::string& ie,
                               const std::string& xNome);
    // Offers document `xml` (schema file name `schema`, "resEvento_v1.01.xsd") about key `chave` to
    // `interessado` (a CNPJ or CPF) through the distribution service, under the next NSU.
    void Distribuir(const std::string& interessado, const std::string& chave, const std::string& schema,
                    const std::string& xml);
    // The outage switch: while on, every request is answered HTTP 503 without a SOAP reply, as an
    // authority out of service; what the fake holds (keys, numbers, receipts, events) stays.
    void DefinirForaDoAr(bool foraDoAr);
    // Holds the reply of the next authorisation batch: the batch is authorised as usual, but its
    // answer is withheld until LiberarResposta or for `limiteMs` at most. Every other request waits
    // behind the held one (the fake answers one request at a time).
    void ReterProximaAutorizacao(int limiteMs = 60000);
    // Lets a held reply go (and cancels a hold not yet used). Also done by the destructor.
    void LiberarResposta();
    // True while a reply is being held (its batch arrived and was authorised).
    bool RespostaRetida() const;
    // How many invoices were authorised (100) so far.
    int Autorizacoes() const;
    // The authorisation protocol of access key `chave` ("" for a key it does not hold).
    std::string Protocolo(const std::string& chave) const;
    // The status of an access key here: 0 unknown, 100 authorised, 101 cancelled.
    int Situacao(const std::string& chave) const;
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
