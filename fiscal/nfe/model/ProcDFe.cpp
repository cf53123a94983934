#include "fiscal/nfe/model/ProcDFe.h"

#include "fiscal/nfe/model/ProcNFe.h"
#include "fiscal/nfe/model/ProcNFeInternal.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

TProcDFe::TProcDFe(std::string_view versao, std::string_view nameSpace, std::string_view tagGrupo,
                   std::string_view tagDFe)
    : m_versao(versao), m_nameSpace(nameSpace), m_tagGrupo(tagGrupo), m_tagDFe(tagDFe)
{
}

void TProcDFe::Assign(const TProcDFe& s)
{
    if (this == &s) return;
    PathDFe = s.PathDFe;
    PathRetConsReciDFe = s.PathRetConsReciDFe;
    PathRetConsSitDFe = s.PathRetConsSitDFe;
    Id = s.Id;
    tpAmb = s.tpAmb;
    verAplic = s.verAplic;
    chDFe = s.chDFe;
    dhRecbto = s.dhRecbto;
    nProt = s.nProt;
    digVal = s.digVal;
    cStat = s.cStat;
    xMotivo = s.xMotivo;
    cMsg = s.cMsg;
    xMsg = s.xMsg;
    XML_DFe = s.XML_DFe;
    XML_prot = s.XML_prot;
}

std::string TProcDFe::GerarXML()
{
    using namespace nfe_proc_internal;
    const std::string& d = m_tagDFe;
    const std::string nomeProt = "prot" + d;
    const std::string nomeCh = "ch" + d;

    if (XML_DFe.empty() && XML_prot.empty()) {
        nProt = OnlyNumber(nProt);
        if (!FileExists(PathDFe)) throw EREVuDFeException("Arquivo não encontrado");
        const std::string documento = ReadTextFile(PathDFe);
        chDFe = ChaveDoXml(documento, d);
        if (Trim(chDFe).empty()) throw EREVuDFeException("Numero da chave da DFe:Nenhum valor informado");

        std::string protocolo;
        if (PathRetConsReciDFe.empty() && PathRetConsSitDFe.empty()) {
            const std::string uf = UFDoProtocolo(verAplic, chDFe);
            protocolo = ProtocoloDosValores(m_versao, nomeProt, nomeCh, "ID" + nProt, tpAmb, verAplic, chDFe,
                                            FormatarDhRecbto(dhRecbto, uf, true), nProt, digVal, cStat, xMotivo,
                                            cMsg, xMsg);
        } else if (!PathRetConsReciDFe.empty()) {
            if (!FileExists(PathRetConsReciDFe)) throw EREVuDFeException("Arquivo não encontrado");
            try {
                const auto doc = xml::TXmlDocument::LoadFromFile(PathRetConsReciDFe);
                for (const auto& prot : doc.Root().Children(nomeProt)) {
                    if (prot.FindPath("infProt/" + nomeCh).Text() == chDFe ||
                        prot.FindChild(nomeCh).Text() == chDFe) {
                        auto n = prot.FindPath("infProt/nProt");
                        if (!n) n = prot.FindChild("nProt");
                        nProt = n.Text();
                    }
                    if (!Trim(nProt).empty()) {
                        protocolo = prot.OuterXml();
                        if (protocolo.find("infProt Id") == std::string::npos)
                            protocolo = StringReplace(protocolo, "<infProt>", "<infProt Id=\"ID" + nProt + "\">",
                                                      rfReplaceAll);
                        break;
                    }
                }
            } catch (const Exception&) {
                // An unreadable reply leaves the protocol empty, and so the result.
                protocolo.clear();
            }
        } else {
            if (!FileExists(PathRetConsSitDFe)) throw EREVuDFeException("Arquivo não encontrado");
            protocolo = ProtocoloDaConsulta(ReadTextFile(PathRetConsSitDFe), m_versao, nomeProt, nomeCh);
        }
        XML_DFe = documento;
        XML_prot = protocolo;
    }

    if (XML_DFe.empty() || XML_prot.empty()) return "";
    const std::string documento = RecortarTexto(XML_DFe, "<" + d + " xmlns", "</" + d + ">");
    // A text without the document element would give a wrapper with no document in it.
    if (documento.empty()) return "";
    return "<" + m_tagGrupo + " " + m_nameSpace + " versao=\"" + EscaparTexto(m_versao) + "\">" + documento +
           XML_prot + "</" + m_tagGrupo + ">";
}
