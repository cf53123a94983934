#include "fiscal/nfe/testing/FakeSefaz.h"
#include "fiscal/nfe/testing/FakeSefazInternal.h"

#include "platform/crypto/Digest.h"
#include "platform/rtl/Zip.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace quelvar::testing {

using namespace fake_sefaz;

namespace fake_sefaz {

std::string Agora()
{
    std::time_t t = std::time(nullptr) - 3 * 3600;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S-03:00", &tm);
    return buf;
}

std::string Escapar(const std::string& texto)
{
    std::string r;
    for (char c : texto) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        case '\'': r += "&apos;"; break;
        default: r += c;
        }
    }
    return r;
}

std::string Tag(const std::string& nome, const std::string& valor, bool opcional)
{
    if (opcional && valor.empty()) return {};
    return "<" + nome + ">" + Escapar(valor) + "</" + nome + ">";
}

std::string Filho(const xml::TXmlNode& no, const std::string& nome)
{
    if (!no) return {};
    const xml::TXmlNode c = no.FindChild(nome);
    return c ? c.Text() : std::string();
}

bool ChaveValida(const std::string& chave)
{
    if (chave.size() != 44 || chave.find_first_not_of("0123456789") != std::string::npos) return false;
    int soma = 0, peso = 2;
    for (int i = 42; i >= 0; --i) {
        soma += (chave[static_cast<size_t>(i)] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    const int dv = resto < 2 ? 0 : 11 - resto;
    return chave[43] - '0' == dv;
}

std::string Digitos(std::int64_t n, int largura)
{
    std::string s = std::to_string(n);
    return s.size() >= static_cast<size_t>(largura) ? s : std::string(static_cast<size_t>(largura) - s.size(), '0') + s;
}

} // namespace fake_sefaz

namespace {

// One line of cstat.csv: the code, then the text, which may be quoted with doubled quotes inside.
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
        std::string texto = linha.substr(p + 1);
        if (texto.size() >= 2 && texto.front() == '"' && texto.back() == '"') {
            std::string s;
            for (size_t i = 1; i + 1 < texto.size(); ++i) {
                s += texto[i];
                if (texto[i] == '"' && texto[i + 1] == '"') ++i;
            }
            texto = s;
        }
        try {
            t[std::stoi(linha.substr(0, p))] = texto;
        } catch (const std::exception&) {
        }
    }
    return t;
}

// The SOAP 1.2 reply of web service `servico` carrying `corpo`.
std::string Envelope(const std::string& servico, const std::string& corpo)
{
    // The CSC service answers in an element of its own, as its authority does.
    const std::string resultado = servico == "CscNFCe" ? "admCscNFCeResult" : "nfeResultMsg";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><" + resultado + " xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/" + servico + "\">" + corpo +
           "</" + resultado + "></soap:Body></soap:Envelope>";
}

// The message element of the SOAP body (the child of nfeDadosMsg or nfeDadosMsgZip), or the
// message element itself when the body holds it directly; `zip` tells whether it came compressed.
xml::TXmlNode Dados(const xml::TXmlDocument& doc, bool& zip)
{
    zip = false;
    xml::TXmlNode raiz = doc.Root();
    if (!raiz || raiz.Name() != "Envelope") return {};
    for (const xml::TXmlNode& c : raiz.Children("Body"))
        for (const xml::TXmlNode& m : c.Children()) {
            if (m.Name() == "nfeDadosMsgZip") {
                zip = true;
                return m;
            }
            // Some states (MT's register consult) take the message wrapped once more in nfeDadosMsg.
            for (const xml::TXmlNode& d : m.Children())
                return d.Name() == "nfeDadosMsg" && !d.Children().empty() ? d.Children().front() : d;
        }
    return {};
}

// The web service a path names, for the 243 answer to a text that could not be read.
std::string ServicoDoCaminho(const std::string& caminho)
{
    for (const char* s : {"NFeRetAutorizacao4", "NFeAutorizacao4", "NFeConsultaProtocolo4", "NFeRecepcaoEvento4",
                          "NFeInutilizacao4", "CadConsultaCadastro4", "CscNFCe", "NFeDistribuicaoDFe"})
        if (caminho.find(s) != std::string::npos) return s;
    return "NFeStatusServico4";
}

} // namespace

