// The groups of the consumption-tax reform written by the item writer: the item's IBSCBS group with
// its sub-groups, the item's referenced document (DFeReferenciado) and the IBSCBSTot totals.
// Values are written with two decimals and rates with four; every field is mandatory (a zero is
// written as zero) unless it says otherwise.

#include "fiscal/nfe/xml/NFeXmlWriterDet.h"

#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <string>

namespace {

// "yyyy-mm" of a period of assessment; no date gives the empty text (and the field's alert).
std::string Competencia(TDateTime data)
{
    if (data == TDateTime()) return "";
    return FormatDateTime("yyyy-mm", data, TFormatSettings::Invariant());
}

} // namespace

bool TNFeXmlDetWriter::CompraGovernamental()
{
    const TgCompraGov& g = Doc().Ide.gCompraGov;
    return g.tpEnteGov != TtpEnteGov::tcgNenhum && g.tpOperGov != TtpOperGov::togNenhum;
}

void TNFeXmlDetWriter::GerarIBSCBS(xml::TXmlNode imposto, const TIBSCBS& t)
{
    if (t.CST == TCSTIBSCBS::cstNenhum || t.cClassTrib.empty()) return;
    m_writer.GerarGrupoIBSCBSTot = true;
    const bool nfe55 = Doc().Ide.modelo == 55;

    xml::TXmlNode g = Grupo(imposto, "IBSCBS");
    Add(g, TC::tcStr, "UB12", "CST", 3, 3, M, TCSTIBSCBSToStr(t.CST), "Código da situação tributária ");
    Add(g, TC::tcStr, "UB13", "cClassTrib", 6, 6, M, t.cClassTrib, "Código de Classificação Tributária do IBS e CBS");
    if (t.indDoacao == TIndicadorEx::tieSim) Add(g, TC::tcStr, "#3", "indDoacao", 1, 1, O, "1", "Informar quando doação");

    using C = TCSTIBSCBS;
    switch (t.CST) {
    case C::cst000:
    case C::cst200:
    case C::cst220:
    case C::cst510: GerarGIBSCBS(g, t.gIBSCBS); break;
    case C::cst515:
    case C::cst550:
    case C::cst830:
        if (nfe55) GerarGIBSCBS(g, t.gIBSCBS);
        break;
    case C::cst620: GerarGIBSCBSMono(g, t.gIBSCBSMono); break;
    case C::cst800:
        if (nfe55) GerarGTransfCred(g, t.gTransfCred);
        break;
    case C::cst811:
        if (nfe55) GerarGAjusteCompet(g, t.gAjusteCompet);
        break;
    default: break;
    }

    if (t.gEstornoCred.vIBSEstCred > 0 || t.gEstornoCred.vCBSEstCred > 0 ||
        (nfe55 && Doc().Ide.tpNFDebito == TtpNFDebito::tdPerdaEmEstoque))
        GerarGEstornoCred(g, t.gEstornoCred);

    if (t.gCredPresOper.cCredPres != TcCredPres::cpNenhum) GerarGCredPresOper(g, t.gCredPresOper);
    else if (t.gCredPresIBSZFM.tpCredPresIBSZFM != TTpCredPresIBSZFM::tcpNenhum)
        GerarGCredPresIBSZFM(g, t.gCredPresIBSZFM);
}

void TNFeXmlDetWriter::GerarGIBSCBS(xml::TXmlNode pai, const TgIBSCBS& t)
{
    xml::TXmlNode g = Grupo(pai, "gIBSCBS");
    Add(g, TC::tcDe2, "UB16", "vBC", 1, 15, M, t.vBC, "Valor da BC do ICMS");
    GerarGIBSParcela(g, "gIBSUF", t.gIBSUF, t.gIBSUF.pIBSUF, t.gIBSUF.vIBSUF, "UB18", "pIBSUF",
                     "Alíquota do IBS de competência das UF", "UB35", "vIBSUF", "Valor do IBS de competência da UF");
    GerarGIBSParcela(g, "gIBSMun", t.gIBSMun, t.gIBSMun.pIBSMun, t.gIBSMun.vIBSMun, "UB18", "pIBSMun",
                     "Alíquota do IBS de competência do Município", "UB35", "vIBSMun",
                     "Valor do IBS de competência do Município");
    Add(g, TC::tcDe2, "UB35", "vIBS", 1, 15, M, t.vIBS, "Valor da IBS");
    GerarGIBSParcela(g, "gCBS", t.gCBS, t.gCBS.pCBS, t.gCBS.vCBS, "UB61", "pCBS", "Alíquota da CBS", "UB83", "vCBS",
                     "Valor da CBS");
    if (t.gTribRegular.CSTReg != TCSTIBSCBS::cstNenhum) GerarGTribRegular(g, t.gTribRegular);
    if (CompraGovernamental()) GerarGTribCompraGov(g, t.gTribCompraGov);
}

