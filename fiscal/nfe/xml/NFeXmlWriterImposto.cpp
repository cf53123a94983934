// The item's imposto frame and its taxes other than ICMS: IPI, II, PIS, PIS ST, COFINS, COFINS ST,
// ISSQN, the destination state's share (ICMSUFDest) and impostoDevol.

#include "fiscal/nfe/xml/NFeXmlWriterDet.h"

#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/SysUtils.h"

#include <string>

namespace {

// The element names, identifiers and texts by which PIS and COFINS differ.
struct TNomesContribuicao {
    std::string_view grupo, aliq, qtde, nt, outr;
    std::string_view tagP, tagV;
    std::string_view idCST, idVBC, idP, idV, idQBC, idVAliq, idAlerta;
    std::string_view descP, descV, msgConflito, descOutr;
};

constexpr TNomesContribuicao kPIS{
    "PIS", "PISAliq", "PISQtde", "PISNT", "PISOutr", "pPIS", "vPIS", "Q06", "Q07", "Q08", "Q09", "Q10", "Q11", "Q05",
    "Alíquota do PIS (em percentual)", "Valor do PIS",
    "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
    "Grupo PIS outras operações"};
constexpr TNomesContribuicao kCOFINS{
    "COFINS", "COFINSAliq", "COFINSQtde", "COFINSNT", "COFINSOutr", "pCOFINS", "vCOFINS", "S06", "S07", "S08", "S11",
    "S09", "S10", "S05", "Alíquota da COFINS (em percentual)", "Valor do COFINS",
    "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
    "Grupo PIS outras operações"};

struct TNomesContribuicaoST {
    std::string_view grupo, tagP, tagV, tagInd;
    std::string_view idVBC, idP, idV, idQBC, idVAliq, idInd, idAlerta;
    std::string_view descP, descV, descInd, msgConflito, descAlerta;
};

constexpr TNomesContribuicaoST kPISST{
    "PISST", "pPIS", "vPIS", "indSomaPISST", "R02", "R03", "R06", "R04", "R05", "R07", "R01",
    "Alíquota do PIS (em percentual)", "Valor do PIS", "Indica se o valor do PIS ST compõe o valor total da NF-e",
    kPIS.msgConflito, "Grupo PIS outras operações"};
constexpr TNomesContribuicaoST kCOFINSST{
    "COFINSST", "pCOFINS", "vCOFINS", "indSomaCOFINSST", "T02", "T03", "T06", "T04", "T05", "T07", "T01",
    "Alíquota da COFINS (em percentual)", "Valor do COFINS",
    "Indica se o valor da COFINS ST compõe o valor total da NF-e", kCOFINS.msgConflito,
    "Grupo de COFINS Substituição Tributária"};

// The CST of PIS or COFINS as its position in the common table (01 is 0, 49 is 9, 99 is the last).
enum class TFaixaContribuicao { Aliq, Qtde, NT, Outr };
TFaixaContribuicao Faixa(int ordinal)
{
    if (ordinal <= 1) return TFaixaContribuicao::Aliq;   // 01, 02
    if (ordinal == 2) return TFaixaContribuicao::Qtde;   // 03
    if (ordinal <= 8) return TFaixaContribuicao::NT;     // 04 .. 09
    return TFaixaContribuicao::Outr;                     // 49 .. 99
}
// 04 to 09, 49 and 99: the CSTs an NFC-e keeps even with every value zero.
bool MantidoNaNFCe(int ordinal, int ordinal49, int ordinal99)
{
    return (ordinal >= 3 && ordinal <= 8) || ordinal == ordinal49 || ordinal == ordinal99;
}

} // namespace

