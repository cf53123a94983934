// The fake authority's event reception, distribution, register consult and CSC administration.

#include "fiscal/nfe/testing/FakeSefazInternal.h"

#include "platform/crypto/Digest.h"
#include "platform/crypto/XmlSignature.h"
#include "platform/rtl/Zip.h"

#include <algorithm>

namespace quelvar::testing {

using namespace fake_sefaz;

namespace {

std::string Abrir(const std::string& raiz, const std::string& versao)
{
    return "<" + raiz + " xmlns=\"" + kNs + "\" versao=\"" + versao + "\">";
}

// The batch schema an event type is checked with; "" for the tax-reform events, which are only
// read as well-formed.
std::string SchemaDoEvento(const std::string& tp)
{
    static const std::map<std::string, std::string> kSchemas = {
        {"110110", "nfe_evento_cce_v1_0/envCCe_v1.00.xsd"},
        {"110111", "nfe_evento_cancel_v1_0/envEventoCancNFe_v1.00.xsd"},
        {"110130", "nfe_entrega_v1_0/envEventoEntregaNFe_v1.00.xsd"},
        {"110131", "nfe_entrega_v1_0/envEventoCancEntregaNFe_v1.00.xsd"},
        {"110140", "nfe_epec_v1_0/envEPEC_v1.00.xsd"},
        {"110150", "nfe_ator_interessado_v1_0/envEventoAtorInteressado_v1.00.xsd"},
        {"110192", "nfe_insucesso_v1_0/envEventoInsucessoNFe_v1.00.xsd"},
        {"110193", "nfe_insucesso_v1_0/envEventoCancInsucessoNFe_v1.00.xsd"},
        {"210200", "nfe_evento_mde_v1_0/envConfRecebto_v1.00.xsd"},
        {"210210", "nfe_evento_mde_v1_0/envConfRecebto_v1.00.xsd"},
        {"210220", "nfe_evento_mde_v1_0/envConfRecebto_v1.00.xsd"},
        {"210240", "nfe_evento_mde_v1_0/envConfRecebto_v1.00.xsd"},
    };
    auto it = kSchemas.find(tp);
    if (it != kSchemas.end()) return it->second;
    const bool reforma = tp == "110001" || tp.rfind("112", 0) == 0 || tp.rfind("211", 0) == 0 || tp.rfind("212", 0) == 0;
    return reforma ? std::string() : "nfe_evento_generico_v1_0/envEvento_v1.00.xsd";
}

bool Manifestacao(const std::string& tp) { return tp.rfind("2102", 0) == 0; }
bool Cancelamento(const std::string& tp) { return tp == "110111" || tp == "110112"; }

std::string Zip(const std::string& xml) { return crypto::Base64Encode(GzipCompress(xml)); }

std::string UFParaCodigo(const std::string& uf)
{
    static const char* kUF[][2] = {{"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"},
                                   {"TO", "17"}, {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"},
                                   {"PE", "26"}, {"AL", "27"}, {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"},
                                   {"RJ", "33"}, {"SP", "35"}, {"PR", "41"}, {"SC", "42"}, {"RS", "43"}, {"MS", "50"},
                                   {"MT", "51"}, {"GO", "52"}, {"DF", "53"}};
    for (const auto& p : kUF)
        if (uf == p[0]) return p[1];
    return "35";
}

} // namespace

void TFakeSefaz::TImpl::Distribuir(const std::string& interessado, const std::string& chave, const std::string& schema,
                                   const std::string& xml)
{
    const std::int64_t nsu = distribuicao.empty() ? 1 : distribuicao.back().NSU + 1;
    distribuicao.push_back({nsu, interessado, chave, schema, xml});
}

// --- events --------------------------------------------------------------------------------------

std::string TFakeSefaz::TImpl::RetEnvEvento(int c, const std::string& cOrgao, const std::string& idLote,
                                             const std::string& resto) const
{
    return Abrir("retEnvEvento", "1.00") + Tag("idLote", idLote.empty() ? "0" : idLote) + Tag("tpAmb", Tpamb()) +
           Tag("verAplic", kVerAplic) + Tag("cOrgao", cOrgao) + Tag("cStat", std::to_string(c)) +
           Tag("xMotivo", Motivo(c)) + resto + "</retEnvEvento>";
}

std::string TFakeSefaz::TImpl::Evento(const xml::TXmlNode& msg, const std::string&)
{
    const std::string idLote = Filho(msg, "idLote");
    const std::vector<xml::TXmlNode> lista = msg.Children("evento");
    const std::string cOrgao = lista.empty() ? "91" : Filho(lista[0].FindChild("infEvento"), "cOrgao");
    const std::string versao = msg.Attribute("versao").empty() ? "1.00" : msg.Attribute("versao");
    // Each event is checked inside a batch of its own, against the schema of its type.
    std::vector<std::string> sozinhos;
    for (const xml::TXmlNode& e : lista) {
        const std::string sozinho =
            Abrir("envEvento", versao) + Tag("idLote", idLote) + e.OuterXml() + "</envEvento>";
        const std::string schema = SchemaDoEvento(Filho(e.FindChild("infEvento"), "tpEvento"));
        if (!schema.empty() && !Valido(schema, sozinho)) return RetEnvEvento(215, cOrgao, idLote, {});
        sozinhos.push_back(sozinho);
    }
    if (lista.empty() || idLote.empty()) return RetEnvEvento(215, cOrgao, idLote, {});

    std::string resultados;
    for (size_t i = 0; i < lista.size(); ++i) {
        const xml::TXmlNode inf = lista[i].FindChild("infEvento");
        const std::string chave = Filho(inf, "chNFe"), tp = Filho(inf, "tpEvento"), seq = Filho(inf, "nSeqEvento");
        const std::string autor = Filho(inf, "CNPJ").empty() ? Filho(inf, "CPF") : Filho(inf, "CNPJ");
        auto nota = notas.find(chave);
        int c = 135;
        if (Filho(inf, "tpAmb") != Tpamb()) c = 252;
        else if (!crypto::VerifyXmlSignature(sozinhos[i], caPem, "envEvento/evento/infEvento")
                      .Valid)
            c = 297;
        else if (!ChaveValida(chave)) c = 236;
        else if (eventos.count(chave + "|" + tp + "|" + seq)) c = 573;
        else if (nota == notas.end()) c = Manifestacao(tp) || tp == "110140" ? 136 : 494;

        const bool registrado = c == 135 || c == 136;
        const std::string nProt = registrado ? Protocolo(chave.substr(0, 2)) : std::string();
        const std::string ret =
            std::string("<retEvento versao=\"") + versao + "\"><infEvento" +
            (registrado ? " Id=\"ID" + nProt + "\"" : std::string()) + ">" + Tag("tpAmb", Tpamb()) +
            Tag("verAplic", kVerAplic) + Tag("cOrgao", Filho(inf, "cOrgao")) + Tag("cStat", std::to_string(c)) +
            Tag("xMotivo", Motivo(c)) + Tag("chNFe", chave) + Tag("tpEvento", tp) +
            Tag("xEvento", Filho(inf.FindChild("detEvento"), "descEvento"), true) + Tag("nSeqEvento", seq) +
            Tag("dhRegEvento", Agora()) + Tag("nProt", nProt, true) + "</infEvento></retEvento>";
        resultados += ret;
        if (!registrado) continue;

        eventos.insert(chave + "|" + tp + "|" + seq);
        const std::string proc = Abrir("procEventoNFe", versao) + lista[i].OuterXml() + ret + "</procEventoNFe>";
        if (nota == notas.end()) continue;
        TNotaRegistrada& n = nota->second;
        n.ProcEventos.push_back(proc);
        if (Cancelamento(tp)) n.cStat = 101;
        // The other party of the invoice gets the event; a recipient who confirms or acknowledges
        // the operation gets the whole invoice.
        const std::string outro = autor == n.CnpjEmitente ? n.DocDestinatario : n.CnpjEmitente;
        if (!outro.empty()) Distribuir(outro, chave, "procEventoNFe_v1.00.xsd", proc);
        if ((tp == "210200" || tp == "210210") && autor == n.DocDestinatario)
            Distribuir(autor, chave, "procNFe_v4.00.xsd",
                       Abrir("nfeProc", "4.00") + n.NFeXml + n.ProtNFeXml + "</nfeProc>");
    }
    return RetEnvEvento(128, cOrgao, idLote, resultados);
}

// --- distribution --------------------------------------------------------------------------------

std::string TFakeSefaz::TImpl::RetDist(int c, std::int64_t ultNSU, std::int64_t maxNSU, const std::string& lote) const
{
    return Abrir("retDistDFeInt", "1.01") + Tag("tpAmb", Tpamb()) + Tag("verAplic", kVerAplic) +
           Tag("cStat", std::to_string(c)) + Tag("xMotivo", Motivo(c)) + Tag("dhResp", Agora()) +
           Tag("ultNSU", Digitos(ultNSU, 15)) + Tag("maxNSU", Digitos(maxNSU, 15)) +
           (lote.empty() ? std::string() : "<loteDistDFeInt>" + lote + "</loteDistDFeInt>") + "</retDistDFeInt>";
}

std::string TFakeSefaz::TImpl::Distribuicao(const xml::TXmlNode& msg, const std::string& xml)
{
    if (!Valido("nfe_dist_dfe_v1_0/distDFeInt_v1.01.xsd", xml)) return RetDist(215, 0, 0, {});
    if (Filho(msg, "tpAmb") != Tpamb()) return RetDist(252, 0, 0, {});
    const std::string doc = Filho(msg, "CNPJ").empty() ? Filho(msg, "CPF") : Filho(msg, "CNPJ");
    std::int64_t maxNSU = 0;
    for (const TDocDistribuido& d : distribuicao)
        if (d.Interessado == doc) maxNSU = d.NSU;
    auto docZip = [](const TDocDistribuido& d) {
        return "<docZip NSU=\"" + Digitos(d.NSU, 15) + "\" schema=\"" + d.Schema + "\">" + Zip(d.Xml) + "</docZip>";
    };
    std::string lote;
    std::int64_t ult = 0;
    if (const xml::TXmlNode cons = msg.FindChild("consNSU")) {
        const std::int64_t nsu = std::stoll("0" + Filho(cons, "NSU"));
        ult = nsu;
        for (const TDocDistribuido& d : distribuicao)
            if (d.Interessado == doc && d.NSU == nsu) lote += docZip(d);
    } else if (const xml::TXmlNode ch = msg.FindChild("consChNFe")) {
        const std::string chave = Filho(ch, "chNFe");
        auto it = notas.find(chave);
        if (it != notas.end() && (doc == it->second.CnpjEmitente || doc == it->second.DocDestinatario)) {
            const TNotaRegistrada& n = it->second;
            lote += docZip({0, doc, chave, "procNFe_v4.00.xsd",
                            Abrir("nfeProc", "4.00") + n.NFeXml + n.ProtNFeXml + "</nfeProc>"});
            for (const std::string& e : n.ProcEventos) lote += docZip({0, doc, chave, "procEventoNFe_v1.00.xsd", e});
        }
        ult = maxNSU;
    } else {
        ult = std::stoll("0" + Filho(msg.FindChild("distNSU"), "ultNSU"));
        int n = 0;
        for (const TDocDistribuido& d : distribuicao)
            if (d.Interessado == doc && d.NSU > ult && n < 50) {
                lote += docZip(d);
                ult = d.NSU;
                ++n;
            }
    }
    return RetDist(lote.empty() ? 137 : 138, ult, std::max(maxNSU, ult), lote);
}

// --- register consult ----------------------------------------------------------------------------

std::string TFakeSefaz::TImpl::ConsultaCadastro(const xml::TXmlNode& msg)
{
    const xml::TXmlNode cons = msg.FindChild("infCons");
    const std::string uf = Filho(cons, "UF"), cnpj = Filho(cons, "CNPJ"), ie = Filho(cons, "IE"),
                      cpf = Filho(cons, "CPF");
    std::string cadastros;
    int achados = 0;
    for (const TContribuinte& t : contribuintes) {
        const bool igual = (!cnpj.empty() && t.CNPJ == cnpj) || (!ie.empty() && t.IE == ie) || (!cpf.empty() && t.CNPJ == cpf);
        if (t.UF != uf || !igual) continue;
        ++achados;
        cadastros += "<infCad>" + Tag("IE", t.IE) + Tag(t.CNPJ.size() == 11 ? "CPF" : "CNPJ", t.CNPJ) + Tag("UF", t.UF) +
                     Tag("cSit", "1") + Tag("indCredNFe", "1") + Tag("indCredCTe", "4") + Tag("xNome", t.xNome) +
                     "</infCad>";
    }
    const int c = achados == 0 ? 259 : achados == 1 ? 111 : 112;
    return Abrir("retConsCad", "2.00") + "<infCons>" + Tag("verAplic", kVerAplic) + Tag("cStat", std::to_string(c)) +
           Tag("xMotivo", Motivo(c)) + Tag("UF", uf) + Tag("IE", ie, true) + Tag("CNPJ", cnpj, true) +
           Tag("CPF", cpf, true) + Tag("dhCons", Agora()) + Tag("cUF", UFParaCodigo(uf)) + cadastros +
           "</infCons></retConsCad>";
}

// --- CSC administration --------------------------------------------------------------------------

std::string TFakeSefaz::TImpl::AdministrarCSC(const xml::TXmlNode& msg)
{
    // cstat.csv holds no texts for these answers: the fake says plainly what it did.
    const std::string indOp = Filho(msg, "indOp"), raiz = Filho(msg, "raizCNPJ");
    auto& lista = cscs[raiz];
    int c = 0;
    std::string motivo;
    if (indOp == "1") {
        c = 150;
        motivo = "Consulta de CSC realizada";
    } else if (indOp == "2") {
        lista.emplace_back(Digitos(static_cast<std::int64_t>(lista.size()) + 1, 6),
                           crypto::ToHex(crypto::RandomBytes(16)));
        c = 151;
        motivo = "Novo CSC gerado";
    } else if (indOp == "3") {
        const std::string id = Filho(msg.FindChild("dadosCsc"), "idCsc");
        const auto antes = lista.size();
        lista.erase(std::remove_if(lista.begin(), lista.end(), [&](const auto& p) { return p.first == id; }),
                    lista.end());
        c = lista.size() < antes ? 152 : 463;
        motivo = c == 152 ? "CSC revogado" : Motivo(463);
    } else {
        c = 215;
        motivo = Motivo(215);
    }
    std::string dados;
    if (c == 150 || c == 151)
        for (const auto& [id, codigo] : lista)
            dados += "<dadosCsc>" + Tag("idCsc", id) + Tag("codigoCsc", codigo) + "</dadosCsc>";
    return Abrir("retAdmCscNFCe", "1.00") + Tag("tpAmb", Tpamb()) + Tag("indOp", indOp) +
           Tag("cStat", std::to_string(c)) + Tag("xMotivo", motivo) + dados + "</retAdmCscNFCe>";
}

} // namespace quelvar::testing