const xml::TXmlSchema& TFakeSefaz::TImpl::Schema(const std::string& arquivo)
{
    auto& s = schemas[arquivo];
    if (!s) s = std::make_unique<xml::TXmlSchema>(pastaSchemas + arquivo);
    return *s;
}

bool TFakeSefaz::TImpl::Valido(const std::string& arquivo, const std::string& xml)
{
    try {
        return Schema(arquivo).Validate(xml).empty();
    } catch (const xml::EXmlError&) {
        return false;
    }
}

std::string TFakeSefaz::TImpl::Motivo(int c) const
{
    auto it = cstat.find(c);
    return it == cstat.end() ? std::string() : it->second;
}

std::string TFakeSefaz::TImpl::Protocolo(const std::string& cUF)
{
    return "1" + Digitos(std::stoi(cUF.empty() ? "35" : cUF), 2) + Agora().substr(2, 2) + Digitos(++sequencia, 10);
}

std::string TFakeSefaz::TImpl::Recibo(const std::string& cUF)
{
    return Digitos(std::stoi(cUF.empty() ? "35" : cUF), 2) + "1" + Digitos(++sequencia, 12);
}

TScriptedReply TFakeSefaz::TImpl::Responder(const THttpExchange& x)
{
    TScriptedReply r;
    r.ContentType = "application/soap+xml; charset=utf-8";
    std::unique_lock lock(mutex);
    if (foraDoAr) {
        r.Status = 503;
        r.ContentType = "text/plain; charset=utf-8";
        r.Body = "Service Unavailable";
        return r;
    }
    const std::string servico = ServicoDoCaminho(x.Path);
    xml::TXmlDocument doc, docZip;
    xml::TXmlNode msg;
    std::string texto;
    try {
        doc = xml::TXmlDocument::Parse(x.Body);
        bool zip = false;
        msg = Dados(doc, zip);
        if (zip) {
            texto = InflateLimited(crypto::Base64Decode(msg.Text()), 1024u * 1024u);
            docZip = xml::TXmlDocument::Parse(texto);
            msg = docZip.Root();
        } else if (msg) {
            texto = msg.OuterXml();
        }
    } catch (const std::exception&) {
        // Not XML, a DOCTYPE, or a compressed message that does not unpack.
        const std::string uf = "35";
        std::string corpo;
        if (servico == "NFeAutorizacao4") corpo = RetEnviNFe(243, uf, {});
        else if (servico == "NFeConsultaProtocolo4") corpo = RetConsSit(243, uf, {}, {});
        else if (servico == "NFeRecepcaoEvento4") corpo = RetEnvEvento(243, uf, "0", {});
        else if (servico == "NFeDistribuicaoDFe") corpo = RetDist(243, 0, 0, {});
        else corpo = RetStatus(243, uf, {}, 0);
        r.Body = Envelope(servico, corpo);
        return r;
    }
    const std::string nome = msg ? msg.Name() : std::string();
    std::string corpo;
    if (nome == "consStatServ") corpo = Status(msg, texto);
    else if (nome == "enviNFe") corpo = Autorizacao(msg, texto);
    else if (nome == "consReciNFe") corpo = RetAutorizacao(msg, texto);
    else if (nome == "consSitNFe") corpo = ConsultaProtocolo(msg, texto);
    else if (nome == "inutNFe") corpo = Inutilizacao(msg, texto);
    else if (nome == "envEvento") corpo = Evento(msg, texto);
    else if (nome == "ConsCad") corpo = ConsultaCadastro(msg);
    else if (nome == "admCscNFCe") corpo = AdministrarCSC(msg);
    else if (nome == "distDFeInt") corpo = Distribuicao(msg, texto);
    else {
        r.Status = 500;
        r.Body = "<erro>servico desconhecido</erro>";
        return r;
    }
    r.Body = Envelope(servico, corpo);
    if (nome == "enviNFe" && reterAutorizacaoMs > 0) {
        // The batch is authorised; its reply waits for the release (or the limit).
        const auto limite = std::chrono::milliseconds(reterAutorizacaoMs);
        reterAutorizacaoMs = 0;
        retida = true;
        liberar = false;
        liberacao.wait_for(lock, limite, [this] { return liberar; });
        retida = false;
    }
    return r;
}