void TNFeXmlDetWriter::GerarImposto(xml::TXmlNode det, TDetCollectionItem& item)
{
    const TIde& ide = Doc().Ide;
    TImposto& imp = item.Imposto;
    const double versao = m_writer.Versao();
    xml::TXmlNode imposto = Grupo(det, "imposto");
    Add(imposto, TC::tcDe2, "M02", "vTotTrib", 1, 15, 0, imp.vTotTrib, "Valor Aproximado Total de Tributos");

    const bool creditoOuDebito =
        ide.finNFe == TdfeFinalidadeNFe::fnCredito || ide.finNFe == TdfeFinalidadeNFe::fnDebito;
    const bool classicos = (!creditoOuDebito || ide.tpNFCredito == TtpNFCredito::tcRetorno) &&
                           ide.gCompraGov.tpOperGov != TtpOperGov::togRecebimentoPag;
    if (classicos) {
        const bool servico = imp.ISSQN.cSitTrib != TdfeISSQNcSitTrib::ISSQNcSitTribVazio ||
                             (versao > 3.00 && !imp.ISSQN.cListServ.empty());
        if (servico) {
            if (versao >= 3.00) GerarIPI(imposto, imp.IPI);
            GerarISSQN(imposto, imp.ISSQN);
        } else {
            GerarICMS(imposto, imp.ICMS);
            GerarIPI(imposto, imp.IPI);
            GerarII(imposto, imp.II, item.Prod.CFOP);
        }
        GerarPIS(imposto, imp.PIS);
        GerarPISST(imposto, imp.PISST);
        GerarCOFINS(imposto, imp.COFINS);
        GerarCOFINSST(imposto, imp.COFINSST);
        if (Positivo(imp.ICMSUFDest.pICMSInterPart)) GerarICMSUFDest(imposto, imp.ICMSUFDest);
    }
    GerarIBSCBS(imposto, imp.IBSCBS);
}

void TNFeXmlDetWriter::GerarIPI(xml::TXmlNode imposto, TIPI& ipi)
{
    if (Doc().Ide.modelo != 55) return;
    const bool naoTributado = static_cast<int>(ipi.CST) >= static_cast<int>(TdfeCstIpi::ipi01);
    if (naoTributado && !m_writer.NFeOpcoes().GerarTagIPIparaNaoTributado) return;
    if (ipi.cEnq.empty() && ipi.CST == TdfeCstIpi::ipi00 && ipi.vBC.IsZero() && ipi.qUnid.IsZero() &&
        ipi.vUnid.IsZero() && ipi.pIPI.IsZero() && ipi.vIPI.IsZero())
        return;

    xml::TXmlNode g = Grupo(imposto, "IPI");
    if (m_writer.Versao() < 4.00)
        Add(g, TC::tcStr, "O02", "clEnq", 1, 5, 0, ipi.clEnq, "Classe de enquadramento do IPI para Cigarros e Bebidas");
    Add(g, TC::tcStr, "O03", "CNPJProd", 14, 14, 0, ipi.CNPJProd,
        "CNPJ do produtor da mercadoria, quando diferente do emitente");
    Add(g, TC::tcStr, "O04", "cSelo", 1, 60, 0, ipi.cSelo, "Código do selo");
    Add(g, TC::tcInt, "O05", "qSelo", 1, 12, 0, ipi.qSelo, "Quantidade de selo de controle");
    if (ipi.cEnq.empty()) ipi.cEnq = "999";
    Add(g, TC::tcStr, "O06", "cEnq", 3, 3, 1, ipi.cEnq, "Código de Enquadramento Legal do IPI");

    constexpr std::string_view descCST = "Código da situação tributária ";
    if (naoTributado) {
        xml::TXmlNode nt = Grupo(g, "IPINT");
        Add(nt, TC::tcStr, "O09", "CST", 2, 2, 1, CstIpiToStr(ipi.CST), descCST);
        return;
    }
    const bool porQuantidade = SomaPositiva(ipi.vUnid, ipi.qUnid);
    if (SomaPositiva(ipi.pIPI, ipi.vBC) && porQuantidade)
        Alerta("O07", "IPITrib", "IPI Tributável",
               "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>");
    xml::TXmlNode trib = Grupo(g, "IPITrib");
    Add(trib, TC::tcStr, "O09", "CST", 2, 2, 1, CstIpiToStr(ipi.CST), descCST);
    if (porQuantidade) {
        Add(trib, TC::tcDe4, "O11", "qUnid", 1, 16, 1, ipi.qUnid,
            "Quantidade total na unidade padrão para tributação (somente para os produtos tributados por unidade)");
        Add(trib, TC::tcDe4, "O12", "vUnid", 1, 15, 1, ipi.vUnid, "Valor por Unidade Tributável");
    } else {
        Add(trib, TC::tcDe2, "O10", "vBC", 1, 15, 1, ipi.vBC, "Valor da BC do ICMS");
        AddTaxa(trib, "O13", "pIPI", 1, ipi.pIPI, "Alíquota do IPI");
    }
    Add(trib, TC::tcDe2, "O14", "vIPI", 1, 15, 1, ipi.vIPI, "Valor do Imposto sobre Produtos Industrializados");
}

