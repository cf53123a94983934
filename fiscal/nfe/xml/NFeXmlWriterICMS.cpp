// The ICMS element of an item: the normal-regime CST elements, the Simples Nacional CSOSN elements and
// the single-phase fuel elements, each with its fields in layout order.

#include "fiscal/nfe/xml/NFeXmlWriterDet.h"

#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include <array>
#include <string>

namespace {

// How a field of the dictionary is written.
enum class TRegra { Str, De2, De4, Taxa };

// One field of the ICMS dictionary: its rule, length, identifier, description and model value.
struct TCampoICMS {
    std::string_view tag;
    TRegra regra;
    int min, max;
    std::string_view id, desc;
    Variant (*valor)(const TICMS&);
};

#define CUR(campo) [](const TICMS& i) { return Variant(i.campo); }

const std::array kCampos{
    TCampoICMS{"orig", TRegra::Str, 1, 1, "N11", "Origem da mercadoria",
               [](const TICMS& i) { return Variant(TOrigemMercadoriaToStr(i.orig)); }},
    TCampoICMS{"CST", TRegra::Str, 2, 2, "N12", "Código da situação tributária ",
               [](const TICMS& i) { return Variant(TCSTIcmsToStr(i.CST)); }},
    TCampoICMS{"CSOSN", TRegra::Str, 3, 3, "N12a", "Código de Situação da Operação – Simples Nacional",
               [](const TICMS& i) { return Variant(TCSOSNIcmsToStr(i.CSOSN)); }},
    TCampoICMS{"modBC", TRegra::Str, 1, 1, "N13", "Modalidade de determinação da BC do ICMS",
               [](const TICMS& i) { return Variant(DeterminacaoBaseIcmsToStr(i.modBC)); }},
    TCampoICMS{"pRedBC", TRegra::Taxa, 1, 7, "N14", "Percentual da Redução de BC", CUR(pRedBC)},
    TCampoICMS{"cBenefRBC", TRegra::Str, 8, 10, "N14a",
               "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC.",
               [](const TICMS& i) { return Variant(i.cBenefRBC); }},
    TCampoICMS{"vBC", TRegra::De2, 1, 15, "N15", "Valor da BC do ICMS", CUR(vBC)},
    TCampoICMS{"pICMS", TRegra::Taxa, 1, 7, "N16", "Alíquota do imposto", CUR(pICMS)},
    TCampoICMS{"vICMSOp", TRegra::De2, 1, 15, "", "Valor do ICMS", CUR(vICMSOp)},
    TCampoICMS{"pDif", TRegra::Taxa, 1, 7, "", "Percentual do diferimento", CUR(pDif)},
    TCampoICMS{"vICMSDif", TRegra::De2, 1, 15, "", "Valor do ICMS", CUR(vICMSDif)},
    TCampoICMS{"vICMS", TRegra::De2, 1, 15, "N17", "Valor do ICMS", CUR(vICMS)},
    TCampoICMS{"vBCFCP", TRegra::De2, 1, 15, "N17a", "Valor da Base de Cálculo do FCP", CUR(vBCFCP)},
    TCampoICMS{"pFCP", TRegra::Taxa, 1, 7, "N17b", "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)",
               CUR(pFCP)},
    TCampoICMS{"vFCP", TRegra::De2, 1, 15, "N17c", "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)",
               CUR(vFCP)},
    TCampoICMS{"pFCPDif", TRegra::Taxa, 1, 7, "N17d",
               "Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)", CUR(pFCPDif)},
    TCampoICMS{"vFCPDif", TRegra::De2, 1, 15, "N17e",
               "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido", CUR(vFCPDif)},
    TCampoICMS{"vFCPEfet", TRegra::De2, 1, 15, "N17f",
               "Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)", CUR(vFCPEfet)},
    TCampoICMS{"modBCST", TRegra::Str, 1, 1, "N18", "Modalidade de determinação da BC do ICMS ST",
               [](const TICMS& i) { return Variant(DeterminacaoBaseIcmsSTToStr(i.modBCST)); }},
    TCampoICMS{"pMVAST", TRegra::Taxa, 1, 7, "N19", "Percentual da margem de valor Adicionado do ICMS ST", CUR(pMVAST)},
    TCampoICMS{"pRedBCST", TRegra::Taxa, 1, 7, "N20", "Percentual da Redução de BC do ICMS ST", CUR(pRedBCST)},
    TCampoICMS{"vBCST", TRegra::De2, 1, 15, "N21", "Valor da BC do ICMS ST", CUR(vBCST)},
    TCampoICMS{"pICMSST", TRegra::Taxa, 1, 7, "N22", "Alíquota do imposto do ICMS ST", CUR(pICMSST)},
    TCampoICMS{"vICMSST", TRegra::De2, 1, 15, "N23", "Valor do ICMS Substituição Tributaria", CUR(vICMSST)},
    TCampoICMS{"vBCFCPST", TRegra::De2, 1, 15, "N23a", "Valor da Base de Cálculo do FCP por Substituição Tributária",
               CUR(vBCFCPST)},
    TCampoICMS{"pFCPST", TRegra::Taxa, 1, 7, "N23b", "Percentual do FCP retido por Substituição Tributária",
               CUR(pFCPST)},
    TCampoICMS{"vFCPST", TRegra::De2, 1, 15, "N23d", "Valor do FCP retido por Substituição Tributária", CUR(vFCPST)},
    TCampoICMS{"pBCOp", TRegra::Taxa, 1, 7, "N25", "Percentual da BC operação própria", CUR(pBCOp)},
    TCampoICMS{"UFST", TRegra::Str, 2, 2, "N24", "UF para qual é devido o ICMS ST",
               [](const TICMS& i) { return Variant(i.UFST); }},
    TCampoICMS{"vBCSTRet", TRegra::De2, 1, 15, "N26", "Valor da BC do ICMS ST Retido", CUR(vBCSTRet)},
    TCampoICMS{"pST", TRegra::Taxa, 1, 7, "N26.1", "Alíquota suportada pelo Consumidor Final", CUR(pST)},
    TCampoICMS{"vICMSSubstituto", TRegra::De2, 1, 15, "N26b", "Valor do ICMS Substituto", CUR(vICMSSubstituto)},
    TCampoICMS{"vICMSSTRet", TRegra::De2, 1, 15, "N27", "Valor do ICMS Substituição Tributaria Retido",
               CUR(vICMSSTRet)},
    TCampoICMS{"vBCFCPSTRet", TRegra::De2, 1, 15, "", "Valor da Base de Cálculo do FCP por Substituição Tributária",
               CUR(vBCFCPSTRet)},
    TCampoICMS{"pFCPSTRet", TRegra::Taxa, 1, 7, "N27b",
               "Percentual do FCP retido anteriormente por Substituição Tributária", CUR(pFCPSTRet)},
    TCampoICMS{"vFCPSTRet", TRegra::De2, 1, 15, "N27d", "Valor do FCP retido por Substituição Tributária",
               CUR(vFCPSTRet)},
    TCampoICMS{"vBCSTDest", TRegra::De2, 1, 15, "N31", "BC do ICMS ST da UF de destino", CUR(vBCSTDest)},
    TCampoICMS{"vICMSSTDest", TRegra::De2, 1, 15, "N32", "BC do ICMS ST da UF de destino", CUR(vICMSSTDest)},
    TCampoICMS{"vICMSDeson", TRegra::De2, 1, 15, "N27a", "Valor do ICMS Desoneração", CUR(vICMSDeson)},
    TCampoICMS{"motDesICMS", TRegra::Str, 1, 2, "N28", "Motivo da desoneração do ICMS",
               [](const TICMS& i) { return Variant(MotivoDesoneracaoICMSToStr(i.motDesICMS)); }},
    TCampoICMS{"indDeduzDeson", TRegra::Str, 1, 1, "N28b", "",
               [](const TICMS& i) { return Variant(TIndicadorExToStr(i.indDeduzDeson)); }},
    TCampoICMS{"vICMSSTDeson", TRegra::De2, 1, 15, "N33a", "Valor do ICMS- ST desonerado", CUR(vICMSSTDeson)},
    TCampoICMS{"motDesICMSST", TRegra::Str, 1, 2, "N33b", "Motivo da desoneração do ICMS- ST",
               [](const TICMS& i) { return Variant(MotivoDesoneracaoICMSToStr(i.motDesICMSST)); }},
    TCampoICMS{"pRedBCEfet", TRegra::Taxa, 1, 7, "N34", "Percentual de redução da base de cálculo efetiva",
               CUR(pRedBCEfet)},
    TCampoICMS{"vBCEfet", TRegra::De2, 1, 15, "N35", "Valor da base de cálculo efetiva", CUR(vBCEfet)},
    TCampoICMS{"pICMSEfet", TRegra::Taxa, 1, 7, "N36", "Alíquota do ICMS efetiva", CUR(pICMSEfet)},
    TCampoICMS{"vICMSEfet", TRegra::De2, 1, 15, "N37", "Valor do ICMS efetivo", CUR(vICMSEfet)},
    TCampoICMS{"pCredSN", TRegra::Taxa, 1, 7, "N29", "Alíquota aplicável de cálculo do crédito (Simples Nacional).",
               CUR(pCredSN)},
    TCampoICMS{"vCredICMSSN", TRegra::De2, 1, 15, "N30",
               "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)",
               CUR(vCredICMSSN)},
    TCampoICMS{"qBCMono", TRegra::De4, 1, 15, "N15", "Quantidade tributada", CUR(qBCMono)},
    TCampoICMS{"adRemICMS", TRegra::De4, 1, 5, "N15", "Alíquota ad rem do imposto", CUR(adRemICMS)},
    TCampoICMS{"vICMSMono", TRegra::De2, 1, 15, "N17", "Valor do ICMS próprio", CUR(vICMSMono)},
    TCampoICMS{"qBCMonoReten", TRegra::De4, 1, 15, "N15", "Quantidade tributada sujeita a retenção", CUR(qBCMonoReten)},
    TCampoICMS{"adRemICMSReten", TRegra::De4, 1, 5, "N15", "Alíquota ad rem do imposto com retenção ",
               CUR(adRemICMSReten)},
    TCampoICMS{"vICMSMonoReten", TRegra::De2, 1, 15, "N17", "Valor do ICMS com retenção", CUR(vICMSMonoReten)},
    TCampoICMS{"pRedAdRem", TRegra::De2, 1, 5, "N15", "Percentual de redução do valor da alíquota adrem do ICMS",
               CUR(pRedAdRem)},
    TCampoICMS{"motRedAdRem", TRegra::Str, 1, 1, "N33b", "Motivo da redução do adrem",
               [](const TICMS& i) { return Variant(MotRedAdRemToStr(i.motRedAdRem)); }},
    TCampoICMS{"vICMSMonoOp", TRegra::De2, 1, 15, "N15", "Valor do ICMS da operação", CUR(vICMSMonoOp)},
    TCampoICMS{"vICMSMonoDif", TRegra::De2, 1, 15, "N43", "Valor do ICMS diferido", CUR(vICMSMonoDif)},
    TCampoICMS{"qBCMonoRet", TRegra::De4, 1, 15, "N15", "Quantidade tributada retida anteriormente", CUR(qBCMonoRet)},
    TCampoICMS{"adRemICMSRet", TRegra::De4, 1, 5, "N15", "Alíquota ad rem do imposto retido anteriormente",
               CUR(adRemICMSRet)},
    TCampoICMS{"vICMSMonoRet", TRegra::De2, 1, 15, "N17", "Valor do ICMS retido anteriormente", CUR(vICMSMonoRet)},
};

#undef CUR

const TCampoICMS& Campo(std::string_view tag)
{
    for (const TCampoICMS& c : kCampos)
        if (c.tag == tag) return c;
    return kCampos[0];  // every caller names a dictionary field
}

// What an element row changes in a dictionary field.
struct TAjuste {
    std::string_view id{};
    std::string_view desc{};
    bool de2Ate5 = false;  // written as tcDe2 1-5 instead of its rule
};

// The element-name suffix of a normal-regime or single-phase CST.
std::string GrupoICMS(TCSTIcms cst, double versao)
{
    switch (cst) {
    case TCSTIcms::cst00: return "00";
    case TCSTIcms::cst10: return "10";
    case TCSTIcms::cst20: return "20";
    case TCSTIcms::cst30: return "30";
    case TCSTIcms::cst40:
    case TCSTIcms::cst41:
    case TCSTIcms::cst50: return "40";
    case TCSTIcms::cst51: return "51";
    case TCSTIcms::cst60: return "60";
    case TCSTIcms::cst70: return "70";
    case TCSTIcms::cst80: return "80";
    case TCSTIcms::cst81: return "81";
    case TCSTIcms::cst90: return "90";
    case TCSTIcms::cstPart10:
    case TCSTIcms::cstPart90:
    case TCSTIcms::cstPart20: return "Part";
    case TCSTIcms::cstRep41: return "ST";
    case TCSTIcms::cstRep60: return versao >= 4.00 ? "ST" : "60";
    case TCSTIcms::cst02: return "02";
    case TCSTIcms::cst15: return "15";
    case TCSTIcms::cst53: return "53";
    case TCSTIcms::cst61: return "61";
    default: return "";
    }
}

bool Forcar(TForcarGeracaoTag opcao, TREVuTipoAmbiente amb)
{
    switch (opcao) {
    case TForcarGeracaoTag::fgtSempre: return true;
    case TForcarGeracaoTag::fgtSomenteProducao: return amb == TREVuTipoAmbiente::taProducao;
    case TForcarGeracaoTag::fgtSomenteHomologacao: return amb == TREVuTipoAmbiente::taHomologacao;
    default: return false;
    }
}

} // namespace