template <class G>
void TNFeXmlDetWriter::GerarGIBSParcela(xml::TXmlNode pai, std::string_view nome, const G& t, double aliq,
                                        double valor, std::string_view idAliq, std::string_view tagAliq,
                                        std::string_view descAliq, std::string_view idValor,
                                        std::string_view tagValor, std::string_view descValor)
{
    xml::TXmlNode g = Grupo(pai, nome);
    Add(g, TC::tcDe4, idAliq, tagAliq, 1, 7, M, aliq, descAliq);
    if (t.gDif.pDif > 0) {
        xml::TXmlNode d = Grupo(g, "gDif");
        Add(d, TC::tcDe4, "UB22", "pDif", 1, 7, M, t.gDif.pDif, "Percentual do diferimento");
        Add(d, TC::tcDe2, "UB23", "vDif", 1, 15, M, t.gDif.vDif, "Valor do Diferimento");
    }
    if (t.gDevTrib.vDevTrib > 0) {
        xml::TXmlNode d = Grupo(g, "gDevTrib");
        Add(d, TC::tcDe2, "UB25", "vDevTrib", 1, 15, M, t.gDevTrib.vDevTrib, "Valor do tributo devolvido");
    }
    if (t.gRed.pRedAliq > 0 || t.gRed.pAliqEfet > 0 || CompraGovernamental()) {
        xml::TXmlNode r = Grupo(g, "gRed");
        Add(r, TC::tcDe4, "UB27", "pRedAliq", 1, 7, M, t.gRed.pRedAliq, "Percentual da redução de alíquota");
        Add(r, TC::tcDe4, "UB28", "pAliqEfet", 1, 7, M, t.gRed.pAliqEfet,
            "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo");
    }
    Add(g, TC::tcDe2, idValor, tagValor, 1, 15, M, valor, descValor);
}

void TNFeXmlDetWriter::GerarGTribRegular(xml::TXmlNode pai, const TgTribRegular& t)
{
    constexpr std::string_view aliq = "Valor da alíquota", valor = "Valor do Tributo";
    xml::TXmlNode g = Grupo(pai, "gTribRegular");
    Add(g, TC::tcStr, "#56", "CSTReg", 3, 3, M, TCSTIBSCBSToStr(t.CSTReg), "Código da situação tributária ");
    Add(g, TC::tcStr, "#57", "cClassTribReg", 6, 6, M, t.cClassTribReg, "Código de Classificação Tributária do IBS e CBS");
    Add(g, TC::tcDe4, "#58", "pAliqEfetRegIBSUF", 1, 7, M, t.pAliqEfetRegIBSUF, aliq);
    Add(g, TC::tcDe2, "#59", "vTribRegIBSUF", 1, 15, M, t.vTribRegIBSUF, valor);
    Add(g, TC::tcDe4, "#60", "pAliqEfetRegIBSMun", 1, 7, M, t.pAliqEfetRegIBSMun, aliq);
    Add(g, TC::tcDe2, "#61", "vTribRegIBSMun", 1, 15, M, t.vTribRegIBSMun, valor);
    Add(g, TC::tcDe4, "#62", "pAliqEfetRegCBS", 1, 7, M, t.pAliqEfetRegCBS, aliq);
    Add(g, TC::tcDe2, "#63", "vTribRegCBS", 1, 15, M, t.vTribRegCBS, valor);
}

