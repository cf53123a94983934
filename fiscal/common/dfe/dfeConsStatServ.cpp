#include "fiscal/common/dfe/dfeConsStatServ.h"

#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/common/dfe/dfeConversao.h"

#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

#include <utility>

namespace {

// The first direct child `nome` of `no` in any namespace, read as `tipo` with nothing guessed
// (ObterValorElemento: a value not of its kind throws naming the element).
Variant Filho(const xml::TXmlNode& no, std::string_view nome, TREVuTipoCampo tipo)
{
    return ObterValorElemento(no, nome, tipo);
}

// The strict reading of tpAmb: only "1" and "2"; anything else (also a missing element) throws.
TREVuTipoAmbiente TpAmbEstrito(const xml::TXmlNode& no)
{
    return StrToTREVuTipoAmbiente(Filho(no, "tpAmb", TREVuTipoCampo::tcStr).AsString());
}

// The lenient reading: anything but "1" or "2" is production.
TREVuTipoAmbiente TpAmbTolerante(std::string_view s)
{
    bool ok = false;
    const TREVuTipoAmbiente v = StrToTpAmb(ok, s);
    return ok ? v : TREVuTipoAmbiente::taProducao;
}

} // namespace

// --- Status request -------------------------------------------------------------------------------

TConsStatServ::TConsStatServ(std::string versao, std::string nameSpace, std::string tagGrupoMsg, bool gerarcUF)
    : m_versao(std::move(versao)), m_nameSpace(std::move(nameSpace)), m_tagGrupoMsg(std::move(tagGrupoMsg)),
      m_gerarcUF(gerarcUF)
{
}

std::string TConsStatServ::GerarXML() const
{
    const std::string raiz = "consStatServ" + m_tagGrupoMsg;
    std::string s = "<" + raiz + " " + m_nameSpace + " versao=\"" + m_versao + "\">";
    s += "<tpAmb>" + TpAmbToStr(tpAmb) + "</tpAmb>";
    if (m_gerarcUF)
        s += "<cUF>" + std::to_string(cUF) + "</cUF>";
    s += "<xServ>STATUS</xServ></" + raiz + ">";
    return s;
}

std::string TConsStatServ::ObterNomeArquivo() const
{
    return FormatDateTime("yyyymmddhhnnss", Now()) + "-ped-sta.xml";
}

// --- Status reply ---------------------------------------------------------------------------------

TRetConsStatServ::TRetConsStatServ(std::string tagGrupoMsg) : m_tagGrupoMsg(std::move(tagGrupoMsg)) {}

bool TRetConsStatServ::LerXml()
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
        tpAmb = TpAmbEstrito(raiz);
        verAplic = Filho(raiz, "verAplic", TREVuTipoCampo::tcStr).AsString();
        cStat = Filho(raiz, "cStat", TREVuTipoCampo::tcInt).AsInteger();
        xMotivo = Filho(raiz, "xMotivo", TREVuTipoCampo::tcStr).AsString();
        cUF = Filho(raiz, "cUF", TREVuTipoCampo::tcInt).AsInteger();
        dhRecbto = Filho(raiz, "dhRecbto", TREVuTipoCampo::tcDatHor).AsDateTime();
        tMed = Filho(raiz, "tMed", TREVuTipoCampo::tcInt).AsInteger();
        dhRetorno = Filho(raiz, "dhRetorno", TREVuTipoCampo::tcDatHor).AsDateTime();
        xObs = Filho(raiz, "xObs", TREVuTipoCampo::tcStr).AsString();
        return true;
    } catch (const std::exception& e) {
        MsgErro = e.what();
        return false;
    }
}

// --- Batch-send reply -----------------------------------------------------------------------------

bool TretEnvDFe::LerXml()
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
        tpAmb = TpAmbEstrito(raiz);
        cUF = Filho(raiz, "cUF", TREVuTipoCampo::tcInt).AsInteger();
        verAplic = Filho(raiz, "verAplic", TREVuTipoCampo::tcStr).AsString();
        cStat = Filho(raiz, "cStat", TREVuTipoCampo::tcInt).AsInteger();
        xMotivo = Filho(raiz, "xMotivo", TREVuTipoCampo::tcStr).AsString();
        if (const xml::TXmlNode rec = raiz.FindChild("infRec")) {
            infRec.nRec = Filho(rec, "nRec", TREVuTipoCampo::tcStr).AsString();
            infRec.dhRecbto = Filho(rec, "dhRecbto", TREVuTipoCampo::tcDatHor).AsDateTime();
            infRec.tMed = Filho(rec, "tMed", TREVuTipoCampo::tcInt).AsInteger();
        }
        return true;
    } catch (const std::exception& e) {
        MsgErro = e.what();
        return false;
    }
}