void TNFeXmlDetWriter::GerarICMS(xml::TXmlNode imposto, const TICMS& i)
{
    const TNFe& nfe = Doc();
    const double versao = m_writer.Versao();
    const bool v4 = versao >= 4.00;
    const TNFeXmlWriterOptions& op = m_writer.NFeOpcoes();
    const bool forcar938 = Forcar(op.ForcarGerarTagRejeicao938, nfe.Ide.tpAmb);
    const bool forcar906 =
        nfe.Ide.indFinal == TdfeConsumidorFinal::cfConsumidorFinal && Forcar(op.ForcarGerarTagRejeicao906, nfe.Ide.tpAmb);

    xml::TXmlNode icms = Grupo(imposto, "ICMS");
    xml::TXmlNode g;

    auto F = [&](std::string_view tag, int occ, TAjuste a = {}) {
        const TCampoICMS& c = Campo(tag);
        const std::string_view id = a.id.empty() ? c.id : a.id;
        const std::string_view desc = a.desc.empty() ? c.desc : a.desc;
        const Variant v = c.valor(i);
        if (a.de2Ate5) return void(Add(g, TC::tcDe2, id, tag, 1, 5, occ, v, desc));
        switch (c.regra) {
        case TRegra::Str: Add(g, TC::tcStr, id, tag, c.min, c.max, occ, v, desc); break;
        case TRegra::De2: Add(g, TC::tcDe2, id, tag, c.min, c.max, occ, v, desc); break;
        case TRegra::De4: Add(g, TC::tcDe4, id, tag, c.min, c.max, occ, v, desc); break;
        case TRegra::Taxa: AddTaxa(g, id, tag, occ, v, desc); break;
        }
    };
    auto FCP = [&](int occ, std::string_view idVBC = {}, std::string_view idP = {}, std::string_view idV = {}) {
        if (!v4 || !(Positivo(i.vBCFCP) || Positivo(i.pFCP) || Positivo(i.vFCP))) return;
        F("vBCFCP", occ, {idVBC});
        F("pFCP", occ, {idP});
        F("vFCP", occ, {idV});
    };
    auto ST = [&](bool pMVASTDe2 = false) {
        F("modBCST", M);
        F("pMVAST", O, {.de2Ate5 = pMVASTDe2});
        F("pRedBCST", O);
        F("vBCST", M);
        F("pICMSST", M);
        F("vICMSST", M);
    };
    auto FCPST = [&](int occ) {
        if (!v4 || !(Positivo(i.vBCFCPST) || Positivo(i.pFCPST) || Positivo(i.vFCPST))) return;
        F("vBCFCPST", occ);
        F("pFCPST", occ);
        F("vFCPST", occ);
    };
    auto Deson = [&](double desde, std::string_view idV = {}, std::string_view idMot = {}, std::string_view idInd = {}) {
        if (versao < desde || !Positivo(i.vICMSDeson)) return;
        F("vICMSDeson", M, {idV});
        F("motDesICMS", M, {idMot});
        if (v4) F("indDeduzDeson", O, {idInd});
    };
    auto DesonST = [&]() {
        if (!v4 || !Positivo(i.vICMSSTDeson)) return;
        F("vICMSSTDeson", M);
        F("motDesICMSST", M);
    };
    auto Ret = [&]() {
        if (!(Positivo(i.vBCSTRet) || Positivo(i.pST) || Positivo(i.vICMSSubstituto) || Positivo(i.vICMSSTRet) ||
              forcar938))
            return;
        F("vBCSTRet", M);
        if (v4) {
            F("pST", M);
            F("vICMSSubstituto", forcar938 ? M : O);
        }
        F("vICMSSTRet", M);
    };
    auto FCPSTRet = [&](std::string_view idVBC) {
        if (!v4 || !(Positivo(i.vBCFCPSTRet) || Positivo(i.pFCPSTRet) || Positivo(i.vFCPSTRet))) return;
        F("vBCFCPSTRet", M, {idVBC});
        F("pFCPSTRet", M);
        F("vFCPSTRet", M);
    };
    auto Efet = [&]() {
        if (!(Positivo(i.pRedBCEfet) || Positivo(i.vBCEfet) || Positivo(i.pICMSEfet) || Positivo(i.vICMSEfet) ||
              forcar906))
            return;
        F("pRedBCEfet", M);
        F("vBCEfet", M);
        F("pICMSEfet", M);
        F("vICMSEfet", M);
    };
    auto FCPDif = [&]() {
        if (!v4 || !(Positivo(i.pFCPDif) || Positivo(i.vFCPDif) || Positivo(i.vFCPEfet))) return;
        F("pFCPDif", M);
        F("vFCPDif", M);
        F("vFCPEfet", O);
    };
    auto Partilha = [&](TCSTIcms valor) { return !i.UFST.empty() || !i.pBCOp.IsZero() || i.CST == valor; };

    using C = TCSTIcms;
    const bool monofasico = i.CST == C::cst02 || i.CST == C::cst15 || i.CST == C::cst53 || i.CST == C::cst61;
    const bool simples = nfe.Emit.CRT == TdfeCRT::crtSimplesNacional || nfe.Emit.CRT == TdfeCRT::crtMEI;

    if (!monofasico && simples) {
        using S = TCSOSNIcms;
        g = Grupo(icms, "ICMSSN" + TCSOSNIcmsToGrupoICMSSN(i.CSOSN));
        const bool origOpcional =
            i.CSOSN == S::csosn102 || i.CSOSN == S::csosn103 || i.CSOSN == S::csosn300 || i.CSOSN == S::csosn400 ||
            i.CSOSN == S::csosn900;
        F("orig", origOpcional ? O : M);
        F("CSOSN", M);
        switch (i.CSOSN) {
        case S::csosn101:
            F("pCredSN", M);
            F("vCredICMSSN", M);
            break;
        case S::csosn201:
            ST();
            FCPST(M);
            F("pCredSN", M);
            F("vCredICMSSN", M);
            break;
        case S::csosn202:
        case S::csosn203:
            ST();
            FCPST(M);
            break;
        case S::csosn500:
            Ret();
            FCPSTRet("N27a");
            if (v4) Efet();
            break;
        case S::csosn900:
            if (Positivo(i.vBC) || Positivo(i.vICMS)) {
                F("modBC", M);
                F("vBC", M);
                F("pRedBC", O);
                F("pICMS", M);
                F("vICMS", M);
            }
            if (Positivo(i.vBCST) || Positivo(i.vICMSST)) ST();
            FCPST(M);
            if (Positivo(i.pCredSN)) {
                F("pCredSN", M);
                F("vCredICMSSN", M);
            }
            break;
        default: break;
        }
        return;
    }

    g = Grupo(icms, "ICMS" + GrupoICMS(i.CST, versao));
    F("orig", M);
    F("CST", M);
    switch (i.CST) {
    case C::cst00:
        F("modBC", M);
        F("vBC", M);
        F("pICMS", M);
        F("vICMS", M);
        if (v4 && (Positivo(i.pFCP) || Positivo(i.vFCP))) {
            F("pFCP", M);
            F("vFCP", M);
        }
        break;
    case C::cst10:
    case C::cstPart10: {
        const bool partilha = Partilha(C::cstPart10);
        F("modBC", M);
        F("vBC", M);
        if (partilha) F("pRedBC", O, {.de2Ate5 = true});
        F("pICMS", M);
        F("vICMS", M);
        FCP(M);
        ST();
        FCPST(M);
        if (partilha) {
            F("pBCOp", M);
            F("UFST", M);
        }
        DesonST();
        if (v4 && i.CST == C::cstPart10 && Positivo(i.vICMSDeson)) {
            F("vICMSDeson", M);
            F("motDesICMS", M);
            F("indDeduzDeson", O);
        }
        break;
    }
    case C::cst20:
    case C::cstPart20:
        F("modBC", M);
        F("pRedBC", M);
        F("vBC", M);
        F("pICMS", M);
        F("vICMS", M);
        FCP(M);
        Deson(i.CST == C::cst20 ? 3.10 : 4.00);
        break;
    case C::cst30:
        ST();
        FCPST(M);
        Deson(3.10);
        break;
    case C::cst40:
    case C::cst41:
    case C::cst50:
        if (versao >= 3.10) {
            Deson(3.10, "N13a", "N13b", "N13c");
        } else {
            F("vICMS", O);
            if (Positivo(i.vICMS))
                Add(g, TC::tcStr, "N28", "motDesICMS", 1, 1, O, MotivoDesoneracaoICMSToStr(i.motDesICMS),
                    Campo("motDesICMS").desc);
        }
        break;
    case C::cst51: {
        const int uf = nfe.Ide.cUF;
        const int x = (uf == 33 || uf == 35 || uf == 41) ? M : O;
        if (i.modBC != TdfeDeterminacaoBaseIcms::dbiNenhum) F("modBC", x);
        F("pRedBC", x);
        F("cBenefRBC", O);
        F("vBC", x);
        F("pICMS", x);
        F("vICMSOp", x, {"N16a"});
        F("pDif", x, {"N16b"});
        F("vICMSDif", x, {"N16c"});
        F("vICMS", x);
        FCP(M);
        FCPDif();
        break;
    }
    case C::cst60:
        if (versao >= 2.00) {
            Ret();
            FCPSTRet("N23a");
            if (v4) Efet();
        } else {
            F("vBCST", M);
            F("vICMSST", M);
        }
        break;
    case C::cst70:
        F("modBC", M);
        F("pRedBC", M);
        F("vBC", M);
        F("pICMS", M);
        F("vICMS", M);
        FCP(M, "N23a", "N23b", "N23d");
        ST();
        FCPST(M);
        Deson(3.00);
        DesonST();
        break;
    case C::cst90:
    case C::cstPart90: {
        const bool c90 = i.CST == C::cst90;
        if (Positivo(i.vBC) || Positivo(i.vICMS)) {
            F("modBC", M);
            F("vBC", M);
            F("pRedBC", O);
            F("cBenefRBC", O);
            F("pICMS", M);
            if (v4 && c90 && (Positivo(i.vICMSOp) || Positivo(i.pDif) || Positivo(i.vICMSDif))) {
                F("vICMSOp", M, {"N16b"});
                F("pDif", M, {"N16c"});
                F("vICMSDif", M, {"N16d"});
            }
            F("vICMS", M);
        }
        if (v4 && c90) FCP(O);
        FCPDif();
        if (Positivo(i.vBCST) || Positivo(i.vICMSST) || Positivo(i.pICMSST)) ST(true);
        if (v4 && c90) FCPST(O);
        Deson(3.10);
        if (Partilha(C::cstPart90)) {
            F("pBCOp", M);
            F("UFST", M);
        }
        if (c90) DesonST();
        break;
    }
    case C::cstRep41:
    case C::cstRep60:
        F("vBCSTRet", M, {.desc = "BC do ICMS ST retido"});
        if (v4) {
            F("pST", forcar938 ? M : O, {"N26a"});
            F("vICMSSubstituto", forcar938 ? M : O);
        }
        F("vICMSSTRet", M);
        if (Positivo(i.vBCFCPSTRet) || Positivo(i.pFCPSTRet) || Positivo(i.vFCPSTRet)) {
            F("vBCFCPSTRet", O, {"N27a", "Valor da Base de Cálculo do FCP"});
            F("pFCPSTRet", O, {.desc = "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"});
            F("vFCPSTRet", O, {"N27c", "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"});
        }
        F("vBCSTDest", M);
        F("vICMSSTDest", M);
        Efet();
        break;
    case C::cst02:
        F("qBCMono", M);
        F("adRemICMS", M);
        F("vICMSMono", M);
        break;
    case C::cst15:
        F("qBCMono", M);
        F("adRemICMS", M);
        F("vICMSMono", M);
        F("qBCMonoReten", M);
        F("adRemICMSReten", M);
        F("vICMSMonoReten", M);
        if (!i.qBCMono.IsZero()) {
            F("pRedAdRem", M);
            F("motRedAdRem", M);
        }
        break;
    case C::cst53:
        F("qBCMono", M);
        F("adRemICMS", O);
        F("vICMSMonoOp", O);
        // A deferral of exactly 100 % goes with two decimals, any other with four. Four decimals need
        // room for two whole digits (33.3333): the length limit grows with them, as for every rate.
        m_writer.FormatoAliq4ou2 = i.pDif == Currency(100) ? TC::tcDe2 : TC::tcDe4;
        Add(g, m_writer.FormatoAliq4ou2, "N15", "pDif", 1, m_writer.FormatoAliq4ou2 == TC::tcDe2 ? 5 : 7, O, i.pDif,
            Campo("pDif").desc);
        F("vICMSMonoDif", O);
        F("vICMSMono", O, {"N39"});
        break;
    case C::cst61:
        F("qBCMonoRet", M);
        F("adRemICMSRet", M);
        F("vICMSMonoRet", M);
        break;
    default: break;  // cst80, cst81 and codes without a group of their own: orig and CST only
    }
}