void TNFeXmlDetWriter::GerarGTribCompraGov(xml::TXmlNode pai, const TgTribCompraGov& t)
{
    xml::TXmlNode g = Grupo(pai, "gTribCompraGov");
    Add(g, TC::tcDe4, "#1", "pAliqIBSUF", 1, 7, M, t.pAliqIBSUF, "Aliquota do IBS UF");
    Add(g, TC::tcDe2, "#1", "vTribIBSUF", 1, 15, M, t.vTribIBSUF, "Valor da Tributação do IBS UF");
    Add(g, TC::tcDe4, "#1", "pAliqIBSMun", 1, 7, M, t.pAliqIBSMun, "Aliquota do IBS Municipal");
    Add(g, TC::tcDe2, "#1", "vTribIBSMun", 1, 15, M, t.vTribIBSMun, "Valor da Tributação do IBS Municipal");
    Add(g, TC::tcDe4, "#1", "pAliqCBS", 1, 7, M, t.pAliqCBS, "Aliquota do CBS");
    Add(g, TC::tcDe2, "#1", "vTribCBS", 1, 15, M, t.vTribCBS, "Valor da Tributação do CBS");
}

void TNFeXmlDetWriter::GerarGIBSCBSMono(xml::TXmlNode pai, const TgIBSCBSMono& t)
{
    xml::TXmlNode g = Grupo(pai, "gIBSCBSMono");
    const TgMonoPadrao& p = t.gMonoPadrao;
    if (p.adRemIBS > 0 || p.adRemCBS > 0 || p.vIBSMono > 0 || p.vCBSMono > 0) {
        xml::TXmlNode s = Grupo(g, "gMonoPadrao");
        Add(s, TC::tcDe4, "UB85", "qBCMono", 1, 15, O, p.qBCMono, "Quantidade tributada");
        Add(s, TC::tcDe4, "UB86", "adRemIBS", 1, 7, M, p.adRemIBS, "Alíquota ad rem do IBS");
        Add(s, TC::tcDe4, "UB87", "adRemCBS", 1, 7, M, p.adRemCBS, "Alíqutoa ad rem da CBS");
        Add(s, TC::tcDe2, "UB88", "vIBSMono", 1, 15, M, p.vIBSMono, "Valor do IBS monofásico");
        Add(s, TC::tcDe2, "UB89", "vCBSMono", 1, 15, M, p.vCBSMono, "Valor da CBS monofásica");
    }
    const TgMonoReten& r = t.gMonoReten;
    if (r.adRemIBSReten > 0 || r.vIBSMonoReten > 0 || r.adRemCBSReten > 0 || r.vCBSMonoReten > 0) {
        xml::TXmlNode s = Grupo(g, "gMonoReten");
        Add(s, TC::tcDe4, "UB91", "qBCMonoReten", 1, 15, O, r.qBCMonoReten, "Quantidade tributada sujeita a retenção");
        Add(s, TC::tcDe4, "UB92", "adRemIBSReten", 1, 7, M, r.adRemIBSReten,
            "Alíquota ad rem do imposto sujeito a retenção");
        Add(s, TC::tcDe2, "UB93", "vIBSMonoReten", 1, 15, M, r.vIBSMonoReten, "Valor do IBS monofásico sujeito a retenção");
        Add(s, TC::tcDe4, "UB92", "adRemCBSReten", 1, 7, M, r.adRemCBSReten,
            "Alíquota ad rem do imposto sujeito a retenção");
        Add(s, TC::tcDe2, "UB93", "vCBSMonoReten", 1, 15, M, r.vCBSMonoReten);
    }
    const TgMonoRet& a = t.gMonoRet;
    if (a.adRemIBSRet > 0 || a.vIBSMonoRet > 0 || a.adRemCBSRet > 0 || a.vCBSMonoRet > 0) {
        xml::TXmlNode s = Grupo(g, "gMonoRet");
        Add(s, TC::tcDe4, "UB91", "qBCMonoRet", 1, 15, O, a.qBCMonoRet, "Quantidade tributada retida anteriormente");
        Add(s, TC::tcDe4, "UB92", "adRemIBSRet", 1, 7, M, a.adRemIBSRet, "Alíquota ad rem do imposto retido anteriormente");
        Add(s, TC::tcDe2, "UB93", "vIBSMonoRet", 1, 15, M, a.vIBSMonoRet, "Valor do IBS monofásico retido anteriormente");
        Add(s, TC::tcDe4, "UB92", "adRemCBSRet", 1, 7, M, a.adRemCBSRet, "Alíquota ad rem do imposto retido anteriormente");
        Add(s, TC::tcDe2, "UB93", "vCBSMonoRet", 1, 15, M, a.vCBSMonoRet, "Valor da CBS monofásica retida anteriormente");
    }
    const TgMonoDif& d = t.gMonoDif;
    if (d.pDifIBS > 0 || d.vIBSMonoDif > 0 || d.pDifCBS > 0 || d.vCBSMonoDif > 0) {
        xml::TXmlNode s = Grupo(g, "gMonoDif");
        Add(s, TC::tcDe4, "UB100", "pDifIBS", 1, 7, M, d.pDifIBS, "Percentual do diferimento do imposto monofásico");
        Add(s, TC::tcDe2, "UB101", "vIBSMonoDif", 1, 15, M, d.vIBSMonoDif, "Valor do IBS mono diferido.");
        Add(s, TC::tcDe4, "UB102", "pDifCBS", 1, 7, M, d.pDifCBS, "Percentual do diferimento do imposto monofásico");
        Add(s, TC::tcDe2, "UB103", "vCBSMonoDif", 1, 15, M, d.vCBSMonoDif, "Valor do CBS Mono diferido.");
    }
    Add(g, TC::tcDe2, "UB104", "vTotIBSMonoItem", 1, 15, M, t.vTotIBSMonoItem, "Total de IBS Monofásico.");
    Add(g, TC::tcDe2, "UB105", "vTotCBSMonoItem", 1, 15, M, t.vTotCBSMonoItem, "Total da CBS Monofásica");
}