TScriptedReply TFakeSefaz::TImpl::ResponderRegistrando(const THttpExchange& x)
{
    TScriptedReply r = Responder(x);
    if (options.ArquivoLog.empty()) return r;
    // One block per exchange, appended and flushed at once, so that the log can be followed while
    // the authority runs.
    std::ofstream log(options.ArquivoLog, std::ios::app | std::ios::binary);
    log << "=== " << Agora() << " " << x.Method << " " << x.Path << " (" << x.ClientCertSubject << ")\n"
        << "--- recebido\n" << x.Body << "\n--- respondido " << r.Status << "\n" << r.Body << "\n" << std::flush;
    return r;
}

// --- status ------------------------------------------------------------------------------------

std::string TFakeSefaz::TImpl::RetStatus(int c, const std::string& cUF, const std::string& xObs, int med) const
{
    std::string s = std::string("<retConsStatServ xmlns=\"") + kNs + "\" versao=\"4.00\">" + Tag("tpAmb", Tpamb()) +
                    Tag("verAplic", kVerAplic) + Tag("cStat", std::to_string(c)) + Tag("xMotivo", Motivo(c)) +
                    Tag("cUF", cUF) + Tag("dhRecbto", Agora());
    if (med > 0) s += Tag("tMed", std::to_string(med));
    return s + Tag("xObs", xObs, true) + "</retConsStatServ>";
}

std::string TFakeSefaz::TImpl::Status(const xml::TXmlNode& msg, const std::string& xml)
{
    const std::string uf = Filho(msg, "cUF");
    const std::string cUF = uf.empty() ? "35" : uf;
    if (!Valido("nfe_v4_0/consStatServ_v4.00.xsd", xml)) return RetStatus(215, cUF, {}, 0);
    if (Filho(msg, "tpAmb") != Tpamb()) return RetStatus(252, cUF, {}, 0);
    int c = 107;
    std::string xObs;
    int med = tMed;
    if (!status.empty()) {
        c = status.front().cStat;
        xObs = status.front().xObs;
        med = status.front().tMed;
        status.pop_front();
    }
    return RetStatus(c, cUF, xObs, med);
}

// --- TFakeSefaz ----------------------------------------------------------------------------------

TFakeSefaz::TFakeSefaz() : TFakeSefaz(TOptions{}) {}

TFakeSefaz::TFakeSefaz(TOptions options) : m_impl(std::make_unique<TImpl>())
{
    if (options.PastaCompartilhada.empty()) options.PastaCompartilhada = QUELVAR_SHARED_DIR;
    m_impl->options = options;
    m_impl->cstat = LerCStat(options.PastaCompartilhada + "/data/sefaz/cstat.csv");
    m_impl->pastaSchemas = options.PastaCompartilhada + "/schemas/";
    m_impl->contribuintes = {{"SP", TTestPki::kCompanyCnpj, "110042490114", "EMPRESA TESTE LTDA"},
                             {"SP", "11222333000181", "110042490114", "EMITENTE DE TESTE LTDA"}};
    m_impl->caPem = options.CaPem.empty() ? TTestPki::Shared().Ca().CertPem : options.CaPem;
    TTestHttpsServer::TOptions o;
    o.RequireClientCert = true;
    o.Identity = options.Servidor;
    o.ClientCaPem = m_impl->caPem;
    o.Port = options.Porta;
    o.KeepReceived = options.GuardarRecebidos;
    m_impl->server = std::make_unique<TTestHttpsServer>(o);
    m_impl->server->SetResponder([impl = m_impl.get()](const THttpExchange& x) { return impl->ResponderRegistrando(x); });
}

TFakeSefaz::~TFakeSefaz()
{
    // A held reply goes before the server stops, so its thread can end.
    LiberarResposta();
    m_impl->server.reset();
}

void TFakeSefaz::DefinirForaDoAr(bool foraDoAr)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->foraDoAr = foraDoAr;
}

void TFakeSefaz::ReterProximaAutorizacao(int limiteMs)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->reterAutorizacaoMs = limiteMs > 0 ? limiteMs : 1;
}

void TFakeSefaz::LiberarResposta()
{
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->liberar = true;
        m_impl->reterAutorizacaoMs = 0;
    }
    m_impl->liberacao.notify_all();
}

