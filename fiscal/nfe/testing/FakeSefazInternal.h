#pragma once
// The fake authority's state and the helpers its services share. Only the fake's own sources
// include this header.

#include "fiscal/nfe/testing/FakeSefaz.h"

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlSchema.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace quelvar::testing::fake_sefaz {

inline constexpr const char* kNs = "http://www.portalfiscal.inf.br/nfe";
inline constexpr const char* kVerAplic = "FAKE-SEFAZ-1.0";

// Now in Brasília time as the schemas' TDateTimeUTC ("2026-05-31T14:06:00-03:00").
std::string Agora();
// `texto` with the five XML special characters escaped.
std::string Escapar(const std::string& texto);
// "<nome>valor</nome>" with the value escaped; nothing for an empty value when `opcional`.
std::string Tag(const std::string& nome, const std::string& valor, bool opcional = false);
// The text of child `nome` of `no` ("" when absent), in any namespace.
std::string Filho(const xml::TXmlNode& no, const std::string& nome);
// Whether the last of the 44 digits of `chave` is the modulo-11 check digit of the others.
bool ChaveValida(const std::string& chave);
// `n` as `largura` digits with zeros on the left.
std::string Digitos(std::int64_t n, int largura);

// An invoice the fake authorised (keyed by its access key).
struct TNotaRegistrada {
    std::string Chave, DigVal, NProt, DhRecbto;
    std::string NFeXml;       // the NFe element as received
    std::string ProtNFeXml;   // the protNFe element answered
    std::string CnpjEmitente, DocDestinatario, xNome, IE, dhEmi, tpNF, vNF;
    int cStat = 100;          // 101 once a cancellation is registered
    std::vector<std::string> ProcEventos;   // procEventoNFe elements, in registration order
};

// A batch received asynchronously, answered by receipt.
struct TLoteRecebido {
    int ConsultasEmProcessamento = 0;   // receipt consults still answered 105
    std::string cUF;
    std::vector<std::string> ProtNFe;
};

// A document or event offered by the distribution service.
struct TDocDistribuido {
    std::int64_t NSU = 0;
    std::string Interessado;   // CNPJ or CPF that may download it
    std::string Chave;
    std::string Schema;        // "resNFe_v1.01.xsd", "procNFe_v4.00.xsd", ...
    std::string Xml;
};

// A voided range.
struct TFaixaInutilizada {
    std::string Cnpj, Mod, Serie;
    long Inicio = 0, Fim = 0;
};

struct TContribuinte {
    std::string UF, CNPJ, IE, xNome;
};

} // namespace quelvar::testing::fake_sefaz

namespace quelvar::testing {

struct TFakeSefaz::TImpl {
    TOptions options;
    std::string caPem;          // the root of the client certificates and signatures accepted
    std::map<int, std::string> cstat;
    std::string pastaSchemas;   // the shared schemas/ folder, with a trailing "/"
    std::map<std::string, std::unique_ptr<xml::TXmlSchema>> schemas;
    std::unique_ptr<TTestHttpsServer> server;

    std::mutex mutex;   // guards everything below (the server answers on its own thread)
    struct TStatusProgramado {
        int cStat;
        std::string xObs;
        int tMed;
    };
    std::deque<TStatusProgramado> status;
    int tMed = 1;
    int consultasEmProcessamento = 1;
    bool sempreAssincrono = false;
    std::string idCSC, csc;
    std::int64_t sequencia = 0;
    int autorizacoes = 0;              // invoices authorised (100) so far

    // The outage switch and the held reply.
    bool foraDoAr = false;
    int reterAutorizacaoMs = 0;        // > 0: the next batch's reply is held for at most this long
    bool retida = false;               // a reply is being held now
    bool liberar = false;              // the held reply may go
    std::condition_variable liberacao;

    std::map<std::string, fake_sefaz::TNotaRegistrada> notas;
    std::map<std::string, std::string> numeros;   // "CNPJ|mod|serie|nNF" -> key
    std::map<std::string, fake_sefaz::TLoteRecebido> recibos;
    std::set<std::string> eventos;                 // "key|tpEvento|nSeqEvento"
    std::vector<fake_sefaz::TFaixaInutilizada> faixas;
    std::vector<fake_sefaz::TDocDistribuido> distribuicao;
    std::vector<fake_sefaz::TContribuinte> contribuintes;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> cscs;   // raiz CNPJ -> (id, code)

    // The schema file under the schemas folder ("nfe_v4_0/enviNFe_v4.00.xsd"), compiled once.
    const xml::TXmlSchema& Schema(const std::string& arquivo);
    // Whether `xml` is valid against that schema.
    bool Valido(const std::string& arquivo, const std::string& xml);
    std::string Motivo(int c) const;
    // The next number of the fake's sequence as a 15-digit protocol or receipt of state `cUF`.
    std::string Protocolo(const std::string& cUF);
    std::string Recibo(const std::string& cUF);
    std::string Tpamb() const { return std::to_string(options.Ambiente); }

    TScriptedReply Responder(const THttpExchange& x);
    // The reply to `x` as Responder gives it, with the exchange appended to the log file when the
    // options name one.
    TScriptedReply ResponderRegistrando(const THttpExchange& x);

    // Each service: the reply message (without the SOAP envelope) for request `msg`, whose text as
    // received is `xml`. Called with the mutex held.
    std::string Status(const xml::TXmlNode& msg, const std::string& xml);
    std::string Autorizacao(const xml::TXmlNode& msg, const std::string& xml);
    std::string RetAutorizacao(const xml::TXmlNode& msg, const std::string& xml);
    std::string ConsultaProtocolo(const xml::TXmlNode& msg, const std::string& xml);
    std::string Inutilizacao(const xml::TXmlNode& msg, const std::string& xml);
    std::string Evento(const xml::TXmlNode& msg, const std::string& xml);
    std::string ConsultaCadastro(const xml::TXmlNode& msg);
    std::string AdministrarCSC(const xml::TXmlNode& msg);
    std::string Distribuicao(const xml::TXmlNode& msg, const std::string& xml);

    // The answer of one NFe of a batch: its protNFe element; an authorised one is registered.
    std::string ProcessarNFe(const xml::TXmlNode& nfe, const std::string& cUF);
    std::string RetStatus(int c, const std::string& cUF, const std::string& xObs, int med) const;
    std::string RetEnviNFe(int c, const std::string& cUF, const std::string& resto) const;
    std::string RetConsSit(int c, const std::string& cUF, const std::string& chave, const std::string& resto) const;
    std::string RetEnvEvento(int c, const std::string& cOrgao, const std::string& idLote,
                             const std::string& resto) const;
    std::string RetDist(int c, std::int64_t ultNSU, std::int64_t maxNSU, const std::string& lote) const;
    void Distribuir(const std::string& interessado, const std::string& chave, const std::string& schema,
                    const std::string& xml);
};

} // namespace quelvar::testing