void TNFeXmlDetWriter::GerarGTransfCred(xml::TXmlNode pai, const TgTransfCred& t)
{
    xml::TXmlNode g = Grupo(pai, "gTransfCred");
    Add(g, TC::tcDe2, "UB85", "vIBS", 1, 15, M, t.vIBS, "Valor da IBS");
    Add(g, TC::tcDe2, "UB86", "vCBS", 1, 15, M, t.vCBS, "Valor da CBS");
}

void TNFeXmlDetWriter::GerarGAjusteCompet(xml::TXmlNode pai, const TgAjusteCompet& t)
{
    xml::TXmlNode g = Grupo(pai, "gAjusteCompet");
    Add(g, TC::tcStr, "UB112", "competApur", 7, 7, M, Competencia(t.competApur));
    Add(g, TC::tcDe2, "UB113", "vIBS", 1, 15, M, t.vIBS, "Valor da IBS");
    Add(g, TC::tcDe2, "UB114", "vCBS", 1, 15, M, t.vCBS, "Valor da CBS");
}

void TNFeXmlDetWriter::GerarGEstornoCred(xml::TXmlNode pai, const TgEstornoCred& t)
{
    xml::TXmlNode g = Grupo(pai, "gEstornoCred");
    Add(g, TC::tcDe2, "#1", "vIBSEstCred", 1, 15, M, t.vIBSEstCred, "Valor do IBS a ser estornado");
    Add(g, TC::tcDe2, "#1", "vCBSEstCred", 1, 15, M, t.vCBSEstCred, "Valor do CBS a ser estornado");
}

void TNFeXmlDetWriter::GerarGCredPresOper(xml::TXmlNode pai, const TgCredPresOper& t)
{
    xml::TXmlNode g = Grupo(pai, "gCredPresOper");
    Add(g, TC::tcDe2, "#1", "vBCCredPres", 1, 15, M, t.vBCCredPres,
        "Valor da Base de Cálculo do Crédito Presumido da Operação ");
    Add(g, TC::tcStr, "#1", "cCredPres", 2, 2, M, TcCredPresToStr(t.cCredPres),
        "Código de Classificação do Crédito Presumido");
    if (t.gIBSCredPres.pCredPres > 0) GerarGIBSCBSCredPres(g, "gIBSCredPres", t.gIBSCredPres);
    if (t.gCBSCredPres.pCredPres > 0) GerarGIBSCBSCredPres(g, "gCBSCredPres", t.gCBSCredPres);
}

