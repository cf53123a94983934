#include "fiscal/nfe/testing/FakeSefaz.h"

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlSchema.h"

#include <ctime>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

namespace quelvar::testing {

namespace {

const char* kNs = "http://www.portalfiscal.inf.br/nfe";

std::map<int, std::string> LerCStat(const std::string& arquivo)
{
    std::ifstream in(arquivo);
    if (!in)
        throw std::runtime_error("fake authority: cannot read " + arquivo);
    std::map<int, std::string> t;
    std::string linha;
    std::getline(in, linha);  // header
    while (std::getline(in, linha)) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        const auto p = linha.find(';');
        if (p == std::string::npos) continue;
        try {
            t[std::stoi(linha.substr(0, p))] = linha.substr(p + 1);
        } catch (const std::exception&) {
        }
    }
    return t;
}

// Now in Brasília time as the schemas' TDateTimeUTC.
std::string Agora()
{
    std::time_t t = std::time(nullptr) - 3 * 3600;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S-03:00", &tm);
    return buf;
}

std::string Envelope(const std::string& servico, const std::string& corpo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" + servico + "\">" + corpo +
           "</nfeResultMsg></soap:Body></soap:Envelope>";
}

// The first element child of the SOAP body's message element.
xml::TXmlNode Mensagem(const xml::TXmlDocument& doc)
{
    xml::TXmlNode raiz = doc.Root();
    if (!raiz || raiz.Name() != "Envelope") return {};
    for (const xml::TXmlNode& c : raiz.Children())
        if (c.Name() == "Body")
            for (const xml::TXmlNode& m : c.Children())
                for (const xml::TXmlNode& d : m.Children())
                    return d;
    return {};
}

struct TStatusProgramado {
    int cStat;
    std::string xObs;
    int tMed;
};

} // namespace

struct TFakeSefaz::TImpl {
    TOptions options;
    std::map<int, std::string> cstat;
    std::string pastaSchemas;
    std::map<std::string, std::unique_ptr<xml::TXmlSchema>> schemas;
    std::unique_ptr<TTestHttpsServer> server;
    std::mutex mutex;
    std::deque<TStatusProgramado> status;
    int tMed = 1;

    const xml::TXmlSchema& Schema(const std::string& arquivo)
    {
        auto& s = schemas[arquivo];
        if (!s) s = std::make_unique<xml::TXmlSchema>(pastaSchemas + arquivo);
        return *s;
    }

    std::string Motivo(int c) const
    {
        auto it = cstat.find(c);
        return it == cstat.end() ? std::string() : it->second;
    }

    std::string RetStatus(int c, const std::string& cUF, const std::string& xObs, int med) const
    {
        std::string s = std::string("<retConsStatServ xmlns=\"") + kNs + "\" versao=\"4.00\"><tpAmb>" +
                        std::to_string(options.Ambiente) + "</tpAmb><verAplic>FAKE-SEFAZ-1.0</verAplic><cStat>" +
                        std::to_string(c) + "</cStat><xMotivo>" + Motivo(c) + "</xMotivo><cUF>" + cUF +
                        "</cUF><dhRecbto>" + Agora() + "</dhRecbto>";
        if (med > 0) s += "<tMed>" + std::to_string(med) + "</tMed>";
        if (!xObs.empty()) s += "<xObs>" + xObs + "</xObs>";
        return s + "</retConsStatServ>";
    }

    TScriptedReply Responder(const THttpExchange& x)
    {
        TScriptedReply r;
        r.ContentType = "application/soap+xml; charset=utf-8";
        xml::TXmlDocument doc;
        try {
            doc = xml::TXmlDocument::Parse(x.Body);
        } catch (const xml::EXmlError&) {
            r.Body = Envelope("NFeStatusServico4", RetStatus(243, "35", {}, 0));
            return r;
        }
        const xml::TXmlNode msg = Mensagem(doc);
        if (msg && msg.Name() == "consStatServ") return Status(msg, r);
        r.Status = 500;
        r.Body = "<erro>servico desconhecido</erro>";
        return r;
    }

    TScriptedReply Status(const xml::TXmlNode& msg, TScriptedReply& r)
    {
        const std::string xml = msg.OuterXml();
        const xml::TXmlNode uf = msg.FindChild("cUF", kNs);
        const std::string cUF = uf ? uf.Text() : "35";
        int c = 107;
        std::string xObs;
        int med = tMed;
        if (!Schema("consStatServ_v4.00.xsd").Validate(xml).empty()) {
            c = 215;
        } else if (msg.FindChild("tpAmb", kNs).Text() != std::to_string(options.Ambiente)) {
            c = 252;
        } else {
            std::lock_guard lock(mutex);
            if (!status.empty()) {
                c = status.front().cStat;
                xObs = status.front().xObs;
                med = status.front().tMed;
                status.pop_front();
            }
        }
        r.Body = Envelope("NFeStatusServico4", RetStatus(c, cUF, xObs, med));
        return r;
    }
};

TFakeSefaz::TFakeSefaz() : TFakeSefaz(TOptions{}) {}

TFakeSefaz::TFakeSefaz(TOptions options) : m_impl(std::make_unique<TImpl>())
{
    if (options.PastaCompartilhada.empty()) options.PastaCompartilhada = QUELVAR_SHARED_DIR;
    m_impl->options = options;
    m_impl->cstat = LerCStat(options.PastaCompartilhada + "/data/sefaz/cstat.csv");
    m_impl->pastaSchemas = options.PastaCompartilhada + "/schemas/nfe_v4_0/";
    TTestHttpsServer::TOptions o;
    o.RequireClientCert = true;
    m_impl->server = std::make_unique<TTestHttpsServer>(o);
    m_impl->server->SetResponder([impl = m_impl.get()](const THttpExchange& x) { return impl->Responder(x); });
}

TFakeSefaz::~TFakeSefaz() = default;

std::string TFakeSefaz::Url(const std::string& servico) const { return m_impl->server->Url("/ws/" + servico + ".asmx"); }

std::vector<std::string> TFakeSefaz::ParametrosServicos(const std::string& uf) const
{
    std::vector<std::string> p;
    for (const char* modelo : {"NFe", "NFCe"})
        for (const char* amb : {"H", "P"}) {
            p.push_back(std::string("[") + modelo + "_" + uf + "_" + amb + "]");
            p.push_back("NfeStatusServico_4.00=" + Url("NFeStatusServico4"));
        }
    return p;
}

void TFakeSefaz::ProgramarStatus(int cStat, const std::string& xObs, int tMed)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->status.push_back({cStat, xObs, tMed});
}

void TFakeSefaz::DefinirTempoMedio(int tMed)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->tMed = tMed;
}

std::string TFakeSefaz::Motivo(int cStat) const { return m_impl->Motivo(cStat); }

std::vector<THttpExchange> TFakeSefaz::Recebidos() const { return m_impl->server->Received(); }

TTestHttpsServer& TFakeSefaz::Servidor() { return *m_impl->server; }

} // namespace quelvar::testing