void TNFeXmlDetWriter::GerarII(xml::TXmlNode imposto, const TII& ii, const std::string& cfop)
{
    const bool importacao = !cfop.empty() && cfop[0] == '3';
    if (!Positivo(ii.vBc) && !Positivo(ii.vDespAdu) && !Positivo(ii.vII) && !Positivo(ii.vIOF) && !importacao) return;
    xml::TXmlNode g = Grupo(imposto, "II");
    Add(g, TC::tcDe2, "P02", "vBC", 1, 15, 1, ii.vBc, "Valor da BC do ICMS");
    Add(g, TC::tcDe2, "P03", "vDespAdu", 1, 15, 1, ii.vDespAdu, "Valor das despesas aduaneiras");
    Add(g, TC::tcDe2, "P04", "vII", 1, 15, 1, ii.vII, "Valor do Imposto de Importação");
    Add(g, TC::tcDe2, "P04", "vIOF", 1, 15, 1, ii.vIOF, "Valor do Imposto sobre operações Financeiras");
}

// The values of a PIS or COFINS group, with the names by which the two differ.
struct TNFeXmlDetWriter::TContribuicao {
    const TNomesContribuicao& n;
    int ord, ord49, ord99;  // the CST's position, and those of 49 and 99
    std::string cst;
    Currency vBC, p, v, qBCProd, vAliqProd;
};

// The values of a PIS ST or COFINS ST group; `ind` is empty when indSoma is not given.
struct TNFeXmlDetWriter::TContribuicaoST {
    const TNomesContribuicaoST& n;
    Currency vBC, p, qBCProd, vAliqProd, v;
    std::string ind;
};

void TNFeXmlDetWriter::GerarPIS(xml::TXmlNode imposto, const TPIS& pis)
{
    GerarContribuicao(imposto, {kPIS, static_cast<int>(pis.CST), static_cast<int>(TCSTPis::pis49),
                                static_cast<int>(TCSTPis::pis99), TCSTPisToStr(pis.CST), pis.vBC, pis.pPIS, pis.vPIS,
                                pis.qBCProd, pis.vAliqProd});
}

void TNFeXmlDetWriter::GerarCOFINS(xml::TXmlNode imposto, const TCOFINS& cofins)
{
    GerarContribuicao(imposto, {kCOFINS, static_cast<int>(cofins.CST), static_cast<int>(TCSTCofins::cof49),
                                static_cast<int>(TCSTCofins::cof99), TCSTCofinsToStr(cofins.CST), cofins.vBC,
                                cofins.pCOFINS, cofins.vCOFINS, cofins.qBCProd, cofins.vAliqProd});
}