void TNFeXmlDetWriter::GerarGIBSCBSCredPres(xml::TXmlNode pai, std::string_view nome, const TgIBSCBSCredPres& t)
{
    xml::TXmlNode g = Grupo(pai, nome);
    Add(g, TC::tcDe4, "UB57", "pCredPres", 1, 7, M, t.pCredPres, "Percentual do Crédito Presumido");
    if (t.vCredPresCondSus > 0)
        Add(g, TC::tcDe2, "UB59", "vCredPresCondSus", 1, 15, M, t.vCredPresCondSus,
            "Valor do Crédito Presumido em condição suspensiva.");
    else
        Add(g, TC::tcDe2, "UB58", "vCredPres", 1, 15, M, t.vCredPres, "Valor do Crédito Presumido");
}

void TNFeXmlDetWriter::GerarGCredPresIBSZFM(xml::TXmlNode pai, const TCredPresIBSZFM& t)
{
    xml::TXmlNode g = Grupo(pai, "gCredPresIBSZFM");
    Add(g, TC::tcStr, "UB132", "competApur", 7, 7, M, Competencia(t.competApur));
    Add(g, TC::tcStr, "UB133", "tpCredPresIBSZFM", 1, 15, M, TpCredPresIBSZFMToStr(t.tpCredPresIBSZFM),
        "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido na ZFM");
    Add(g, TC::tcDe2, "UB134", "vCredPresIBSZFM", 1, 15, M, t.vCredPresIBSZFM,
        "Valor do crédito presumido calculado sobre o saldo devedor apurado");
}

void TNFeXmlDetWriter::GerarDFeReferenciado(xml::TXmlNode det, const TDFeReferenciado& ref)
{
    if (Trim(ref.chaveAcesso).empty()) return;
    constexpr std::string_view desc = "Chave de acesso do DF-e referenciado";
    xml::TXmlNode g = Grupo(det, "DFeReferenciado");
    Add(g, TC::tcStr, "VB02", "chaveAcesso", 44, 44, M, ref.chaveAcesso, desc);
    if (!ValidarChave(ref.chaveAcesso)) Alerta("VB02", "chaveAcesso", desc, kAlertaInvalido);
    Add(g, TC::tcInt, "VB03", "nItem", 1, 3, O, ref.nItem, "Numero do item");
}

void TNFeXmlDetWriter::GerarTotaisReforma(xml::TXmlNode total)
{
    if (m_writer.GerarGrupoIBSCBSTot) GerarIBSCBSTot(total, Doc().Total.IBSCBSTot);
}