bool TFakeSefaz::RespostaRetida() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->retida;
}

std::string TFakeSefaz::Protocolo(const std::string& chave) const
{
    std::lock_guard lock(m_impl->mutex);
    auto it = m_impl->notas.find(chave);
    return it == m_impl->notas.end() ? std::string() : it->second.NProt;
}

int TFakeSefaz::Autorizacoes() const
{
    std::lock_guard lock(m_impl->mutex);
    return m_impl->autorizacoes;
}

std::string TFakeSefaz::Url(const std::string& servico) const { return m_impl->server->Url("/ws/" + servico + ".asmx"); }

std::vector<std::string> TFakeSefaz::ParametrosServicos(const std::string& uf) const
{
    struct TServico {
        const char* chave;
        const char* caminho;
    };
    static const TServico kEstado[] = {
        {"NfeStatusServico_4.00", "NFeStatusServico4"},
        {"NfeAutorizacao_4.00", "NFeAutorizacao4"},
        {"NfeRetAutorizacao_4.00", "NFeRetAutorizacao4"},
        {"NfeConsultaProtocolo_4.00", "NFeConsultaProtocolo4"},
        {"NfeInutilizacao_4.00", "NFeInutilizacao4"},
        {"NfeConsultaCadastro_2.00", "CadConsultaCadastro4"},
        {"RecepcaoEvento_1.00", "NFeRecepcaoEvento4"},
        {"EventoEPEC_1.00", "NFeRecepcaoEvento4"},
        {"AdministrarCSCNFCe_1.00", "CscNFCe"},
    };
    std::vector<std::string> p;
    for (const char* modelo : {"NFe", "NFCe"})
        for (const char* amb : {"H", "P"}) {
            const std::string sufixo = std::string("_") + amb + "]";
            p.push_back("[" + std::string(modelo) + "_" + uf + sufixo);
            for (const TServico& s : kEstado) p.push_back(std::string(s.chave) + "=" + Url(s.caminho));
            for (const char* svc : {"SVC-AN", "SVC-RS"}) {
                p.push_back("[" + std::string(modelo) + "_" + svc + sufixo);
                for (const TServico& s : kEstado)
                    p.push_back(std::string(s.chave) + "=" + Url(std::string(svc) + "/" + s.caminho));
            }
            p.push_back("[" + std::string(modelo) + "_AN" + sufixo);
            p.push_back("RecepcaoEvento_1.00=" + Url("AN/NFeRecepcaoEvento4"));
            p.push_back("NFeDistribuicaoDFe_1.01=" + Url("AN/NFeDistribuicaoDFe"));
            p.push_back("[" + std::string(modelo) + "_SVRS" + sufixo);
            p.push_back("RecepcaoEvento_1.00=" + Url("SVRS/NFeRecepcaoEvento4"));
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

void TFakeSefaz::DefinirConsultasEmProcessamento(int n)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->consultasEmProcessamento = n;
}

void TFakeSefaz::ResponderSempreAssincrono(bool sim)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->sempreAssincrono = sim;
}

void TFakeSefaz::DefinirCSC(const std::string& idCSC, const std::string& csc)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->idCSC = idCSC;
    m_impl->csc = csc;
}

void TFakeSefaz::AdicionarContribuinte(const std::string& uf, const std::string& cnpj, const std::string& ie,
                                       const std::string& xNome)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->contribuintes.push_back({uf, cnpj, ie, xNome});
}

void TFakeSefaz::Distribuir(const std::string& interessado, const std::string& chave, const std::string& schema,
                            const std::string& xml)
{
    std::lock_guard lock(m_impl->mutex);
    m_impl->Distribuir(interessado, chave, schema, xml);
}

int TFakeSefaz::Situacao(const std::string& chave) const
{
    std::lock_guard lock(m_impl->mutex);
    auto it = m_impl->notas.find(chave);
    return it == m_impl->notas.end() ? 0 : it->second.cStat;
}

std::string TFakeSefaz::Motivo(int cStat) const { return m_impl->Motivo(cStat); }

std::vector<THttpExchange> TFakeSefaz::Recebidos() const { return m_impl->server->Received(); }

TTestHttpsServer& TFakeSefaz::Servidor() { return *m_impl->server; }

} // namespace quelvar::testing
