// The parties: the issuer with its address, the sender, dispatcher, receiver and addressee of the CT-e
// and the GTV-e, and the taker as a group of its own of the CT-e OS and the simplified CT-e.
#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/SysUtils.h"

namespace cte {

using enum TREVuTipoCampo;

void TCTeXmlWriter::GerarEmit(xml::TXmlNode infCte)
{
    const TEmit& e = m_cte.emit;
    xml::TXmlNode g = Grupo(infCte, "emit");
    AddNodeCNPJ(g, "#098", e.CNPJ, 1058, true);
    AddNode(g, tcStr, "#099", "IE", 2, 14, 1, OnlyNumber(e.IE), "Inscrição Estadual");
    if (Opcoes().ValidarInscricoes && !ValidarIEDFe(e.IE, e.enderEmit.UF))
        wAlerta("#099", "IE", "Inscrição Estadual", kAlertaInvalido);
    if (!Versao(TVersaoCTe::ve200) && Modelo(TModeloCTe::moCTe))
        AddNode(g, tcStr, "#100", "IEST", 2, 14, 0, OnlyNumber(e.IEST), "Inscrição Estadual do Substituto tributário");
    AddNode(g, tcStr, "#101", "xNome", 2, 60, 1, e.xNome, "Razão social ou Nome");
    AddNode(g, tcStr, "#102", "xFant", 2, 60, 0, e.xFant, "Nome fantasia");
    GerarEnderEmit(g);
    if (!Modelo(TModeloCTe::moGTVe))
        AddNode(g, tcStr, "#103", "CRT", 1, 1, Versao(TVersaoCTe::ve400) ? 1 : 0, CRTCTeToStr(e.CRT),
                "Código do Regime Tributário");
}

void TCTeXmlWriter::GerarEnderEmit(xml::TXmlNode emit)
{
    const TEnderEmit& e = m_cte.emit.enderEmit;
    // The issuer is always in Brazil.
    const TMunicipioUF m = AjustarMunicipioUF(e.cMun, e.xMun, e.UF, 1058);
    xml::TXmlNode g = Grupo(emit, "enderEmit");
    AddNode(g, tcStr, "C05", "xLgr", 2, 60, 1, e.xLgr, "Logradouro");
    AddNode(g, tcStr, "C06", "nro", 1, 60, 1, AjustarNroLogradouro(Opcoes().AjustarTagNro, e.nro),
            "Número do Logradouro");
    AddNode(g, tcStr, "C07", "xCpl", 1, 60, 0, e.xCpl, "Complemento");
    AddNode(g, tcStr, "C08", "xBairro", 2, 60, 1, e.xBairro, "Bairro");
    AddNode(g, tcInt, "C09", "cMun", 7, 7, 1, m.cMun, "Código IBGE do município");
    if (!ValidarCodigoMunicipio(m.cMun)) wAlerta("C09", "cMun", "Código IBGE do município", kAlertaInvalido);
    AddNode(g, tcStr, "C10", "xMun", 2, 60, 1, m.xMun, "Nome do município");
    AddNode(g, tcInt, "C12", "CEP", 8, 8, 1, e.CEP, "CEP");
    AddNode(g, tcStr, "C11", "UF", 2, 2, 1, m.UF, "Sigla da UF");
    if (!ValidarSiglaUF(m.UF)) wAlerta("C11", "UF", "Sigla da UF", kAlertaInvalido);
    AddNode(g, tcStr, "C15", "fone", 7, 12, 0, OnlyNumber(e.fone), "Telefone");
}

void TCTeXmlWriter::GerarParte(xml::TXmlNode infCte, const TDadosParte& p)
{
    if (Trim(p.CNPJCPF).empty() && Trim(p.xNome).empty()) return;
    if (p.ender.cPais == 0) p.ender.cPais = 1058;
    xml::TXmlNode g = Grupo(infCte, p.grupo);
    GerarCNPJCPFParte(g, "#039", "#040", p.CNPJCPF, p.ender.cPais);
    GerarIE(g, p.IE, p.ender.UF);
    const bool homologacao = m_cte.ide.tpAmb == TREVuTipoAmbiente::taHomologacao;
    AddNode(g, tcStr, "#042", "xNome", 2, 60, 1, homologacao ? NomeHomologacao() : p.xNome, "Razão social ou Nome");
    if (p.xFant) AddNode(g, tcStr, "#117", "xFant", 2, 60, 0, *p.xFant, "Nome fantasia");
    AddNode(g, tcStr, "#044", "fone", 7, 12, 0, OnlyNumber(p.fone), "Telefone");
    if (p.ISUF) {
        AddNode(g, tcStr, "#184", "ISUF", 8, 9, 0, *p.ISUF, "Inscrição na SUFRAMA");
        if (Opcoes().ValidarInscricoes && !Trim(*p.ISUF).empty() && !ValidarISUF(*p.ISUF))
            wAlerta("#184", "ISUF", "Inscrição na SUFRAMA", kAlertaInvalido);
    }
    GerarEndereco(g, p.endereco, p.ender);
    AddNode(g, tcStr, "#056", "email", 1, 60, 0, p.email, "Endereço de E-mail");
}

void TCTeXmlWriter::GerarRem(xml::TXmlNode infCte)
{
    TRem& r = m_cte.rem;
    GerarParte(infCte, {"rem", "enderReme", r.CNPJCPF, r.IE, r.xNome, &r.xFant, r.fone, nullptr, r.enderReme, r.email});
}

void TCTeXmlWriter::GerarExped(xml::TXmlNode infCte)
{
    TExped& e = m_cte.exped;
    GerarParte(infCte, {"exped", "enderExped", e.CNPJCPF, e.IE, e.xNome, nullptr, e.fone, nullptr, e.enderExped, e.email});
}

void TCTeXmlWriter::GerarReceb(xml::TXmlNode infCte)
{
    TReceb& r = m_cte.receb;
    GerarParte(infCte, {"receb", "enderReceb", r.CNPJCPF, r.IE, r.xNome, nullptr, r.fone, nullptr, r.enderReceb, r.email});
}

void TCTeXmlWriter::GerarDest(xml::TXmlNode infCte)
{
    TDest& d = m_cte.dest;
    GerarParte(infCte, {"dest", "enderDest", d.CNPJCPF, d.IE, d.xNome, nullptr, d.fone, &d.ISUF, d.enderDest, d.email});
}

void TCTeXmlWriter::GerarToma(xml::TXmlNode infCte)
{
    TToma& t = m_cte.toma;
    if (Trim(t.IE).empty() && Trim(t.xNome).empty()) return;
    const bool simp = Modelo(TModeloCTe::moCTeSimp);
    xml::TXmlNode g = Grupo(infCte, "toma");
    if (simp) {
        AddNode(g, tcStr, "#036", "toma", 1, 1, 1, TomaToStr(t.Toma), "Tomador do Serviço");
        AddNode(g, tcStr, "#037", "indIEToma", 1, 1, 1, TindIEDestToStr(t.indIEToma), "Indicador de I.E. do tomador");
    }
    if (t.enderToma.cPais == 0) t.enderToma.cPais = 1058;
    GerarCNPJCPFParte(g, "#064", "#065", t.CNPJCPF, t.enderToma.cPais);
    GerarIE(g, t.IE, t.enderToma.UF);
    // Only the simplified CT-e hides its taker's name in homologation.
    const bool simplificado = m_cte.ide.tpCTe == TdcteTipoCTe::tcCTeSimp || m_cte.ide.tpCTe == TdcteTipoCTe::tcSubstCTeSimpl;
    const bool homologacao = simplificado && m_cte.ide.tpAmb == TREVuTipoAmbiente::taHomologacao;
    AddNode(g, tcStr, "#068", "xNome", 2, 60, 1,
            homologacao ? std::string("CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL") : t.xNome,
            "Razão social ou Nome");
    AddNode(g, tcStr, "#069", "xFant", 2, 60, 0, t.xFant, "Nome fantasia");
    AddNode(g, tcStr, "#070", "fone", 7, 12, 0, OnlyNumber(t.fone), "Telefone");
    GerarEndereco(g, "enderToma", t.enderToma);
    AddNode(g, tcStr, "#082", "email", 1, 60, 0, t.email, "Endereço de E-mail");
}

}  // namespace cte
