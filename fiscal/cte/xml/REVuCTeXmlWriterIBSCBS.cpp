// The tax reform's IBSCBS group inside imp: the situation and classification, the values of the
// state and municipal IBS and of the CBS with their deferral, return and reduction, the regular and
// government-purchase taxation and the credit reversal. Which document takes the value groups
// depends on its model and situation code.
#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

namespace cte {

using enum TREVuTipoCampo;

namespace {

constexpr std::string_view kDescCSTIBSCBS = "Código da situação tributária ";
constexpr std::string_view kDescClassTrib = "Código de Classificação Tributária do IBS e CBS";

}  // namespace

void TCTeXmlWriter::GerarIBSCBS(xml::TXmlNode imp)
{
    const TIBSCBS& t = m_cte.imp.IBSCBS;
    if (t.CST == TCSTIBSCBS::cstNenhum || t.cClassTrib.empty()) return;
    xml::TXmlNode g = Grupo(imp, "IBSCBS");
    AddNode(g, tcStr, "#1", "CST", 3, 3, 1, TCSTIBSCBSToStr(t.CST), kDescCSTIBSCBS);
    AddNode(g, tcStr, "#2", "cClassTrib", 6, 6, 1, t.cClassTrib, kDescClassTrib);
    if (t.indDoacao == TIndicadorEx::tieSim) AddNode(g, tcStr, "#3", "indDoacao", 1, 1, 0, "1", "Informar quando doação");

    // The CT-e OS takes the value groups for its own situations; the GTV-e never.
    const bool cst000 = t.CST == TCSTIBSCBS::cst000;
    bool valores = false;
    if (Modelo(TModeloCTe::moCTe) || Modelo(TModeloCTe::moCTeSimp))
        valores = cst000 || t.CST == TCSTIBSCBS::cst200;
    else if (Modelo(TModeloCTe::moCTeOS))
        valores = cst000 || t.CST == TCSTIBSCBS::cst222;
    if (valores) GerargIBSCBS(g, t.gIBSCBS);

    if (t.gEstornoCred.vIBSEstCred > 0 || t.gEstornoCred.vCBSEstCred > 0) GerargEstornoCred(g, t.gEstornoCred);
}

void TCTeXmlWriter::GerargIBSCBS(xml::TXmlNode IBSCBS, const TgIBSCBS& v)
{
    xml::TXmlNode g = Grupo(IBSCBS, "gIBSCBS");
    AddNode(g, tcDe2, "#4", "vBC", 1, 15, 1, v.vBC, "Valor da BC do ICMS");
    GerargIBSValores(g, "gIBSUF", "pIBSUF", "#6", "Alíquota do IBS de competência das UF", v.gIBSUF.pIBS, v.gIBSUF.gDif,
                     v.gIBSUF.gDevTrib, v.gIBSUF.gRed, "vIBSUF", "#23", "Valor do IBS de competência da UF",
                     v.gIBSUF.vIBS);
    GerargIBSValores(g, "gIBSMun", "pIBSMun", "#6", "Alíquota do IBS de competência do Município", v.gIBSMun.pIBS,
                     v.gIBSMun.gDif, v.gIBSMun.gDevTrib, v.gIBSMun.gRed, "vIBSMun", "#23",
                     "Valor do IBS de competência do Município", v.gIBSMun.vIBS);
    AddNode(g, tcDe2, "#26a", "vIBS", 1, 15, 1, v.vIBS, "Valor da IBS");
    GerargIBSValores(g, "gCBS", "pCBS", "#44", "Alíquota da CBS", v.gCBS.pCBS, v.gCBS.gDif, v.gCBS.gDevTrib,
                     v.gCBS.gRed, "vCBS", "#61", "Valor da CBS", v.gCBS.vCBS);
    if (v.gTribRegular.CSTReg != TCSTIBSCBS::cstNenhum) GerargTribRegular(g, v.gTribRegular);
    if (v.gTribCompraGov.pAliqIBSUF > 0 && m_cte.ide.gCompraGov.tpEnteGov != TtpEnteGov::tcgNenhum)
        GerargTribCompraGov(g, v.gTribCompraGov);
}

void TCTeXmlWriter::GerargIBSValores(xml::TXmlNode gIBSCBS, std::string_view grupo, std::string_view tagAliquota,
                                     std::string_view idAliquota, std::string_view descAliquota, double aliquota,
                                     const TgDif& dif, const TgDevTrib& devTrib, const TgRed& red,
                                     std::string_view tagValor, std::string_view idValor, std::string_view descValor,
                                     double valor)
{
    xml::TXmlNode g = Grupo(gIBSCBS, grupo);
    AddNode(g, tcDe4, idAliquota, tagAliquota, 1, 7, 1, aliquota, descAliquota);
    // Each sub-group is asked for by its percentage or value, not by what else it holds.
    if (dif.pDif > 0) GerargDif(g, dif);
    if (devTrib.vDevTrib > 0) GerargDevTrib(g, devTrib);
    // A government purchase with a reducer reduces every rate, so gRed goes even with both at zero.
    if (red.pRedAliq > 0 || red.pAliqEfet > 0 || m_cte.ide.gCompraGov.pRedutor > 0) GerargRed(g, red);
    AddNode(g, tcDe2, idValor, tagValor, 1, 15, 1, valor, descValor);
}

void TCTeXmlWriter::GerargDif(xml::TXmlNode parent, const TgDif& d)
{
    xml::TXmlNode g = Grupo(parent, "gDif");
    AddNode(g, tcDe4, "#10", "pDif", 1, 7, 1, d.pDif, "Percentual de diferimento");
    AddNode(g, tcDe2, "#11", "vDif", 1, 15, 1, d.vDif, "Valor do Diferimento");
}

void TCTeXmlWriter::GerargDevTrib(xml::TXmlNode parent, const TgDevTrib& d)
{
    xml::TXmlNode g = Grupo(parent, "gDevTrib");
    AddNode(g, tcDe2, "#13", "vDevTrib", 1, 15, 1, d.vDevTrib, "Valor do tributo devolvido");
}

void TCTeXmlWriter::GerargRed(xml::TXmlNode parent, const TgRed& r)
{
    xml::TXmlNode g = Grupo(parent, "gRed");
    AddNode(g, tcDe4, "#15", "pRedAliq", 1, 7, 1, r.pRedAliq, "Percentual da redução de alíquota");
    AddNode(g, tcDe4, "#16", "pAliqEfet", 1, 7, 1, r.pAliqEfet,
            "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo");
}

void TCTeXmlWriter::GerargTribRegular(xml::TXmlNode gIBSCBS, const TgTribRegular& r)
{
    xml::TXmlNode g = Grupo(gIBSCBS, "gTribRegular");
    AddNode(g, tcStr, "#56", "CSTReg", 3, 3, 1, TCSTIBSCBSToStr(r.CSTReg), kDescCSTIBSCBS);
    AddNode(g, tcStr, "#57", "cClassTribReg", 6, 6, 1, r.cClassTribReg, kDescClassTrib);
    AddNode(g, tcDe4, "#58", "pAliqEfetRegIBSUF", 1, 7, 1, r.pAliqEfetRegIBSUF, "Valor da alíquota");
    AddNode(g, tcDe2, "#59", "vTribRegIBSUF", 1, 15, 1, r.vTribRegIBSUF, "Valor do Tributo");
    AddNode(g, tcDe4, "#60", "pAliqEfetRegIBSMun", 1, 7, 1, r.pAliqEfetRegIBSMun, "Valor da alíquota");
    AddNode(g, tcDe2, "#61", "vTribRegIBSMun", 1, 15, 1, r.vTribRegIBSMun, "Valor do Tributo");
    AddNode(g, tcDe4, "#62", "pAliqEfetRegCBS", 1, 7, 1, r.pAliqEfetRegCBS, "Valor da alíquota");
    AddNode(g, tcDe2, "#63", "vTribRegCBS", 1, 15, 1, r.vTribRegCBS, "Valor do Tributo");
}

void TCTeXmlWriter::GerargTribCompraGov(xml::TXmlNode gIBSCBS, const TgTribCompraGov& c)
{
    xml::TXmlNode g = Grupo(gIBSCBS, "gTribCompraGov");
    AddNode(g, tcDe4, "#1", "pAliqIBSUF", 1, 7, 1, c.pAliqIBSUF, "Aliquota do IBS UF");
    AddNode(g, tcDe2, "#1", "vTribIBSUF", 1, 15, 1, c.vTribIBSUF, "Valor da Tributação do IBS UF");
    AddNode(g, tcDe4, "#1", "pAliqIBSMun", 1, 7, 1, c.pAliqIBSMun, "Aliquota do IBS Municipal");
    AddNode(g, tcDe2, "#1", "vTribIBSMun", 1, 15, 1, c.vTribIBSMun, "Valor da Tributação do IBS Municipal");
    AddNode(g, tcDe4, "#1", "pAliqCBS", 1, 7, 1, c.pAliqCBS, "Aliquota do CBS");
    AddNode(g, tcDe2, "#1", "vTribCBS", 1, 15, 1, c.vTribCBS, "Valor da Tributação do CBS");
}

void TCTeXmlWriter::GerargEstornoCred(xml::TXmlNode IBSCBS, const TgEstornoCred& e)
{
    xml::TXmlNode g = Grupo(IBSCBS, "gEstornoCred");
    AddNode(g, tcDe2, "#1", "vIBSEstCred", 1, 15, 1, e.vIBSEstCred, "Valor do IBS a ser estornado");
    AddNode(g, tcDe2, "#1", "vCBSEstCred", 1, 15, 1, e.vCBSEstCred, "Valor do CBS a ser estornado");
}

}  // namespace cte
