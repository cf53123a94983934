#include "fiscal/cte/model/dcteProcCTe.h"

#include "fiscal/common/dfe/ProcDFe.h"
#include "fiscal/common/dfe/ProcDFeInternal.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/common/dfe/dfeLeitor.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

namespace cte {

namespace {

using dfe_proc_internal::EscaparTexto;

// The text after the first `inicio` up to, not including, the next `fim`; "" when either is missing.
std::string ConteudoEntre(std::string_view texto, std::string_view inicio, std::string_view fim)
{
    const auto a = texto.find(inicio);
    if (a == std::string_view::npos) return "";
    const auto depois = a + inicio.size();
    const auto b = texto.find(fim, depois);
    if (b == std::string_view::npos) return "";
    return std::string(texto.substr(depois, b - depois));
}

std::string Elemento(std::string_view nome, std::string_view conteudo)
{
    return "<" + std::string(nome) + ">" + std::string(conteudo) + "</" + std::string(nome) + ">";
}

// The element `tag` with the content `origem` holds between "<tag>" and "</tag>": always produced,
// empty when `origem` has no such element.
std::string CopiarTag(std::string_view tag, std::string_view origem)
{
    const std::string nome(tag);
    return Elemento(nome, ConteudoEntre(origem, "<" + nome + ">", "</" + nome + ">"));
}

// The access key of a signed document: after `Id="CTe` up to the next quote.
std::string ChaveDoCTe(std::string_view xml) { return ConteudoEntre(xml, "Id=\"CTe", "\""); }

// protCTe with its infProt (children already written) and the optional infFisco; `id` is attribute
// text as it stands.
std::string MontarProtCTe(std::string_view versao, std::string_view id, std::string_view infProt,
                          std::string_view infFisco)
{
    std::string r = "<protCTe versao=\"" + EscaparTexto(versao) + "\"><infProt";
    if (!id.empty()) r += " Id=\"" + std::string(id) + "\"";
    r += ">" + std::string(infProt) + "</infProt>" + std::string(infFisco) + "</protCTe>";
    return r;
}

// The protocol of a situation-consult reply: the cancellation block for status 101 (the
// authorisation block when the reply has none), the authorisation block otherwise, each element
// copied as the reply writes it.
std::string ProtocoloDaSituacao(std::string_view resposta, std::string_view versao)
{
    const std::string status = Trim(ConteudoEntre(resposta, "<cStat>", "</cStat>"));
    std::string bloco;
    if (status == "101") bloco = ConteudoEntre(resposta, "<infCanc", "</infCanc>");
    if (bloco.empty()) bloco = ConteudoEntre(resposta, "<infProt", "</infProt>");
    const std::string id = ConteudoEntre(bloco, "Id=\"", "\">");
    std::string infProt;
    for (const char* tag : {"tpAmb", "verAplic", "chCTe", "dhRecbto", "nProt", "digVal", "cStat", "xMotivo"})
        infProt += CopiarTag(tag, bloco);
    std::string infFisco;
    if (!ConteudoEntre(bloco, "<cMsg>", "</cMsg>").empty())
        infFisco = "<infFisco>" + CopiarTag("cMsg", bloco) + CopiarTag("xMsg", bloco) + "</infFisco>";
    return MontarProtCTe(versao, id, infProt, infFisco);
}

}  // namespace

bool TProcCTe::GerarXML()
{
    m_gerador.ListaDeAlertas.Clear();

    if (XML_CTe.empty() && XML_prot.empty()) {
        std::string documento;
        if (FileExists(PathCTe))
            documento = ReadTextFile(PathCTe);
        else
            m_gerador.wAlerta("XR04", "CTe", "CTe", "Arquivo não encontrado");

        chCTe = ChaveDoCTe(documento);
        if (Trim(chCTe).empty())
            m_gerador.wAlerta("XR01", "ID/CTe", "Numero da chave do CTe", "Nenhum valor informado");

        std::string protocolo;
        if (PathRetConsReciCTe.empty() && PathRetConsSitCTe.empty()) {
            // The protocol number set on the object is kept: it is what a protocol built from the
            // values carries.
            if (chCTe.empty() && nProt.empty()) {
                m_gerador.wAlerta("XR06", "RECIBO/SITUAÇÃO", "RECIBO/SITUAÇÃO", "Arquivo não encontrado");
            } else {
                std::string infProt = Elemento("tpAmb", TpAmbToStr(tpAmb)) + Elemento("verAplic", EscaparTexto(verAplic)) +
                                      Elemento("chCTe", EscaparTexto(chCTe));
                // Layouts 3.00 and later write their date-times with the offset, which their
                // schema requires; 2.00 writes none.
                infProt += Elemento("dhRecbto", dfe_proc_internal::FormatarDhRecbto(
                                                    dhRecbto, dfe_proc_internal::UFDoProtocolo(verAplic, chCTe),
                                                    Versao >= "3.00"));
                infProt += Elemento("nProt", EscaparTexto(nProt)) + Elemento("digVal", EscaparTexto(digVal)) +
                           Elemento("cStat", std::to_string(cStat)) + Elemento("xMotivo", EscaparTexto(xMotivo));
                std::string infFisco;
                if (cMsg > 0 || !xMsg.empty())
                    infFisco = "<infFisco>" + Elemento("cMsg", std::to_string(cMsg)) +
                               Elemento("xMsg", EscaparTexto(xMsg)) + "</infFisco>";
                protocolo = MontarProtCTe(Versao, EscaparTexto(Id), infProt, infFisco);
            }
        } else if (!PathRetConsReciCTe.empty()) {
            // The protocol is searched by the document's key, from no number.
            nProt.clear();
            if (!FileExists(PathRetConsReciCTe)) {
                m_gerador.wAlerta("XR06", "PROTOCOLO", "PROTOCOLO", "Arquivo não encontrado");
            } else {
                TLeitor leitor;
                leitor.Arquivo = ReadTextFile(PathRetConsReciCTe);
                const int alertasAntes = m_gerador.ListaDeAlertas.Count();
                for (int i = 1;; ++i) {
                    const std::string grupo = leitor.rExtrai(1, "protCTe", "", i);
                    if (grupo.empty()) break;
                    if (leitor.rCampo(TREVuTipoCampo::tcStr, "chCTe").AsString() == chCTe)
                        nProt = leitor.rCampo(TREVuTipoCampo::tcStr, "nProt").AsString();
                    if (!Trim(nProt).empty()) {
                        protocolo = grupo;
                        // Only the protocols passed over are forgiven: a missing CT-e or key still
                        // stands.
                        while (m_gerador.ListaDeAlertas.Count() > alertasAntes)
                            m_gerador.ListaDeAlertas.Delete(m_gerador.ListaDeAlertas.Count() - 1);
                        break;
                    }
                    m_gerador.wAlerta("XR01", "PROTOCOLO/CTe", "Numero do protocolo", "Nenhum valor informado");
                }
            }
        } else {
            nProt.clear();
            if (!FileExists(PathRetConsSitCTe))
                m_gerador.wAlerta("XR06", "SITUAÇÃO", "SITUAÇÃO", "Arquivo não encontrado");
            else
                protocolo = ProtocoloDaSituacao(ReadTextFile(PathRetConsSitCTe), Versao);
        }
        XML_CTe = documento;
        XML_prot = protocolo;
    }

    if (m_gerador.ListaDeAlertas.Count() == 0 && !XML_CTe.empty() && !XML_prot.empty()) {
        chCTe = ChaveDoCTe(XML_CTe);
        const int modelo = StrToIntDef(ExtrairModeloChaveAcesso(chCTe), 57);
        // The wrapper and the document element by the key's model; a 57 is a simplified CT-e when
        // its text holds no CTe element.
        std::string_view grupo = "cteSimpProc", documento = "CTeSimp";
        if (modelo == 64) {
            grupo = "GTVeProc";
            documento = "GTVe";
        } else if (modelo == 67) {
            grupo = "cteOSProc";
            documento = "CTeOS";
        } else if (XML_CTe.find("<CTe xmlns") != std::string::npos) {
            grupo = "cteProc";
            documento = "CTe";
        }
        TProcDFe proc(Versao, "xmlns=\"" + std::string(kCTeNamespace) + "\"", grupo, documento);
        proc.XML_DFe = XML_CTe;
        proc.XML_prot = XML_prot;
        const std::string processado = proc.GerarXML();
        // A text without the document element would give a wrapper with no document in it.
        if (processado.empty()) {
            m_gerador.wAlerta("XR01", "CTe", "CTe", "Nenhum valor informado");
        } else {
            m_gerador.ArquivoFormatoXML.clear();
            m_gerador.wTexto("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
            m_gerador.wTexto(processado);
        }
    }
    return m_gerador.ListaDeAlertas.Count() == 0;
}

}  // namespace cte
