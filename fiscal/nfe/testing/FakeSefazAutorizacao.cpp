// The fake authority's invoice services: batch authorisation, receipt consult, protocol consult
// and number voiding.

#include "fiscal/nfe/testing/FakeSefazInternal.h"

#include "platform/crypto/Digest.h"
#include "platform/crypto/XmlSignature.h"

namespace quelvar::testing {

using namespace fake_sefaz;

namespace {

std::string Abrir(const std::string& raiz, const std::string& versao)
{
    return "<" + raiz + " xmlns=\"" + kNs + "\" versao=\"" + versao + "\">";
}

// "CNPJ|mod|serie|nNF" with the numbers without leading zeros.
std::string Numero(const std::string& doc, const std::string& mod, const std::string& serie, long nNF)
{
    return doc + "|" + mod + "|" + std::to_string(std::stol("0" + serie)) + "|" + std::to_string(nNF);
}

bool AssinaturaValida(const std::string& xml, const std::string& caPem, const std::string& caminho)
{
    try {
        return crypto::VerifyXmlSignature(xml, caPem, caminho).Valid;
    } catch (const std::exception&) {
        return false;
    }
}

// Whether the version-2 QR code of an NFC-e carries the hash of its text with `csc`; other versions
// are not checked.
bool HashQRCodeConfere(const xml::TXmlNode& nfe, const std::string& csc)
{
    const std::string qr = Filho(nfe.FindChild("infNFeSupl"), "qrCode");
    const auto p = qr.find("p=");
    if (p == std::string::npos) return true;
    const std::string valor = qr.substr(p + 2);
    const auto barra = valor.rfind('|');
    const auto primeira = valor.find('|');
    if (barra == std::string::npos || primeira == std::string::npos || valor.compare(primeira + 1, 2, "2|") != 0)
        return true;
    std::string hash = crypto::ToHex(crypto::SHA1(valor.substr(0, barra) + csc));
    for (char& c : hash) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string dado = valor.substr(barra + 1);
    for (char& c : dado) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return dado == hash;
}

} // namespace

std::string TFakeSefaz::TImpl::RetEnviNFe(int c, const std::string& cUF, const std::string& resto) const
{
    return Abrir("retEnviNFe", "4.00") + Tag("tpAmb", Tpamb()) + Tag("verAplic", kVerAplic) +
           Tag("cStat", std::to_string(c)) + Tag("xMotivo", Motivo(c)) + Tag("cUF", cUF) + Tag("dhRecbto", Agora()) +
           resto + "</retEnviNFe>";
}

std::string TFakeSefaz::TImpl::ProcessarNFe(const xml::TXmlNode& nfe, const std::string& cUFLote)
{
    const xml::TXmlNode inf = nfe.FindChild("infNFe");
    const xml::TXmlNode ide = inf.FindChild("ide");
    const xml::TXmlNode emit = inf.FindChild("emit");
    const std::string chave = inf.Attribute("Id").substr(3);
    // An NFe that takes its namespace from the batch element is read with it, as the authority
    // does: its signature covers infNFe in that namespace.
    std::string texto = nfe.OuterXml();
    if (texto.rfind("<NFe>", 0) == 0) texto.replace(0, 5, std::string("<NFe xmlns=\"") + kNs + "\">");
    const xml::TXmlNode sig = nfe.FindChild("Signature");
    const std::string digVal = sig ? Filho(sig.FindPath("SignedInfo/Reference"), "DigestValue") : std::string();
    std::string doc = Filho(emit, "CNPJ");
    if (doc.empty()) doc = Filho(emit, "CPF");
    const std::string numero = Numero(doc, Filho(ide, "mod"), Filho(ide, "serie"), std::stol("0" + Filho(ide, "nNF")));

    int c = 100;
    if (Filho(ide, "tpAmb") != Tpamb()) c = 252;
    else if (!ChaveValida(chave)) c = 236;
    else if (!AssinaturaValida(texto, caPem, "NFe/infNFe")) c = 297;
    else if (Filho(ide, "mod") == "65" && !csc.empty() && !HashQRCodeConfere(nfe, csc)) c = 464;
    else if (notas.count(chave)) c = 204;
    else if (numeros.count(numero)) c = 539;

    const std::string dhRecbto = Agora();
    const std::string nProt = c == 100 ? Protocolo(cUFLote) : std::string();
    // A key difference names the key held for that number, as the authority does.
    std::string motivo = Motivo(c);
    if (c == 539) {
        const std::string marca(44, '9');
        const auto p = motivo.find(marca);
        if (p != std::string::npos) motivo.replace(p, marca.size(), numeros[numero]);
    }
    const std::string prot = "<protNFe versao=\"4.00\"><infProt>" + Tag("tpAmb", Tpamb()) + Tag("verAplic", kVerAplic) +
                             Tag("chNFe", chave) + Tag("dhRecbto", dhRecbto) + Tag("nProt", nProt, true) +
                             Tag("digVal", digVal, true) + Tag("cStat", std::to_string(c)) + Tag("xMotivo", motivo) +
                             "</infProt></protNFe>";
    if (c != 100) return prot;
    ++autorizacoes;

    TNotaRegistrada n;
    n.Chave = chave;
    n.DigVal = digVal;
    n.NProt = nProt;
    n.DhRecbto = dhRecbto;
    n.NFeXml = texto;
    n.ProtNFeXml = prot;
    n.CnpjEmitente = doc;
    const xml::TXmlNode dest = inf.FindChild("dest");
    n.DocDestinatario = Filho(dest, "CNPJ").empty() ? Filho(dest, "CPF") : Filho(dest, "CNPJ");
    n.xNome = Filho(emit, "xNome");
    n.IE = Filho(emit, "IE");
    n.dhEmi = Filho(ide, "dhEmi");
    n.tpNF = Filho(ide, "tpNF");
    n.vNF = Filho(inf.FindPath("total/ICMSTot"), "vNF");
    numeros[numero] = chave;
    if (!n.DocDestinatario.empty()) {
        const std::string tag = n.CnpjEmitente.size() == 14 ? "CNPJ" : "CPF";
        Distribuir(n.DocDestinatario, chave, "resNFe_v1.01.xsd",
                   Abrir("resNFe", "1.01") + Tag("chNFe", chave) + Tag(tag, n.CnpjEmitente) + Tag("xNome", n.xNome) +
                       Tag("IE", n.IE) + Tag("dhEmi", n.dhEmi) + Tag("tpNF", n.tpNF) + Tag("vNF", n.vNF) +
                       Tag("digVal", digVal, true) + Tag("dhRecbto", dhRecbto) + Tag("nProt", nProt) +
                       Tag("cSitNFe", "1") + "</resNFe>");
    }
    notas.emplace(chave, std::move(n));
    return prot;
}

std::string TFakeSefaz::TImpl::Autorizacao(const xml::TXmlNode& msg, const std::string& xml)
{
    const std::vector<xml::TXmlNode> lista = msg.Children("NFe");
    const std::string uf = lista.empty() ? std::string() : Filho(lista[0].FindPath("infNFe/ide"), "cUF");
    const std::string cUF = uf.empty() ? "35" : uf;
    if (!Valido("nfe_v4_0/enviNFe_v4.00.xsd", xml)) return RetEnviNFe(225, cUF, {});
    const bool sincrono = Filho(msg, "indSinc") == "1" && !sempreAssincrono && lista.size() == 1;
    std::vector<std::string> prots;
    for (const xml::TXmlNode& nfe : lista) prots.push_back(ProcessarNFe(nfe, cUF));
    if (sincrono) return RetEnviNFe(104, cUF, prots.front());
    const std::string nRec = Recibo(cUF);
    recibos[nRec] = TLoteRecebido{consultasEmProcessamento, cUF, prots};
    return RetEnviNFe(103, cUF, "<infRec>" + Tag("nRec", nRec) + Tag("tMed", std::to_string(tMed)) + "</infRec>");
}

std::string TFakeSefaz::TImpl::RetAutorizacao(const xml::TXmlNode& msg, const std::string& xml)
{
    const std::string nRec = Filho(msg, "nRec");
    auto ret = [&](int c, const std::string& cUF, const std::string& resto) {
        return Abrir("retConsReciNFe", "4.00") + Tag("tpAmb", Tpamb()) + Tag("verAplic", kVerAplic) +
               Tag("nRec", nRec.size() == 15 ? nRec : std::string(15, '0')) + Tag("cStat", std::to_string(c)) +
               Tag("xMotivo", Motivo(c)) + Tag("cUF", cUF) + Tag("dhRecbto", Agora()) + resto + "</retConsReciNFe>";
    };
    if (!Valido("nfe_v4_0/consReciNFe_v4.00.xsd", xml)) return ret(215, "35", {});
    if (Filho(msg, "tpAmb") != Tpamb()) return ret(252, "35", {});
    auto it = recibos.find(nRec);
    if (it == recibos.end()) return ret(106, "35", {});
    TLoteRecebido& lote = it->second;
    if (lote.ConsultasEmProcessamento > 0) {
        --lote.ConsultasEmProcessamento;
        return ret(105, lote.cUF, {});
    }
    std::string prots;
    for (const std::string& p : lote.ProtNFe) prots += p;
    return ret(104, lote.cUF, prots);
}

std::string TFakeSefaz::TImpl::RetConsSit(int c, const std::string& cUF, const std::string& chave,
                                           const std::string& resto) const
{
    return Abrir("retConsSitNFe", "4.00") + Tag("tpAmb", Tpamb()) + Tag("verAplic", kVerAplic) +
           Tag("cStat", std::to_string(c)) + Tag("xMotivo", Motivo(c)) + Tag("cUF", cUF) + Tag("dhRecbto", Agora()) +
           Tag("chNFe", chave, true) + resto + "</retConsSitNFe>";
}

std::string TFakeSefaz::TImpl::ConsultaProtocolo(const xml::TXmlNode& msg, const std::string& xml)
{
    const std::string chave = Filho(msg, "chNFe");
    const std::string cUF = chave.size() >= 2 ? chave.substr(0, 2) : "35";
    if (!Valido("nfe_v4_0/consSitNFe_v4.00.xsd", xml)) return RetConsSit(215, "35", {}, {});
    if (Filho(msg, "tpAmb") != Tpamb()) return RetConsSit(252, cUF, chave, {});
    if (!ChaveValida(chave)) return RetConsSit(236, cUF, chave, {});
    auto it = notas.find(chave);
    if (it == notas.end()) return RetConsSit(217, cUF, chave, {});
    const TNotaRegistrada& n = it->second;
    std::string resto = n.ProtNFeXml;
    for (const std::string& e : n.ProcEventos) resto += e;
    return RetConsSit(n.cStat, cUF, chave, resto);
}

std::string TFakeSefaz::TImpl::Inutilizacao(const xml::TXmlNode& msg, const std::string& xml)
{
    const xml::TXmlNode inf = msg.FindChild("infInut");
    const std::string cUF = Filho(inf, "cUF").empty() ? "35" : Filho(inf, "cUF");
    const std::string cnpj = Filho(inf, "CNPJ"), mod = Filho(inf, "mod"), serie = Filho(inf, "serie");
    const long inicio = std::stol("0" + Filho(inf, "nNFIni")), fim = std::stol("0" + Filho(inf, "nNFFin"));
    int c = 102;
    if (!Valido("nfe_v4_0/inutNFe_v4.00.xsd", xml)) c = 215;
    else if (Filho(inf, "tpAmb") != Tpamb()) c = 252;
    else if (!AssinaturaValida(xml, caPem, "inutNFe/infInut")) c = 297;
    else {
        for (const TFaixaInutilizada& f : faixas)
            if (f.Cnpj == cnpj && f.Mod == mod && std::stol("0" + f.Serie) == std::stol("0" + serie) &&
                f.Inicio == inicio && f.Fim == fim)
                c = 563;
        for (long n = inicio; c == 102 && n <= fim && n - inicio < 100000; ++n)
            if (numeros.count(Numero(cnpj, mod, serie, n))) c = 241;
    }
    std::string nProt;
    if (c == 102) {
        nProt = Protocolo(cUF);
        faixas.push_back({cnpj, mod, serie, inicio, fim});
    }
    std::string dados;
    if (c != 215)
        dados = Tag("ano", Filho(inf, "ano"), true) + Tag("CNPJ", cnpj, true) + Tag("mod", mod, true) +
                Tag("serie", serie, true) + Tag("nNFIni", Filho(inf, "nNFIni"), true) +
                Tag("nNFFin", Filho(inf, "nNFFin"), true);
    return Abrir("retInutNFe", "4.00") + "<infInut>" + Tag("tpAmb", Tpamb()) + Tag("verAplic", kVerAplic) +
           Tag("cStat", std::to_string(c)) + Tag("xMotivo", Motivo(c)) + Tag("cUF", cUF) + dados +
           Tag("dhRecbto", Agora()) + Tag("nProt", nProt, true) + "</infInut></retInutNFe>";
}

} // namespace quelvar::testing
