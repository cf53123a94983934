#include "fiscal/common/dfe/ProcDFe.h"

#include "fiscal/common/dfe/ProcDFeInternal.h"
#include "fiscal/common/dfe/REVuDFeFusoHorario.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/common/dfe/dfeConversao.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

#include <cstdio>

namespace {

// The text from `inicio` (included) up to the first `fim` after it (included); "" when either is
// missing.
std::string Recortar(std::string_view texto, std::string_view inicio, std::string_view fim)
{
    const auto a = texto.find(inicio);
    if (a == std::string_view::npos) return "";
    const auto b = texto.find(fim, a + inicio.size());
    if (b == std::string_view::npos) return "";
    return std::string(texto.substr(a, b + fim.size() - a));
}

// The text of the first element `nome` (attributes allowed) in `texto`, unchanged; "" when absent.
std::string PrimeiroElemento(std::string_view texto, std::string_view nome)
{
    const std::string abre = "<" + std::string(nome);
    std::size_t p = 0;
    while ((p = texto.find(abre, p)) != std::string_view::npos) {
        const auto depois = p + abre.size();
        if (depois < texto.size() && (texto[depois] == '>' || texto[depois] == ' ')) {
            const auto fimAbre = texto.find('>', depois);
            if (fimAbre == std::string_view::npos) return "";
            if (texto[fimAbre - 1] == '/') return "";
            const auto fecha = texto.find("</" + std::string(nome) + ">", fimAbre);
            if (fecha == std::string_view::npos) return "";
            return std::string(texto.substr(fimAbre + 1, fecha - fimAbre - 1));
        }
        p = depois;
    }
    return "";
}

std::string Elemento(std::string_view nome, std::string_view conteudo)
{
    return "<" + std::string(nome) + ">" + std::string(conteudo) + "</" + std::string(nome) + ">";
}

// An optional element of the protocol: left out when it has no content, since the schema refuses an
// empty one (an empty xMsg or digVal made the whole document invalid).
std::string ElementoOpcional(std::string_view nome, std::string_view conteudo)
{
    return conteudo.empty() ? std::string() : Elemento(nome, conteudo);
}

// Values typed on the object may carry markup characters; the protocol must stay well formed.
std::string Escapar(std::string_view s)
{
    std::string r;
    for (char c : s) {
        switch (c) {
        case '&': r += "&amp;"; break;
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '"': r += "&quot;"; break;
        default: r += c;
        }
    }
    return r;
}

// The characters after the first `Id="` + prefixo up to the next quote.
std::string ChaveDoDocumento(std::string_view xml, std::string_view prefixo)
{
    const std::string marca = "Id=\"" + std::string(prefixo);
    const auto p = xml.find(marca);
    if (p == std::string_view::npos) return "";
    const auto a = p + marca.size();
    const auto b = xml.find('"', a);
    if (b == std::string_view::npos) return "";
    return std::string(xml.substr(a, b - a));
}

}  // namespace

namespace dfe_proc_internal {

std::string RecortarTexto(std::string_view texto, std::string_view inicio, std::string_view fim)
{
    return Recortar(texto, inicio, fim);
}
std::string PrimeiroElementoTexto(std::string_view texto, std::string_view nome)
{
    return PrimeiroElemento(texto, nome);
}
std::string EscaparTexto(std::string_view s) { return Escapar(s); }
std::string ChaveDoXml(std::string_view xml, std::string_view prefixo) { return ChaveDoDocumento(xml, prefixo); }

// The protocol element of a status-consult reply: the protocol part is infCanc for a cancelled
// document (cStat 101, 151, 155), infProt otherwise.
std::string ProtocoloDaConsulta(std::string_view reply, std::string_view versao, std::string_view nomeProt,
                                std::string_view nomeCh)
{
    const std::string cStat = Trim(PrimeiroElemento(reply, "cStat"));
    const bool cancelado = cStat == "101" || cStat == "151" || cStat == "155";
    std::string parte;
    {
        const std::string_view ini = cancelado ? "<infCanc" : "<infProt";
        const std::string_view fim = cancelado ? "</infCanc>" : "</infProt>";
        const auto a = reply.find(ini);
        if (a != std::string_view::npos) {
            const auto b = reply.find(fim, a);
            parte = std::string(reply.substr(a + ini.size(), b == std::string_view::npos ? std::string_view::npos
                                                                                          : b - a - ini.size()));
        }
    }
    const std::string numero = PrimeiroElemento(parte, "nProt");
    std::string r = "<" + std::string(nomeProt) + " versao=\"" + Escapar(versao) + "\"><infProt Id=\"ID" + numero +
                    "\">";
    r += Elemento("tpAmb", PrimeiroElemento(reply, "tpAmb"));
    r += Elemento("verAplic", PrimeiroElemento(reply, "verAplic"));
    r += Elemento(nomeCh, PrimeiroElemento(reply, nomeCh));
    r += Elemento("dhRecbto", PrimeiroElemento(parte, "dhRecbto"));
    r += Elemento("nProt", numero);
    r += ElementoOpcional("digVal", PrimeiroElemento(reply, "digVal"));
    r += Elemento("cStat", PrimeiroElemento(reply, "cStat"));
    r += Elemento("xMotivo", PrimeiroElemento(reply, "xMotivo"));
    r += ElementoOpcional("cMsg", PrimeiroElemento(reply, "cMsg"));
    r += ElementoOpcional("xMsg", PrimeiroElemento(reply, "xMsg"));
    r += "</infProt></" + std::string(nomeProt) + ">";
    return r;
}

// The protocol element built from values; the optional elements without a value are left out.
std::string ProtocoloDosValores(std::string_view versao, std::string_view nomeProt, std::string_view nomeCh,
                                std::string_view id, TREVuTipoAmbiente tpAmb, std::string_view verAplic,
                                std::string_view chave, std::string_view dhRecbto, std::string_view nProt,
                                std::string_view digVal, int cStat, std::string_view xMotivo, int cMsg,
                                std::string_view xMsg)
{
    std::string r = "<" + std::string(nomeProt) + " versao=\"" + Escapar(versao) + "\"><infProt Id=\"" + Escapar(id) +
                    "\">";
    r += Elemento("tpAmb", TpAmbToStr(tpAmb));
    r += Elemento("verAplic", Escapar(verAplic));
    r += Elemento(nomeCh, Escapar(chave));
    r += Elemento("dhRecbto", dhRecbto);
    r += ElementoOpcional("nProt", Escapar(nProt));
    r += ElementoOpcional("digVal", Escapar(digVal));
    r += Elemento("cStat", std::to_string(cStat));
    r += Elemento("xMotivo", Escapar(xMotivo));
    if (cMsg != 0 || !xMsg.empty())
        r += Elemento("cMsg", std::to_string(cMsg));
    r += ElementoOpcional("xMsg", Escapar(xMsg));
    r += "</infProt></" + std::string(nomeProt) + ">";
    return r;
}

// The state whose offset the protocol date-time carries.
std::string UFDoProtocolo(std::string_view verAplic, std::string_view chave)
{
    if (verAplic.substr(0, 2) == "SV") return "SV";
    return CUFtoUF(StrToIntDef(chave.substr(0, 2), 0));
}

std::string FormatarDhRecbto(TDateTime dhRecbto, std::string_view uf, bool comFuso)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDateTime(dhRecbto, y, mo, d, h, mi, s, ms);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, mo, d, h, mi, s);
    std::string r = buf;
    if (comFuso) r += FormatarFusoHorario(FusoHorarioMinutosUF(uf));
    return r;
}

}  // namespace dfe_proc_internal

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
    using namespace dfe_proc_internal;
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