void TNFeXmlDetWriter::GerarContribuicao(xml::TXmlNode imposto, const TContribuicao& x)
{
    const int ord = x.ord;
    if (Doc().Ide.modelo != 55 && x.vBC.IsZero() && x.p.IsZero() && x.v.IsZero() && x.qBCProd.IsZero() &&
        x.vAliqProd.IsZero() && !MantidoNaNFCe(ord, x.ord49, x.ord99))
        return;
    const TNomesContribuicao& n = x.n;
    xml::TXmlNode g = Grupo(imposto, n.grupo);
    const std::string& cst = x.cst;
    constexpr std::string_view descCST = "Código da situação tributária ";
    auto porAliquota = [&](xml::TXmlNode c) {
        Add(c, TC::tcDe2, n.idVBC, "vBC", 1, 15, 1, x.vBC, "Valor da BC do ICMS");
        AddTaxa(c, n.idP, n.tagP, 1, x.p, n.descP);
        Add(c, TC::tcDe2, n.idV, n.tagV, 1, 15, 1, x.v, n.descV);
    };
    auto porQuantidade = [&](xml::TXmlNode c) {
        Add(c, TC::tcDe4, n.idQBC, "qBCProd", 1, 16, 1, x.qBCProd, "BC da CIDE");
        Add(c, TC::tcDe4, n.idVAliq, "vAliqProd", 1, 15, 1, x.vAliqProd, "Valor da alíquota (em reais)");
        Add(c, TC::tcDe2, n.idV, n.tagV, 1, 15, 1, x.v, n.descV);
    };
    switch (Faixa(ord)) {
    case TFaixaContribuicao::Aliq: {
        xml::TXmlNode c = Grupo(g, n.aliq);
        Add(c, TC::tcStr, n.idCST, "CST", 2, 2, 1, cst, descCST);
        porAliquota(c);
        break;
    }
    case TFaixaContribuicao::Qtde: {
        xml::TXmlNode c = Grupo(g, n.qtde);
        Add(c, TC::tcStr, n.idCST, "CST", 2, 2, 1, cst, descCST);
        porQuantidade(c);
        break;
    }
    case TFaixaContribuicao::NT: {
        xml::TXmlNode c = Grupo(g, n.nt);
        Add(c, TC::tcStr, n.idCST, "CST", 2, 2, 1, cst, descCST);
        break;
    }
    case TFaixaContribuicao::Outr: {
        const bool qtde = SomaPositiva(x.vAliqProd, x.qBCProd);
        if (SomaPositiva(x.p, x.vBC) && qtde) Alerta(n.idAlerta, n.outr, n.descOutr, n.msgConflito);
        xml::TXmlNode c = Grupo(g, n.outr);
        Add(c, TC::tcStr, n.idCST, "CST", 2, 2, 1, cst, descCST);
        if (qtde) porQuantidade(c);
        else porAliquota(c);
        break;
    }
    }
}

void TNFeXmlDetWriter::GerarPISST(xml::TXmlNode imposto, const TPISST& pis)
{
    const bool temInd = pis.indSomaPISST != TIndSomaPISST::ispNenhum;
    GerarContribuicaoST(imposto, {kPISST, pis.vBc, pis.pPis, pis.qBCProd, pis.vAliqProd, pis.vPIS,
                                  temInd ? IndSomaPISSTToStr(pis.indSomaPISST) : std::string()});
}

void TNFeXmlDetWriter::GerarCOFINSST(xml::TXmlNode imposto, const TCOFINSST& cofins)
{
    const bool temInd = cofins.indSomaCOFINSST != TIndSomaCOFINSST::iscNenhum;
    GerarContribuicaoST(imposto, {kCOFINSST, cofins.vBC, cofins.pCOFINS, cofins.qBCProd, cofins.vAliqProd,
                                  cofins.vCOFINS, temInd ? IndSomaCOFINSSTToStr(cofins.indSomaCOFINSST) : std::string()});
}

