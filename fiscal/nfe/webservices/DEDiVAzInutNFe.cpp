#include "fiscal/nfe/webservices/DEDiVAzInutNFe.h"

#include "fiscal/nfe/webservices/DEDiVAzWebServicesInternal.h"

#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/model/ProcNFe.h"
#include "fiscal/common/dfe/ProcDFeInternal.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

namespace {

using nfe_webservices::AmbienteTag;
using nfe_webservices::InteiroTag;
using nfe_webservices::TextoTag;

std::string Zeros(long long valor, int largura)
{
    std::string s = std::to_string(valor < 0 ? 0 : valor);
    return s.size() >= static_cast<size_t>(largura) ? s : std::string(largura - s.size(), '0') + s;
}

bool CPFDoMatoGrosso(int cUF, const std::string& digitos)
{
    return cUF == 51 && digitos.size() == 11;
}

// The Signature element of a request read from a file, as the authority's signature writes it.
std::string TextoAssinatura(const TSignature& s)
{
    const std::string c14n = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
    return "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod Algorithm=\"" +
           c14n + "\"/><SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference URI=\"" +
           dfe_proc_internal::EscaparTexto(s.URI) +
           "\"><Transforms><Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
           "<Transform Algorithm=\"" +
           c14n + "\"/></Transforms><DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>" +
           dfe_proc_internal::EscaparTexto(s.DigestValue) + "</DigestValue></Reference></SignedInfo><SignatureValue>" +
           dfe_proc_internal::EscaparTexto(s.SignatureValue) + "</SignatureValue><KeyInfo><X509Data><X509Certificate>" +
           dfe_proc_internal::EscaparTexto(s.X509Certificate) + "</X509Certificate></X509Data></KeyInfo></Signature>";
}

} // namespace

bool TRetInutNFe::LerXml()
{
    MsgErro.clear();
    if (Trim(XmlRetorno).empty())
        return false;
    try {
        const xml::TXmlDocument doc = xml::TXmlDocument::Parse(XmlRetorno);
        const xml::TXmlNode raiz = doc.Root();
        const xml::TXmlNode ret = raiz.FindChild("retInutNFe");
        const xml::TXmlNode inf = (ret ? ret : raiz).FindChild("infInut");
        versao = (ret ? ret : raiz).Attribute("versao");
        if (!inf)
            return true;
        Id = inf.Attribute("Id");
        tpAmb = AmbienteTag(inf, tpAmb);
        verAplic = TextoTag(inf, "verAplic");
        cStat = InteiroTag(inf, "cStat");
        xMotivo = TextoTag(inf, "xMotivo");
        cUF = InteiroTag(inf, "cUF");
        ano = InteiroTag(inf, "ano");
        CNPJ = ObterCNPJCPFTag(inf);
        Modelo = InteiroTag(inf, "mod");
        Serie = InteiroTag(inf, "serie");
        nNFIni = InteiroTag(inf, "nNFIni");
        nNFFin = InteiroTag(inf, "nNFFin");
        dhRecbto = ObterDataHoraTag(inf.FindChild("dhRecbto")).DataHora;
        nProt = TextoTag(inf, "nProt");
        xJust = TextoTag(inf, "xJust");
        return true;
    } catch (const std::exception& e) {
        MsgErro = e.what();
        return false;
    }
}

std::string TinutNFe::GerarXML()
{
    const std::string digitos = OnlyNumber(CNPJ);
    const bool cpf = CPFDoMatoGrosso(cUF, digitos);
    if (ano > 2000)
        ano -= 2000;
    ID = "ID" + Zeros(cUF, 2) + Zeros(ano % 100, 2) + (cpf ? "000" : "") + digitos + Zeros(modelo, 2) +
         Zeros(serie, 3) + Zeros(nNFIni, 9) + Zeros(nNFFin, 9);
    std::string s = "<inutNFe xmlns=\"" + std::string(kNFeNamespace) + "\" versao=\"" + Versao + "\"><infInut Id=\"" +
                    ID + "\"><tpAmb>" + TpAmbToStr(tpAmb) + "</tpAmb><xServ>INUTILIZAR</xServ><cUF>" +
                    std::to_string(cUF) + "</cUF><ano>" + std::to_string(ano) + "</ano>" +
                    (cpf ? "<CPF>" + digitos + "</CPF>" : "<CNPJ>" + digitos + "</CNPJ>") + "<mod>" +
                    std::to_string(modelo) + "</mod><serie>" + std::to_string(serie) + "</serie><nNFIni>" +
                    std::to_string(nNFIni) + "</nNFIni><nNFFin>" + std::to_string(nNFFin) + "</nNFFin><xJust>" +
                    dfe_proc_internal::EscaparTexto(xJust) + "</xJust></infInut>";
    if (!signature.URI.empty())
        s += TextoAssinatura(signature);
    return s + "</inutNFe>";
}

std::string TinutNFe::ObterNomeArquivo() const { return OnlyNumber(ID) + "-ped-inu.xml"; }

bool TinutNFe::LerXMLFromString(const std::string& texto)
{
    XML = texto;
    try {
        const xml::TXmlDocument doc = xml::TXmlDocument::Parse(texto);
        xml::TXmlNode inut = doc.Root();
        if (LowerCase(inut.Name()) == "procinutnfe") {
            Versao = inut.Attribute("versao");
            inut = inut.FindChild("inutNFe");
        }
        if (inut) {
            LerInfInut(inut.FindChild("infInut"));
            LerSignature(inut.FindChild("Signature"), signature);
        }
    } catch (const std::exception&) {
        return false;
    }
    TRetInutNFe ret;
    ret.XmlRetorno = texto;
    if (ret.LerXml() && ret.cStat > 0) {
        if (ID.empty()) {
            ID = ret.Id;
            tpAmb = ret.tpAmb;
        }
        if (ret.xJust.empty())
            ret.xJust = xJust;
        RetInutNFe = ret;
        RetInutNFe.XmlRetorno.clear();
    }
    return true;
}

bool TinutNFe::LerXML(const std::string& arquivo)
{
    try {
        return LerXMLFromString(ReadTextFile(arquivo));
    } catch (const std::exception&) {
        return false;
    }
}

void TinutNFe::LerInfInut(const xml::TXmlNode& inf)
{
    if (!inf)
        return;
    ID = inf.Attribute("Id");
    tpAmb = AmbienteTag(inf, tpAmb);
    cUF = InteiroTag(inf, "cUF");
    ano = InteiroTag(inf, "ano");
    CNPJ = ObterCNPJCPFTag(inf);
    modelo = InteiroTag(inf, "mod");
    serie = InteiroTag(inf, "serie");
    nNFIni = InteiroTag(inf, "nNFIni");
    nNFFin = InteiroTag(inf, "nNFFin");
    xJust = TextoTag(inf, "xJust");
}