// --- Receipt request ------------------------------------------------------------------------------

TConsReciDFe::TConsReciDFe(std::string versao, std::string nameSpace, std::string tagGrupoMsg)
    : m_versao(std::move(versao)), m_nameSpace(std::move(nameSpace)), m_tagGrupoMsg(std::move(tagGrupoMsg))
{
}

bool TConsReciDFe::GerarXML()
{
    m_gerador.ArquivoFormatoXML.clear();
    m_gerador.wGrupo("consReci" + m_tagGrupoMsg + " " + m_nameSpace + " versao=\"" + m_versao + "\"");
    m_gerador.wCampo(TREVuTipoCampo::tcStr, "BP03", "tpAmb", 1, 1, 1, Variant(TpAmbToStr(tpAmb)),
                     "Identificação do Ambiente");
    m_gerador.wCampo(TREVuTipoCampo::tcEsp, "BP04", "nRec", 15, 15, 1, Variant(nRec), "Numero do recibo");
    m_gerador.wGrupo("/consReci" + m_tagGrupoMsg);
    return m_gerador.ListaDeAlertas.Count() == 0;
}

std::string TConsReciDFe::ObterNomeArquivo() const { return OnlyNumber(nRec) + "-ped-rec.xml"; }

// --- Receipt reply --------------------------------------------------------------------------------

TRetConsReciDFe::TRetConsReciDFe(std::string tagGrupoMsg) : m_tagGrupoMsg(std::move(tagGrupoMsg)) {}

bool TRetConsReciDFe::LerXML()
{
    MsgErro.clear();
    const std::string raiz = "retConsReci" + m_tagGrupoMsg;
    try {
        if (m_leitor.rExtrai(1, raiz).empty())
            return false;
        versao = m_leitor.rAtributo("versao", raiz);
        tpAmb = TpAmbTolerante(m_leitor.rCampo(TREVuTipoCampo::tcStr, "tpAmb").AsString());
        verAplic = m_leitor.rCampo(TREVuTipoCampo::tcStr, "verAplic").AsString();
        nRec = m_leitor.rCampo(TREVuTipoCampo::tcStr, "nRec").AsString();
        cStat = m_leitor.rValor(TREVuTipoCampo::tcInt, "cStat", raiz).AsInteger();
        xMotivo = m_leitor.rCampo(TREVuTipoCampo::tcStr, "xMotivo").AsString();
        cUF = m_leitor.rValor(TREVuTipoCampo::tcInt, "cUF", raiz).AsInteger();
        cMsg = m_leitor.rValor(TREVuTipoCampo::tcInt, "cMsg", raiz).AsInteger();
        xMsg = m_leitor.rCampo(TREVuTipoCampo::tcStr, "xMsg").AsString();

        if (cStat == 104) {
            const std::string tagProt = "prot" + m_tagGrupoMsg;
            for (int i = 1;; ++i) {
                const std::string prot = m_leitor.rExtrai(1, tagProt, {}, i);
                if (prot.empty())
                    break;
                TProtDFeCollectionItem& item = ProtDFe.New();
                item.XMLprotDFe = prot;
                if (m_leitor.rExtrai(2, "infProt").empty())
                    continue;
                item.Id = m_leitor.rAtributo("Id", "infProt");
                item.tpAmb = TpAmbTolerante(m_leitor.rCampo(TREVuTipoCampo::tcStr, "tpAmb").AsString());
                item.verAplic = m_leitor.rCampo(TREVuTipoCampo::tcStr, "verAplic").AsString();
                item.chDFe = m_leitor.rCampo(TREVuTipoCampo::tcStr, "ch" + m_tagGrupoMsg).AsString();
                item.dhRecbto = m_leitor.rValor(TREVuTipoCampo::tcDatHor, "dhRecbto", "infProt").AsDateTime();
                item.nProt = m_leitor.rCampo(TREVuTipoCampo::tcStr, "nProt").AsString();
                item.digVal = m_leitor.rCampo(TREVuTipoCampo::tcStr, "digVal").AsString();
                item.cStat = m_leitor.rValor(TREVuTipoCampo::tcInt, "cStat", "infProt").AsInteger();
                item.xMotivo = m_leitor.rCampo(TREVuTipoCampo::tcStr, "xMotivo").AsString();
                item.cMSg = m_leitor.rValor(TREVuTipoCampo::tcInt, "cMsg", "infProt").AsInteger();
                item.xMsg = m_leitor.rCampo(TREVuTipoCampo::tcStr, "xMsg").AsString();
            }
        }
        return true;
    } catch (const std::exception& e) {
        MsgErro = e.what();
        return false;
    }
}