void TNFeXmlDetWriter::GerarIBSCBSTot(xml::TXmlNode total, const TIBSCBSTot& t)
{
    xml::TXmlNode g = Grupo(total, "IBSCBSTot");
    Add(g, TC::tcDe2, "W35", "vBCIBSCBS", 1, 15, M, t.vBCIBSCBS, "Valor total da BC do IBS e da CBS");

    const TgIBSTot& ibs = t.gIBS;
    if (ibs.vIBS > 0 || ibs.vCredPres > 0 || ibs.vCredPresCondSus > 0 || ibs.gIBSUFTot.vDif > 0 ||
        ibs.gIBSUFTot.vDevTrib > 0 || ibs.gIBSMunTot.vDif > 0 || ibs.gIBSMunTot.vDevTrib > 0) {
        xml::TXmlNode gi = Grupo(g, "gIBS");
        xml::TXmlNode uf = Grupo(gi, "gIBSUF");
        Add(uf, TC::tcDe2, "W38", "vDif", 1, 15, M, ibs.gIBSUFTot.vDif, "Valor do Diferimento");
        Add(uf, TC::tcDe2, "W39", "vDevTrib", 1, 15, M, ibs.gIBSUFTot.vDevTrib, "Valor do tributo devolvido");
        Add(uf, TC::tcDe2, "W41", "vIBSUF", 1, 15, M, ibs.gIBSUFTot.vIBSUF, "Valor do IBS de competência da UF");
        xml::TXmlNode mun = Grupo(gi, "gIBSMun");
        Add(mun, TC::tcDe2, "W43", "vDif", 1, 15, M, ibs.gIBSMunTot.vDif, "Valor do Diferimento");
        Add(mun, TC::tcDe2, "W44", "vDevTrib", 1, 15, M, ibs.gIBSMunTot.vDevTrib, "Valor do tributo devolvido");
        Add(mun, TC::tcDe2, "W46", "vIBSMun", 1, 15, M, ibs.gIBSMunTot.vIBSMun, "Valor do IBS de competência do Município");
        Add(gi, TC::tcDe2, "W48", "vIBS", 1, 15, M, ibs.vIBS, "Valor da IBS");
        Add(gi, TC::tcDe2, "W48", "vCredPres", 1, 15, M, ibs.vCredPres, "Valor do Crédito Presumido");
        Add(gi, TC::tcDe2, "W49", "vCredPresCondSus", 1, 15, M, ibs.vCredPresCondSus,
            "Valor do Crédito Presumido em condição suspensiva.");
    }

    const TgCBSTot& cbs = t.gCBS;
    if (cbs.vCBS > 0 || cbs.vDif > 0 || cbs.vDevTrib > 0 || cbs.vCredPres > 0 || cbs.vCredPresCondSus > 0) {
        xml::TXmlNode gc = Grupo(g, "gCBS");
        Add(gc, TC::tcDe2, "W53", "vDif", 1, 15, M, cbs.vDif, "Valor do Diferimento");
        Add(gc, TC::tcDe2, "W54", "vDevTrib", 1, 15, M, cbs.vDevTrib, "Valor do tributo devolvido");
        Add(gc, TC::tcDe2, "W56", "vCBS", 1, 15, M, cbs.vCBS, "Valor da CBS");
        Add(gc, TC::tcDe2, "W56a", "vCredPres", 1, 15, M, cbs.vCredPres, "Valor total do crédito presumido");
        Add(gc, TC::tcDe2, "W56b", "vCredPresCondSus", 1, 15, M, cbs.vCredPresCondSus,
            "Valor do Crédito Presumido em condição suspensiva.");
    }

    const TgMono& m = t.gMono;
    if (m.vIBSMono > 0 || m.vCBSMono > 0 || m.vIBSMonoReten > 0 || m.vCBSMonoReten > 0 || m.vIBSMonoRet > 0 ||
        m.vCBSMonoRet > 0) {
        xml::TXmlNode gm = Grupo(g, "gMono");
        Add(gm, TC::tcDe2, "W58", "vIBSMono", 1, 15, M, m.vIBSMono, "Valor do IBS monofásico");
        Add(gm, TC::tcDe2, "W59", "vCBSMono", 1, 15, M, m.vCBSMono, "Valor da CBS monofásica");
        Add(gm, TC::tcDe2, "W58", "vIBSMonoReten", 1, 15, M, m.vIBSMonoReten, "Valor do IBS monofásico sujeito a retenção");
        Add(gm, TC::tcDe2, "W59", "vCBSMonoReten", 1, 15, M, m.vCBSMonoReten,
            "Valor total da CBS monofásica sujeita a retenção");
        Add(gm, TC::tcDe2, "W58", "vIBSMonoRet", 1, 15, M, m.vIBSMonoRet, "Valor do IBS monofásico retido anteriormente");
        Add(gm, TC::tcDe2, "W59", "vCBSMonoRet", 1, 15, M, m.vCBSMonoRet, "Valor da CBS monofásica retida anteriormente");
    }

    if (t.gEstornoCred.vIBSEstCred > 0 || t.gEstornoCred.vCBSEstCred > 0) GerarGEstornoCred(g, t.gEstornoCred);
}
