#include "fiscal/common/dfe/dfeDistDFeInt.h"

#include "fiscal/common/dfe/REVuDFe.h"
#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/common/dfe/dfeConversao.h"

#include "platform/crypto/Digest.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Zip.h"
#include "platform/xml/XmlDocument.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr std::string_view kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

bool SoDigitos(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// An NSU as exactly 15 digits: a text that is no number counts as 0.
std::string NSU15(std::string_view nsu)
{
    const std::string t = Trim(nsu);
    if (!SoDigitos(t) || t.size() > 15) return std::string(15, '0');
    return std::string(15 - t.size(), '0') + t;
}

std::string Texto(xml::TXmlNode pai, std::string_view nome)
{
    return ObterConteudoTag(pai ? pai.FindChild(nome) : xml::TXmlNode(), TREVuTipoCampo::tcStr).AsString();
}
int Inteiro(xml::TXmlNode pai, std::string_view nome)
{
    return ObterConteudoTag(pai ? pai.FindChild(nome) : xml::TXmlNode(), TREVuTipoCampo::tcInt).AsInteger();
}
TDateTime DataHora(xml::TXmlNode pai, std::string_view nome, TREVuTipoCampo tipo = TREVuTipoCampo::tcDatHor)
{
    return ObterConteudoTag(pai ? pai.FindChild(nome) : xml::TXmlNode(), tipo).AsDateTime();
}
Currency Valor(xml::TXmlNode pai, std::string_view nome)
{
    return ObterConteudoTag(pai ? pai.FindChild(nome) : xml::TXmlNode(), TREVuTipoCampo::tcDe2).AsCurrency();
}
std::string CNPJouCPF(xml::TXmlNode pai)
{
    std::string v = Texto(pai, "CNPJ");
    return v.empty() ? Texto(pai, "CPF") : v;
}
TREVuTipoAmbiente Ambiente(xml::TXmlNode pai)
{
    bool ok = false;
    return StrToTpAmb(ok, Texto(pai, "tpAmb"));
}
std::string ComDeclaracao(xml::TXmlNode raiz)
{
    return std::string(kDeclaracao) + raiz.OuterXml();
}

std::string Minusculo(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string NomeArquivoDaChave(std::string_view chave, std::string_view sufixo)
{
    if (chave.size() != 44 || !SoDigitos(chave))
        throw EREVuDFeException("Chave de acesso inválida para nome de arquivo: \"" + std::string(chave) +
                                "\" (são aceitos apenas os 44 dígitos da chave)");
    return std::string(chave) + std::string(sufixo);
}

// --- Request -----------------------------------------------------------------------------------------

TDistDFeInt::TDistDFeInt(std::string versao, std::string nameSpace, std::string tagGrupoMsg, std::string tagconsChDFe,
                         std::string tagchDFe, bool gerarcUFAutor)
    : m_versao(std::move(versao)),
      m_nameSpace(std::move(nameSpace)),
      m_tagGrupoMsg(std::move(tagGrupoMsg)),
      m_tagconsChDFe(std::move(tagconsChDFe)),
      m_tagchDFe(std::move(tagchDFe)),
      m_gerarcUFAutor(gerarcUFAutor)
{
}

std::string TDistDFeInt::GerarXML()
{
    std::string doc;
    for (unsigned char c : Trim(CNPJCPF))
        if (std::isalnum(c) && c < 0x80) doc += static_cast<char>(c);
    const std::size_t n = doc.size();
    if (n >= 1 && n <= 11)
        doc = PadLeft(doc, 11, '0');
    else if (n != 0 && n != 14)
        doc = PadLeft(doc, 14, '0');
    CNPJCPF = doc;

    std::string consulta;
    if (!NSU.empty())
        consulta = "<consNSU><NSU>" + NSU15(NSU) + "</NSU></consNSU>";
    else if (!Chave.empty())
        consulta = "<" + m_tagconsChDFe + "><" + m_tagchDFe + ">" + Chave + "</" + m_tagchDFe + "></" + m_tagconsChDFe + ">";
    else
        consulta = "<distNSU><ultNSU>" + NSU15(ultNSU) + "</ultNSU></distNSU>";

    std::string xml;
    if (!m_tagGrupoMsg.empty()) xml += "<" + m_tagGrupoMsg + ">";
    xml += "<distDFeInt " + m_nameSpace + " versao=\"" + m_versao + "\">";
    xml += "<tpAmb>" + TpAmbToStr(tpAmb) + "</tpAmb>";
    if (m_gerarcUFAutor && cUFAutor > 0) xml += "<cUFAutor>" + std::to_string(cUFAutor) + "</cUFAutor>";
    xml += CNPJCPF.size() == 14 ? "<CNPJ>" + CNPJCPF + "</CNPJ>" : "<CPF>" + CNPJCPF + "</CPF>";
    xml += consulta + "</distDFeInt>";
    if (!m_tagGrupoMsg.empty()) xml += "</" + m_tagGrupoMsg + ">";
    return xml;
}

std::string TDistDFeInt::ObterNomeArquivo() const
{
    return FormatDateTime("yyyymmddhhnnss", Now()) + "-con-dist-dfe.xml";
}

// --- Reply -------------------------------------------------------------------------------------------

TRetDistDFeInt::TRetDistDFeInt(TREVuDFe* owner, std::string tpDFe) : m_owner(owner), m_tpDFe(std::move(tpDFe)) {}

void TRetDistDFeInt::CarregarArquivo(const std::string& caminhoArquivo)
{
    std::ifstream in(caminhoArquivo, std::ios::binary);
    if (!in || !std::filesystem::is_regular_file(caminhoArquivo))
        throw EREVuDFeException("Arquivo: " + caminhoArquivo + " não encontrado.");
    std::ostringstream s;
    s << in.rdbuf();
    XmlRetorno = s.str();
}

bool TRetDistDFeInt::LerXml()
{
    if (XmlRetorno.empty()) return false;
    XML = XmlRetorno;
    xml::TXmlDocument doc;
    try {
        doc = xml::TXmlDocument::Parse(XmlRetorno);
    } catch (const xml::EXmlError& e) {
        throw EREVuDFeException("Retorno da distribuição mal formado: " + std::string(e.what()));
    }
    const xml::TXmlNode raiz = doc.Root();
    if (!raiz) return true;
    versao = raiz.Attribute("versao");
    tpAmb = Ambiente(raiz);
    verAplic = Texto(raiz, "verAplic");
    cStat = Inteiro(raiz, "cStat");
    xMotivo = Texto(raiz, "xMotivo");
    try {
        dhResp = DataHora(raiz, "dhResp");
    } catch (const EConvertError& e) {
        throw EREVuDFeException("Retorno da distribuição: dhResp inválido: " + std::string(e.what()));
    }
    ultNSU = Texto(raiz, "ultNSU");
    maxNSU = Texto(raiz, "maxNSU");

    const xml::TXmlNode lote = raiz.FindChild("loteDistDFeInt");
    if (!lote) return true;
    docZip.clear();
    std::size_t descompactado = 0;
    for (const xml::TXmlNode& z : lote.Children("docZip")) {
        TdocZipCollectionItem& item = docZip.emplace_back();
        item.NSU = z.Attribute("NSU");
        const std::string onde = "docZip NSU " + item.NSU;
        try {
            item.schema = StrToSchemaDFe(z.Attribute("schema"));
        } catch (const Exception& e) {
            throw EREVuDFeException(onde + ": schema desconhecido: " + e.what());
        }
        item.InfZip = z.Text();
        std::string texto;
        // Each document has its limit, and the reply as a whole one more: many documents just under
        // the first must not fill the memory either.
        const std::size_t resta = TamanhoMaximoRetorno > descompactado ? TamanhoMaximoRetorno - descompactado : 0;
        try {
            texto = InflateLimited(crypto::Base64Decode(item.InfZip), std::min(TamanhoMaximoDocumento, resta));
        } catch (const EArchiveSizeLimit& e) {
            if (resta < TamanhoMaximoDocumento)
                throw EREVuDFeException(onde + ": documento recusado: os documentos do retorno passam de " +
                                        std::to_string(TamanhoMaximoRetorno) + " bytes descompactados");
            throw EREVuDFeException(onde + ": documento recusado: " + e.what());
        } catch (const Exception& e) {
            throw EREVuDFeException(onde + ": conteúdo compactado inválido: " + e.what());
        }
        descompactado += texto.size();
        try {
            LerDocumento(item, texto);
        } catch (const EREVuDFeException& e) {
            throw EREVuDFeException(onde + ": " + e.what());
        } catch (const Exception& e) {
            throw EREVuDFeException(onde + ": documento mal formado: " + e.what());
        }
        item.NomeArq = GerarPathDistribuicao(item);
    }
    return true;
}

void TRetDistDFeInt::LerDocumento(TdocZipCollectionItem& item, const std::string& texto)
{
    XML = texto;
    const xml::TXmlDocument doc = xml::TXmlDocument::Parse(texto);
    const xml::TXmlNode raiz = doc.Root();
    if (!raiz) return;
    const std::string nome = raiz.Name();
    const std::string d = m_tpDFe;
    const std::string dMin = Minusculo(d);
    bool ok = false;

    if (nome == "res" + d) {
        item.XML = ComDeclaracao(raiz);
        TresDFe& r = item.resDFe;
        r.chDFe = Texto(raiz, "ch" + d);
        r.CNPJCPF = CNPJouCPF(raiz);
        r.xNome = Texto(raiz, "xNome");
        r.IE = Texto(raiz, "IE");
        r.dhEmi = DataHora(raiz, "dhEmi");
        r.tpNF = StrToTpNF(ok, Texto(raiz, "tpNF"));
        r.vNF = Valor(raiz, "vNF");
        r.digVal = Texto(raiz, "digVal");
        r.dhRecbto = DataHora(raiz, "dhRecbto");
        r.nProt = Texto(raiz, "nProt");
        r.cSitDFe = StrToSituacaoDFe(ok, Texto(raiz, "cSitNFe"));
    } else if (nome == "resEvento") {
        item.XML = ComDeclaracao(raiz);
        TresEvento& r = item.resEvento;
        r.chDFe = Texto(raiz, "ch" + d);
        r.CNPJCPF = CNPJouCPF(raiz);
        r.cOrgao = Inteiro(raiz, "cOrgao");
        r.dhEvento = DataHora(raiz, "dhEvento");
        r.tpEvento = StrToTpEventoDFe(ok, Texto(raiz, "tpEvento"), d);
        r.nSeqEvento = static_cast<std::int8_t>(Inteiro(raiz, "nSeqEvento"));
        r.xEvento = Texto(raiz, "xEvento");
        r.dhRecbto = DataHora(raiz, "dhRecbto");
        r.nProt = Texto(raiz, "nProt");
    } else if (nome == dMin + "Proc" || nome == dMin + "OSProc" || nome == dMin + "SimpProc" || nome == "GTVeProc") {
        item.XML = ComDeclaracao(raiz);
        TresDFe& r = item.resDFe;
        xml::TXmlNode documento = raiz.FindChild(d);
        if (!documento && d == "CTe") documento = raiz.FindChild("CTeOS");
        if (!documento && d == "CTe") documento = raiz.FindChild("CTeSimp");
        const xml::TXmlNode inf = documento ? documento.FindChild(d == "CTe" ? "infCte" : "inf" + d) : xml::TXmlNode();
        if (inf) {
            const std::string id = inf.Attribute("Id");
            r.chDFe = id.size() > 44 ? id.substr(id.size() - 44) : id;
            if (const xml::TXmlNode ide = inf.FindChild("ide")) {
                r.dhEmi = DataHora(ide, "dhEmi");
                if (r.dhEmi.Value() == 0) r.dhEmi = DataHora(ide, "dEmi", TREVuTipoCampo::tcDat);
                r.tpNF = StrToTpNF(ok, Texto(ide, "tpNF"));
            }
            if (const xml::TXmlNode emit = inf.FindChild("emit")) {
                r.CNPJCPF = CNPJouCPF(emit);
                r.xNome = Texto(emit, "xNome");
                r.IE = Texto(emit, "IE");
            }
            if (const xml::TXmlNode total = inf.FindChild("total")) r.vNF = Valor(total.FindChild("ICMSTot"), "vNF");
            if (const xml::TXmlNode vPrest = inf.FindChild("vPrest")) r.vNF = Valor(vPrest, "vTPrest");
        }
        if (const xml::TXmlNode prot = raiz.FindChild("prot" + d)) {
            if (const xml::TXmlNode infProt = prot.FindChild("infProt")) {
                r.digVal = Texto(infProt, "digVal");
                r.dhRecbto = DataHora(infProt, "dhRecbto");
                r.nProt = Texto(infProt, "nProt");
                switch (Inteiro(infProt, "cStat")) {
                case 100: r.cSitDFe = TSituacaoDFe::snAutorizado; break;
                case 101: r.cSitDFe = TSituacaoDFe::snCancelado; break;
                case 110: r.cSitDFe = TSituacaoDFe::snDenegado; break;
                case 132: r.cSitDFe = TSituacaoDFe::snEncerrado; break;
                default: break;
                }
            }
        }
    } else if (nome == "procEvento" + d) {
        xml::TXmlNode evento = raiz.FindChild("evento");
        if (!evento) evento = raiz.FindChild("evento" + d);
        if (!evento) return;
        item.XML = ComDeclaracao(raiz);
        TprocEvento& p = item.procEvento;
        const xml::TXmlNode inf = evento.FindChild("infEvento");
        if (inf) {
            p.Id = inf.Attribute("Id");
            p.tpAmb = Ambiente(inf);
            p.CNPJ = CNPJouCPF(inf);
            p.chDFe = Texto(inf, "ch" + d);
            p.dhEvento = DataHora(inf, "dhEvento");
            p.tpEvento = StrToTpEventoDFe(ok, Texto(inf, "tpEvento"), d);
            p.nSeqEvento = Inteiro(inf, "nSeqEvento");
            p.verEvento = Texto(inf, "verEvento");
            if (const xml::TXmlNode det = inf.FindChild("detEvento")) {
                TprocEvento_DetEvento& de = p.detEvento;
                de.versao = det.Attribute("versao");
                de.nProt = Texto(det, "nProt");
                de.xJust = Texto(det, "xJust");
                de.xCorrecao = Texto(det, "xCorrecao");
                de.descEvento = Texto(det, "descEvento");
                de.tpAutor = Inteiro(det, "tpAutor");
                de.verAplic = Texto(det, "verAplic");
                if (const xml::TXmlNode cte = det.FindChild("CTe")) {
                    de.CTe.chCTe = Texto(cte, "chCTe");
                    de.CTe.modal = StrToTpModal(ok, Texto(cte, "modal"));
                    de.CTe.dhEmi = DataHora(cte, "dhEmi");
                    de.CTe.nProt = Texto(cte, "nProt");
                    de.CTe.dhRecbto = DataHora(cte, "dhRecbto");
                }
                if (const xml::TXmlNode emit = det.FindChild("emit")) {
                    de.emit.CNPJ = Texto(emit, "CNPJ");
                    de.emit.IE = Texto(emit, "IE");
                    de.emit.xNome = Texto(emit, "xNome");
                }
                de.itensAverbados.clear();
                for (const xml::TXmlNode& a : det.Children("itensAverbados")) {
                    TitensAverbadosCollectionItem& ia = de.itensAverbados.emplace_back();
                    ia.dhEmbarque = DataHora(a, "dhEmbarque");
                    ia.dhAverbacao = DataHora(a, "dhAverbacao");
                    ia.nDue = Texto(a, "nDue");
                    ia.nItem = Inteiro(a, "nItem");
                    ia.nItemDue = Inteiro(a, "nItemDue");
                    ia.qItem = ObterConteudoTag(a.FindChild("qItem"), TREVuTipoCampo::tcDe4).AsFloat();
                    ia.motAlteracao = Inteiro(a, "motAlteracao");
                }
            }
        }
        for (const std::string& nomeRet : {std::string("retEvento"), "retEvento" + d}) {
            const xml::TXmlNode ret = raiz.FindChild(nomeRet);
            const xml::TXmlNode ri = ret ? ret.FindChild("infEvento") : xml::TXmlNode();
            if (!ri) continue;
            TprocEvento_RetInfEvento& r = p.RetinfEvento;
            r.Id = ri.Attribute("Id");
            r.tpAmb = Ambiente(ri);
            r.verAplic = Texto(ri, "verAplic");
            r.cOrgao = Inteiro(ri, "cOrgao");
            r.cStat = Inteiro(ri, "cStat");
            r.xMotivo = Texto(ri, "xMotivo");
            r.chDFe = Texto(ri, "ch" + d);
            r.tpEvento = StrToTpEventoDFe(ok, Texto(ri, "tpEvento"), d);
            r.xEvento = Texto(ri, "xEvento");
            r.nSeqEvento = Inteiro(ri, "nSeqEvento");
            r.CNPJDest = Texto(ri, "CNPJDest");
            r.dhRegEvento = DataHora(ri, "dhRegEvento");
            r.nProt = Texto(ri, "nProt");
        }
    }
}

std::string TRetDistDFeInt::GerarNomeArquivo(const TdocZipCollectionItem& item) const
{
    // The event Id is "ID" followed by code, key and sequence: only that run of digits may name a file.
    const auto nomeEvento = [](const std::string& id, std::string_view sufixo) {
        const std::string digitos = id.size() > 2 && (id.compare(0, 2, "ID") == 0) ? id.substr(2) : id;
        if (digitos.size() != 52 || !SoDigitos(digitos))
            throw EREVuDFeException("Identificador de evento inválido para nome de arquivo: \"" + id +
                                    "\" (são aceitos apenas \"ID\" e os 52 dígitos do evento)");
        return digitos + std::string(sufixo);
    };
    switch (item.schema) {
    case TSchemaDFe::schresNFe: return NomeArquivoDaChave(item.resDFe.chDFe, "-resNFe.xml");
    case TSchemaDFe::schresEvento: {
        NomeArquivoDaChave(item.resEvento.chDFe, "");
        const int seq = item.resEvento.nSeqEvento;
        if (seq < 0 || seq > 99)
            throw EREVuDFeException("Sequência de evento inválida para nome de arquivo: " + std::to_string(seq));
        return TpEventoDFeToStr(item.resEvento.tpEvento) + item.resEvento.chDFe + PadLeft(std::to_string(seq), 2, '0') +
               "-resEventoNFe.xml";
    }
    case TSchemaDFe::schprocNFe: return NomeArquivoDaChave(item.resDFe.chDFe, "-nfe.xml");
    case TSchemaDFe::schprocEventoNFe: return nomeEvento(item.procEvento.Id, "-procEventoNFe.xml");
    case TSchemaDFe::schprocCTe:
    case TSchemaDFe::schprocCTeOS:
    case TSchemaDFe::schprocGTVe:
    case TSchemaDFe::schprocCTeSimp: return NomeArquivoDaChave(item.resDFe.chDFe, "-cte.xml");
    case TSchemaDFe::schprocEventoCTe: return nomeEvento(item.procEvento.Id, "-procEventoCTe.xml");
    case TSchemaDFe::schprocMDFe: return NomeArquivoDaChave(item.resDFe.chDFe, "-mdfe.xml");
    case TSchemaDFe::schprocEventoMDFe: return nomeEvento(item.procEvento.Id, "-procEventoMDFe.xml");
    default: return {};
    }
}

std::string TRetDistDFeInt::GerarPathDistribuicao(const TdocZipCollectionItem& item)
{
    // An item whose document was not recognised has nothing to be saved: no name is made for it.
    if (item.XML.empty()) return {};
    const std::string arquivo = GerarNomeArquivo(item);
    if (arquivo.empty()) return {};
    if (!m_owner) return arquivo;
    TArquivosConf& a = m_owner->Configuracoes.Arquivos;
    std::string pasta;
    switch (item.schema) {
    case TSchemaDFe::schresEvento:
        pasta = a.GetPathDownloadEvento(item.resEvento.tpEvento, item.resDFe.xNome, item.resEvento.CNPJCPF,
                                        item.resDFe.IE, item.resEvento.dhEvento);
        break;
    case TSchemaDFe::schprocEventoNFe:
    case TSchemaDFe::schprocEventoCTe:
    case TSchemaDFe::schprocEventoMDFe:
        pasta = a.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome, item.procEvento.CNPJ,
                                        item.resDFe.IE, item.procEvento.dhEvento);
        break;
    default: pasta = a.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, item.resDFe.dhEmi);
    }
    if (!pasta.empty() && pasta.back() != '/' && pasta.back() != '\\') pasta += '/';
    return pasta + arquivo;
}

bool TRetDistDFeInt::LerXMLFromFile(const std::string& caminhoArquivo, const std::string& tpDFe)
{
    m_tpDFe = tpDFe;
    CarregarArquivo(caminhoArquivo);
    const bool lido = LerXml();
    if (m_owner && m_owner->Configuracoes.Arquivos.Salvar)
        for (const TdocZipCollectionItem& item : docZip)
            if (!item.XML.empty() && !item.NomeArq.empty()) m_owner->Gravar(item.NomeArq, item.XML, {}, true);
    return lido;
}
