#include "fiscal/common/dfe/dfeConsCad.h"

#include "fiscal/common/dfe/REVuXmlBase.h"

#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

namespace {

// `s` with XML's reserved characters written as entities, so a value cannot add elements.
std::string Escapar(std::string_view s)
{
    std::string r;
    r.reserve(s.size());
    for (const char c : s) {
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

std::string Texto(const xml::TXmlNode& no, std::string_view nome)
{
    return ObterConteudoTag(no.FindChild(nome), TREVuTipoCampo::tcStr).AsString();
}

// Numbers and dates with nothing guessed: a value not of its kind throws naming the element.
int Inteiro(const xml::TXmlNode& no, std::string_view nome)
{
    return ObterValorElemento(no, nome, TREVuTipoCampo::tcInt).AsInteger();
}

TDateTime Data(const xml::TXmlNode& no, std::string_view nome, TREVuTipoCampo tipo = TREVuTipoCampo::tcDat)
{
    return ObterValorElemento(no, nome, tipo).AsDateTime();
}

// A non-empty number shorter than `largura` is left-filled with zeros.
std::string Preencher(std::string s, int largura)
{
    if (!s.empty() && static_cast<int>(s.size()) < largura)
        s = PadLeft(s, largura, '0');
    return s;
}

} // namespace

std::string TConsCad::GerarXML() const
{
    std::string s = "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + Escapar(Versao) + "\">";
    s += "<infCons><xServ>CONS-CAD</xServ><UF>" + Escapar(UF) + "</UF>";
    if (!IE.empty())
        s += "<IE>" + Escapar(IE) + "</IE>";
    else if (!CNPJ.empty())
        s += "<CNPJ>" + Escapar(CNPJ) + "</CNPJ>";
    else
        s += "<CPF>" + Escapar(CPF) + "</CPF>";
    s += "</infCons></ConsCad>";
    return s;
}

bool TRetConsCad::LerXML()
{
    MsgErro.clear();
    if (XmlRetorno.empty())
        return false;
    try {
        const xml::TXmlDocument doc = xml::TXmlDocument::Parse(XmlRetorno);
        const xml::TXmlNode raiz = doc.Root();
        if (!raiz)
            return true;
        versao = raiz.Attribute("versao");
        const xml::TXmlNode cons = raiz.FindChild("infCons");
        if (!cons)
            return true;
        CNPJ = Preencher(Texto(cons, "CNPJ"), 14);
        CPF = Preencher(Texto(cons, "CPF"), 11);
        verAplic = Texto(cons, "verAplic");
        cStat = Inteiro(cons, "cStat");
        xMotivo = Texto(cons, "xMotivo");
        UF = Texto(cons, "UF");
        IE = Texto(cons, "IE");
        dhCons = Data(cons, "dhCons", TREVuTipoCampo::tcDatHor);
        cUF = Inteiro(cons, "cUF");

        InfCad.Clear();
        for (const xml::TXmlNode& cad : cons.Children("infCad")) {
            TInfCadCollectionItem& item = InfCad.New();
            item.CNPJ = Preencher(Texto(cad, "CNPJ"), 14);
            item.CPF = Preencher(Texto(cad, "CPF"), 11);
            item.IE = Texto(cad, "IE");
            item.UF = Texto(cad, "UF");
            item.cSit = Inteiro(cad, "cSit");
            item.indCredNFe = Inteiro(cad, "indCredNFe");
            item.indCredCTe = Inteiro(cad, "indCredCTe");
            item.xNome = Texto(cad, "xNome");
            item.xFant = Texto(cad, "xFant");
            item.xRegApur = Texto(cad, "xRegApur");
            // The activity code comes with its mask from some states ("4711-3/02").
            item.CNAE = StrToIntDef(OnlyNumber(Texto(cad, "CNAE")), 0);
            item.dIniAtiv = Data(cad, "dIniAtiv");
            item.dUltSit = Data(cad, "dUltSit");
            item.dBaixa = Data(cad, "dBaixa");
            item.IEUnica = Texto(cad, "IEUnica");
            item.IEAtual = Texto(cad, "IEAtual");
            if (const xml::TXmlNode ender = cad.FindChild("ender")) {
                item.xLgr = Texto(ender, "xLgr");
                item.nro = Texto(ender, "nro");
                item.xCpl = Texto(ender, "xCpl");
                item.xBairro = Texto(ender, "xBairro");
                item.cMun = Inteiro(ender, "cMun");
                item.xMun = Texto(ender, "xMun");
                item.CEP = Texto(ender, "CEP");
            }
        }
        return true;
    } catch (const std::exception& e) {
        MsgErro = e.what();
        return false;
    }
}