void TNFeXmlDetWriter::GerarContribuicaoST(xml::TXmlNode imposto, const TContribuicaoST& x)
{
    const TNomesContribuicaoST& n = x.n;
    if (!Positivo(x.vBC) && !Positivo(x.p) && !Positivo(x.qBCProd) && !Positivo(x.vAliqProd) && !Positivo(x.v))
        return;
    const bool aliq = SomaPositiva(x.p, x.vBC), qtde = SomaPositiva(x.vAliqProd, x.qBCProd);
    if (aliq && qtde) Alerta(n.idAlerta, n.grupo, n.descAlerta, n.msgConflito);
    if (!aliq && !qtde) return;
    xml::TXmlNode g = Grupo(imposto, n.grupo);
    if (qtde) {
        Add(g, TC::tcDe4, n.idQBC, "qBCProd", 1, 16, 1, x.qBCProd, "BC da CIDE");
        Add(g, TC::tcDe4, n.idVAliq, "vAliqProd", 1, 15, 1, x.vAliqProd, "Valor da alíquota (em reais)");
    } else {
        Add(g, TC::tcDe2, n.idVBC, "vBC", 1, 15, 1, x.vBC, "Valor da BC do ICMS");
        AddTaxa(g, n.idP, n.tagP, 1, x.p, n.descP);
    }
    Add(g, TC::tcDe2, n.idV, n.tagV, 1, 15, 1, x.v, n.descV);
    if (m_writer.Versao() >= 4.00 && !x.ind.empty()) Add(g, TC::tcStr, n.idInd, n.tagInd, 1, 1, 1, x.ind, n.descInd);
}

void TNFeXmlDetWriter::GerarISSQN(xml::TXmlNode imposto, const TISSQN& s)
{
    if (!Positivo(s.vBC) && !Positivo(s.vAliq) && !Positivo(s.vISSQN) && s.cMunFG < 1 && s.cListServ.empty()) return;
    const double versao = m_writer.Versao();
    xml::TXmlNode g = Grupo(imposto, "ISSQN");
    Add(g, TC::tcDe2, "U02", "vBC", 1, 15, 1, s.vBC, "Valor da Base de Cálculo do ISSQN");
    AddTaxa(g, "U03", "vAliq", 1, s.vAliq, "Alíquota");
    Add(g, TC::tcDe2, "U04", "vISSQN", 1, 15, 1, s.vISSQN, "Valor do Imposto sobre Serviço de Qualquer Natureza");
    Add(g, TC::tcInt, "U05", "cMunFG", 7, 7, 1, s.cMunFG, "Código do Município FG");
    if (!ValidarCodigoMunicipio(s.cMunFG)) Alerta("U05", "cMunFG", "Código do Município FG", kAlertaInvalido);

    constexpr std::string_view descLista = "Lista Prestação de Serviços";
    if (versao >= 3.10) Add(g, TC::tcStr, "U06", "cListServ", 5, 5, 1, s.cListServ, descLista);
    else Add(g, TC::tcStr, "U06", "cListServ", 3, 4, 1, s.cListServ, descLista);
    if (m_writer.NFeOpcoes().ValidarListaServicos && !s.cListServ.empty()) {
        // From 3.10 the code is dotted ("14.01"): its digits before and after the dot make the number.
        std::string codigo = s.cListServ;
        if (versao >= 3.10) codigo = s.cListServ.substr(0, 2) + (s.cListServ.size() > 3 ? s.cListServ.substr(3, 2) : "");
        if (!ValidarCListServ(StrToIntDef(codigo, 0))) Alerta("U06", "cListServ", descLista, kAlertaInvalido);
    }
    if (versao >= 2.00 && versao < 3.00)
        Add(g, TC::tcStr, "U07", "cSitTrib", 1, 1, 1, ISSQNcSitTribToStr(s.cSitTrib), "Código de Tributação do ISSQN");
    if (versao < 3.10) return;
    Add(g, TC::tcDe2, "U07", "vDeducao", 1, 15, 0, s.vDeducao, "Valor da Dedução");
    Add(g, TC::tcDe2, "U08", "vOutro", 1, 15, 0, s.vOutro, "Valor Outras Deduções");
    Add(g, TC::tcDe2, "U09", "vDescIncond", 1, 15, 0, s.vDescIncond, "Valor Desconto Incondicionado");
    Add(g, TC::tcDe2, "U10", "vDescCond", 1, 15, 0, s.vDescCond, "Valor Desconto Condicionado");
    Add(g, TC::tcDe2, "U12", "vISSRet", 1, 15, 0, s.vISSRet, "Valor Retenção ISS");
    Add(g, TC::tcStr, "U13", "indISS", 1, 1, 1, IndISSToStr(s.indISS), "Indicador da Exigibilidade do ISS");
    Add(g, TC::tcStr, "U14", "cServico", 1, 20, 0, s.cServico, "Código do Serviço");
    Add(g, TC::tcInt, "U15", "cMun", 1, 7, 0, s.cMun, "Código IBGE do município");
    Add(g, TC::tcInt, "U16", "cPais", 1, 4, 0, s.cPais, "Código do País");
    Add(g, TC::tcStr, "U17", "nProcesso", 1, 30, 0, s.nProcesso, "Número do Processo");
    Add(g, TC::tcStr, "U18", "indIncentivo", 1, 1, 1, TindIncentivoToStr(s.indIncentivo), "Indicador de Incentivo Fiscal");
}

