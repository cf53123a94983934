#include "fiscal/nfe/model/ProcNFe.h"

#include "fiscal/common/dfe/ProcDFeInternal.h"
#include "fiscal/common/dfe/REVuDFeFusoHorario.h"
#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/common/dfe/dfeLeitor.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>

std::optional<int> FusoDoProtocolo(std::string_view protNFe)
{
    TLeitor leitor;
    leitor.Arquivo = protNFe;
    if (leitor.rExtrai(1, "infProt").empty()) return std::nullopt;
    try {
        const TREVuDataHoraXml dh = leitor.rCampoDataHora("dhRecbto");
        if (dh.TemFuso) return dh.FusoMinutos;
    } catch (const Exception&) {
        // a protocol whose time cannot be read has no offset to give
    }
    return std::nullopt;
}

void TProcNFe::Assign(const TProcNFe& s)
{
    if (this == &s) return;
    PathNFe = s.PathNFe;
    PathRetConsReciNFe = s.PathRetConsReciNFe;
    PathRetConsSitNFe = s.PathRetConsSitNFe;
    tpAmb = s.tpAmb;
    verAplic = s.verAplic;
    chNFe = s.chNFe;
    dhRecbto = s.dhRecbto;
    FusoRecbto = s.FusoRecbto;
    nProt = s.nProt;
    digVal = s.digVal;
    cStat = s.cStat;
    xMotivo = s.xMotivo;
    Versao = s.Versao;
    cMsg = s.cMsg;
    xMsg = s.xMsg;
    XML_NFe = s.XML_NFe;
    XML_prot = s.XML_prot;
}

bool TProcNFe::GerarXML()
{
    using namespace dfe_proc_internal;
    m_gerador.ListaDeAlertas.Clear();

    if (XML_NFe.empty() && XML_prot.empty()) {
        std::string documento;
        if (!FileExists(PathNFe))
            m_gerador.wAlerta("XR04", "NFE", "NFE", "Arquivo não encontrado");
        else
            documento = ReadTextFile(PathNFe);

        chNFe = ChaveDoXml(documento, "NFe");
        if (Trim(chNFe).empty())
            m_gerador.wAlerta("XR01", "ID/NFE", "Numero da chave da NFe", "Nenhum valor informado");

        std::string protocolo;
        if (PathRetConsReciNFe.empty() && PathRetConsSitNFe.empty()) {
            if (!chNFe.empty() || !nProt.empty()) {
                const std::string uf = UFDoProtocolo(verAplic, chNFe);
                const std::string id = nProt.find("ID") != std::string::npos ? nProt : "ID" + nProt;
                // Offsets came with layout 3.10; the version compares as text, as the layouts number it.
                protocolo = ProtocoloDosValores(Versao, "protNFe", "chNFe", id, tpAmb, verAplic, chNFe,
                                                FormatarDhRecbto(dhRecbto, uf, Versao >= "3.10"), nProt, digVal,
                                                cStat, xMotivo, cMsg, xMsg);
            } else {
                m_gerador.wAlerta("XR06", "RECIBO/SITUAÇÃO", "RECIBO/SITUAÇÃO", "Arquivo não encontrado");
            }
        } else if (!PathRetConsReciNFe.empty()) {
            if (!FileExists(PathRetConsReciNFe)) {
                m_gerador.wAlerta("XR06", "PROTOCOLO", "PROTOCOLO", "Arquivo não encontrado");
            } else {
                TLeitor leitor;
                leitor.Arquivo = ReadTextFile(PathRetConsReciNFe);
                for (int i = 1;; ++i) {
                    const std::string grupo = leitor.rExtrai(1, "protNFe", "", i);
                    if (grupo.empty()) break;
                    if (leitor.rCampo(TREVuTipoCampo::tcStr, "chNFe").AsString() == chNFe)
                        nProt = leitor.rCampo(TREVuTipoCampo::tcStr, "nProt").AsString();
                    if (!Trim(nProt).empty()) {
                        protocolo = grupo;
                        if (protocolo.find("infProt Id") == std::string::npos)
                            protocolo = StringReplace(
                                protocolo, "<infProt>",
                                "<infProt Id=\"ID" + leitor.rCampo(TREVuTipoCampo::tcStr, "nProt").AsString() + "\">",
                                rfReplaceAll);
                        m_gerador.ListaDeAlertas.Clear();
                        break;
                    }
                    m_gerador.wAlerta("XR01", "PROTOCOLO/NFe", "Numero do protocolo", "Nenhum valor informado");
                }
            }
        } else {
            if (!FileExists(PathRetConsSitNFe))
                m_gerador.wAlerta("XR06", "SITUAÇÃO", "SITUAÇÃO", "Arquivo não encontrado");
            else
                protocolo = ProtocoloDaConsulta(ReadTextFile(PathRetConsSitNFe), Versao, "protNFe", "chNFe");
        }
        XML_NFe = documento;
        XML_prot = protocolo;
    }

    if (m_gerador.ListaDeAlertas.Count() == 0 && !XML_NFe.empty() && !XML_prot.empty()) {
        const std::string documento = RecortarTexto(XML_NFe, "<NFe xmlns", "</NFe>");
        // A text without an NFe element would give a processed document with no document in it.
        if (documento.empty()) {
            m_gerador.wAlerta("XR01", "NFE", "NFe", "Nenhum valor informado");
        } else {
            m_gerador.ArquivoFormatoXML.clear();
            m_gerador.wTexto("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
            m_gerador.wTexto("<nfeProc versao=\"" + EscaparTexto(Versao) + "\" xmlns=\"" + std::string(kNFeNamespace) +
                             "\">");
            m_gerador.wTexto(documento);
            m_gerador.wTexto(XML_prot);
            m_gerador.wTexto("</nfeProc>");
        }
    }
    return m_gerador.ListaDeAlertas.Count() == 0;
}
