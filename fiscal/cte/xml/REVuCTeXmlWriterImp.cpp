// The service values (vPrest and its components) and the taxes (imp): the seven ICMS shapes, the
// ICMS shared with the state where the service ends, the federal taxes of the CT-e OS and the total.
#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

#include "platform/rtl/SysUtils.h"

namespace cte {

using enum TREVuTipoCampo;

namespace {

constexpr std::string_view kDescCST = "Código da situação tributária ";

bool Positivo(const Currency& c)
{
    return c > Currency();
}

}  // namespace

void TCTeXmlWriter::GerarVPrest(xml::TXmlNode infCte)
{
    const TVPrest& v = m_cte.vPrest;
    xml::TXmlNode g = Grupo(infCte, "vPrest");
    AddNode(g, tcDe2, "#209", "vTPrest", 1, 15, 1, v.vTPrest, "Valor total da prestação do serviço");
    AddNode(g, tcDe2, "#210", "vRec", 1, 15, 1, v.vRec, "Valor a Receber");
    GerarComp(g, v.Comp);
}

void TCTeXmlWriter::GerarComp(xml::TXmlNode parent, const TCompCollection& lista)
{
    for (const TCompCollectionItem& item : lista) {
        // A component without name or value says nothing: it is skipped.
        if (Trim(item.xNome).empty() || item.vComp.IsZero()) continue;
        xml::TXmlNode g = Grupo(parent, "Comp");
        AddNode(g, tcStr, "#212", "xNome", 1, 15, 1, item.xNome, "Nome do Componente");
        AddNode(g, tcDe2, "#213", "vComp", 1, 15, 1, item.vComp, "Valor do Componente");
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#211", "Comp", "");
}

void TCTeXmlWriter::GerarImp(xml::TXmlNode infCte)
{
    const TImp& imp = m_cte.imp;
    xml::TXmlNode g = Grupo(infCte, "imp");
    GerarICMS(g);
    AddNode(g, tcDe2, "#250", "vTotTrib", 1, 15, 0, imp.vTotTrib, "Valor do Componente");
    AddNode(g, tcStr, "#251", "infAdFisco", 1, 2000, 0, imp.infAdFisco, "Informações adicionais de interesse do Fisco");
    GerarICMSUFFim(g);
    if (!Versao(TVersaoCTe::ve200) && Modelo(TModeloCTe::moCTeOS)) GerarInfTribFed(g);
    if (Versao(TVersaoCTe::ve400) && imp.IBSCBS.CST != TCSTIBSCBS::cstNenhum && !imp.IBSCBS.cClassTrib.empty())
        GerarIBSCBS(g);
    if (Versao(TVersaoCTe::ve400) && (Modelo(TModeloCTe::moCTe) || Modelo(TModeloCTe::moCTeOS)))
        AddNode(g, tcDe2, "#250", "vTotDFe", 1, 15, 0, imp.vTotDFe, "Valor total do documento fiscal");
}

void TCTeXmlWriter::GerarICMS(xml::TXmlNode imp)
{
    const TICMS& icms = m_cte.imp.ICMS;
    xml::TXmlNode g = Grupo(imp, "ICMS");
    // The relief and its benefit code go together, only when there is a relief.
    const auto desoneracao = [this](xml::TXmlNode s, double vICMSDeson, const std::string& cBenef) {
        if (vICMSDeson <= 0) return;
        AddNode(s, tcDe2, "#227", "vICMSDeson", 1, 15, 1, vICMSDeson, "Valor de ICMS de Desoneração");
        AddNode(s, tcStr, "#228", "cBenef", 8, 10, 1, cBenef, "Código do Benefício Fiscal");
    };

    switch (icms.SituTrib) {
    case TCSTIcms::cst00: {
        const TCST00& c = icms.ICMS00;
        xml::TXmlNode s = Grupo(g, "ICMS00");
        AddNode(s, tcStr, "#217", "CST", 2, 2, 1, TCSTIcmsToStr(c.CST), kDescCST);
        AddNode(s, tcDe2, "#218", "vBC", 1, 15, 1, c.vBC, "Valor da BC do ICMS");
        AddNode(s, tcDe2, "#219", "pICMS", 1, 5, 1, c.pICMS, "Alíquota do imposto");
        AddNode(s, tcDe2, "#220", "vICMS", 1, 15, 1, c.vICMS, "Valor do ICMS");
        break;
    }
    case TCSTIcms::cst20: {
        const TCST20& c = icms.ICMS20;
        xml::TXmlNode s = Grupo(g, "ICMS20");
        AddNode(s, tcStr, "#217", "CST", 2, 2, 1, TCSTIcmsToStr(c.CST), kDescCST);
        AddNode(s, tcDe2, "#223", "pRedBC", 1, 5, 1, c.pRedBC, "Percentual da Redução de BC");
        AddNode(s, tcDe2, "#224", "vBC", 1, 15, 1, c.vBC, "Valor da BC do ICMS");
        AddNode(s, tcDe2, "#225", "pICMS", 1, 5, 1, c.pICMS, "Alíquota do imposto");
        AddNode(s, tcDe2, "#226", "vICMS", 1, 15, 1, c.vICMS, "Valor do ICMS");
        desoneracao(s, c.vICMSDeson, c.cBenef);
        break;
    }
    case TCSTIcms::cst40:
    case TCSTIcms::cst41:
    case TCSTIcms::cst51: {
        const TCST45& c = icms.ICMS45;
        xml::TXmlNode s = Grupo(g, "ICMS45");
        AddNode(s, tcStr, "#228", "CST", 2, 2, 1, TCSTIcmsToStr(c.CST), kDescCST);
        desoneracao(s, c.vICMSDeson, c.cBenef);
        break;
    }
    case TCSTIcms::cst60: {
        const TCST60& c = icms.ICMS60;
        xml::TXmlNode s = Grupo(g, "ICMS60");
        AddNode(s, tcStr, "#230", "CST", 2, 2, 1, TCSTIcmsToStr(c.CST), kDescCST);
        AddNode(s, tcDe2, "#231", "vBCSTRet", 1, 15, 1, c.vBCSTRet, "Valor da BC do ICMS");
        AddNode(s, tcDe2, "#232", "vICMSSTRet", 1, 15, 1, c.vICMSSTRet, "Valor do ICMS");
        AddNode(s, tcDe2, "#233", "pICMSSTRet", 1, 5, 1, c.pICMSSTRet, "Alíquota do imposto");
        AddNode(s, tcDe2, "#234", "vCred", 1, 15, 0, c.vCred, "Valor do Crédito outorgado/presumido");
        desoneracao(s, c.vICMSDeson, c.cBenef);
        break;
    }
    case TCSTIcms::cst90: {
        const TCST90& c = icms.ICMS90;
        xml::TXmlNode s = Grupo(g, "ICMS90");
        AddNode(s, tcStr, "#236", "CST", 2, 2, 1, TCSTIcmsToStr(c.CST), kDescCST);
        AddNode(s, tcDe2, "#237", "pRedBC", 1, 5, 0, c.pRedBC, "Percentual da Redução de BC");
        AddNode(s, tcDe2, "#238", "vBC", 1, 15, 1, c.vBC, "Valor da BC do ICMS");
        AddNode(s, tcDe2, "#239", "pICMS", 1, 5, 1, c.pICMS, "Alíquota do imposto");
        AddNode(s, tcDe2, "#240", "vICMS", 1, 15, 1, c.vICMS, "Valor do ICMS");
        AddNode(s, tcDe2, "#241", "vCred", 1, 15, 0, c.vCred, "Valor do Crédito outorgado/presumido");
        desoneracao(s, c.vICMSDeson, c.cBenef);
        break;
    }
    case TCSTIcms::cstICMSOutraUF: {
        const TICMSOutraUF& c = icms.ICMSOutraUF;
        xml::TXmlNode s = Grupo(g, "ICMSOutraUF");
        AddNode(s, tcStr, "#243", "CST", 2, 2, 1, TCSTIcmsToStr(c.CST), kDescCST);
        AddNode(s, tcDe2, "#244", "pRedBCOutraUF", 1, 5, 0, c.pRedBCOutraUF, "Percentual da Redução de BC");
        AddNode(s, tcDe2, "#245", "vBCOutraUF", 1, 15, 1, c.vBCOutraUF, "Valor da BC do ICMS");
        AddNode(s, tcDe2, "#246", "pICMSOutraUF", 1, 5, 1, c.pICMSOutraUF, "Alíquota do imposto");
        AddNode(s, tcDe2, "#247", "vICMSOutraUF", 1, 15, 1, c.vICMSOutraUF, "Valor do ICMS");
        desoneracao(s, c.vICMSDeson, c.cBenef);
        break;
    }
    case TCSTIcms::cstICMSSN: {
        const TICMSSN& c = icms.ICMSSN;
        xml::TXmlNode s = Grupo(g, "ICMSSN");
        if (!Versao(TVersaoCTe::ve200)) AddNode(s, tcStr, "#248", "CST", 2, 2, 1, "90", kDescCST);
        AddNode(s, tcInt, "#249", "indSN", 1, 1, 1, c.indSN, "Indicador de Simples Nacional");
        break;
    }
    default: break;  // no shape of the CT-e: the ICMS element stays empty
    }
}

void TCTeXmlWriter::GerarICMSUFFim(xml::TXmlNode imp)
{
    const TICMSUFFim& u = m_cte.imp.ICMSUFFim;
    const bool semValores = u.vBCUFFim.IsZero() && u.pFCPUFFim.IsZero() && u.pICMSUFFim.IsZero() &&
                            u.vFCPUFFim.IsZero() && u.vICMSUFFim.IsZero() && u.vICMSUFIni.IsZero();
    // A journey between two states for a taker who pays no ICMS always carries the group.
    const bool partilha = m_cte.ide.UFIni != m_cte.ide.UFFim && m_cte.ide.indIEToma == TindIEDest::inNaoContribuinte;
    if (semValores && !partilha) return;
    xml::TXmlNode g = Grupo(imp, "ICMSUFFim");
    AddNode(g, tcDe2, "#244", "vBCUFFim", 1, 15, 1, u.vBCUFFim, "Valor da BC do ICMS");
    AddNode(g, tcDe2, "#245", "pFCPUFFim", 1, 5, 1, u.pFCPUFFim, "Alíquota do imposto");
    AddNode(g, tcDe2, "#246", "pICMSUFFim", 1, 5, 1, u.pICMSUFFim, "Alíquota do imposto");
    AddNode(g, tcDe2, "#247", "pICMSInter", 1, 5, 1, u.pICMSInter, "Alíquota do imposto");
    AddNode(g, tcDe2, "#247", "vFCPUFFim", 1, 15, 1, u.vFCPUFFim, "Valor do ICMS");
    AddNode(g, tcDe2, "#247", "vICMSUFFim", 1, 15, 1, u.vICMSUFFim, "Valor do ICMS");
    AddNode(g, tcDe2, "#247", "vICMSUFIni", 1, 15, 1, u.vICMSUFIni, "Valor do ICMS");
}

void TCTeXmlWriter::GerarInfTribFed(xml::TXmlNode imp)
{
    const TinfTribFed& t = m_cte.imp.infTribFed;
    const TToma& toma = m_cte.toma;
    const bool empresaOuExterior = OnlyNumber(Trim(toma.CNPJCPF)).size() == 14 || toma.enderToma.cPais != 1058;
    const bool pessoas = m_cte.ide.tpServ == TdcteTipoServico::tsTranspPessoas ||
                         m_cte.ide.tpServ == TdcteTipoServico::tsExcessoBagagem;
    const bool inssObrigatorio = empresaOuExterior && pessoas;
    if (!Positivo(t.vPIS) && !Positivo(t.vCOFINS) && !Positivo(t.vIR) && !Positivo(t.vINSS) && !Positivo(t.vCSLL) &&
        !inssObrigatorio)
        return;
    xml::TXmlNode g = Grupo(imp, "infTribFed");
    AddNode(g, tcDe2, "#244", "vPIS", 1, 15, 0, t.vPIS, "Valor do PIS");
    AddNode(g, tcDe2, "#244", "vCOFINS", 1, 15, 0, t.vCOFINS, "Valor do COFINS");
    AddNode(g, tcDe2, "#244", "vIR", 1, 15, 0, t.vIR, "Valor do IR");
    AddNode(g, tcDe2, "#244", "vINSS", 1, 15, inssObrigatorio ? 1 : 0, t.vINSS, "Valor do INSS");
    AddNode(g, tcDe2, "#244", "vCSLL", 1, 15, 0, t.vCSLL, "Valor do CSLL");
}

}  // namespace cte