void TNFeXmlDetWriter::GerarICMSUFDest(xml::TXmlNode imposto, const TICMSUFDest& d)
{
    xml::TXmlNode g = Grupo(imposto, "ICMSUFDest");
    Add(g, TC::tcDe2, "NA03", "vBCUFDest", 1, 15, 1, d.vBCUFDest, "Valor da BC do ICMS na UF do destinatário");
    if (m_writer.Versao() >= 4.00)
        Add(g, TC::tcDe2, "NA04", "vBCFCPUFDest", 1, 15, 1, d.vBCFCPUFDest, "Valor da BC do ICMS na UF do destinatário");
    AddTaxa(g, "NA05", "pFCPUFDest", 1, d.pFCPUFDest, "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza");
    AddTaxa(g, "NA07", "pICMSUFDest", 1, d.pICMSUFDest, "Alíquota interna da UF do destinatário");
    Add(g, TC::tcDe2, "NA09", "pICMSInter", 1, 5, 1, d.pICMSInter, "Alíquota interestadual das UF envolvidas");
    AddTaxa(g, "NA11", "pICMSInterPart", 1, d.pICMSInterPart, "Percentual provisório de partilha entre os Estados");
    Add(g, TC::tcDe2, "NA13", "vFCPUFDest", 1, 15, 1, d.vFCPUFDest, "Valor do ICMS realtivo ao Fundo de Combate à Pobreza");
    Add(g, TC::tcDe2, "NA15", "vICMSUFDest", 1, 15, 1, d.vICMSUFDest, "Valor do ICMS de partilha para a UF do destinatário");
    Add(g, TC::tcDe2, "NA17", "vICMSUFRemet", 1, 15, 1, d.vICMSUFRemet, "Valor do ICMS de partilha para a UF do remetente");
}

void TNFeXmlDetWriter::GerarImpostoDevol(xml::TXmlNode det, const TDetCollectionItem& item)
{
    xml::TXmlNode g = Grupo(det, "impostoDevol");
    Add(g, TC::tcDe2, "U51", "pDevol", 1, 5, 1, item.pDevol, "Percentual da Mercadoria Devolvida");
    xml::TXmlNode ipi = Grupo(g, "IPI");
    Add(ipi, TC::tcDe2, "U61", "vIPIDevol", 1, 15, 1, item.vIPIDevol, "Valor do IPI Devolvido");
}
