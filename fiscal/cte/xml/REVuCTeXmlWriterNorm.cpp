// The contents of a normal or substitute CT-e and CT-e OS (infCTeNorm): the cargo with its quantities,
// the documents carried with their transport and cargo units, the mode group and its dispatch, and
// the road mode with its collection orders, vouchers, vehicles, seals and drivers.
#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/SysUtils.h"

namespace cte {

using enum TREVuTipoCampo;

namespace {

constexpr std::string_view kChaveNFeRef = "Chave de acesso das NF-e referenciadas";

// The RNTRC of a road carrier or of a vehicle's owner: "ISENTO" as it stands, otherwise its digits.
struct TRNTRC {
    std::string texto;
    int tamanho;
};
TRNTRC RNTRCParaXml(const std::string& rntrc)
{
    if (rntrc == "ISENTO") return {rntrc, 6};
    return {OnlyNumber(rntrc), 8};
}

}  // namespace

void TCTeXmlWriter::GerarInfCTeNorm(xml::TXmlNode infCte)
{
    const TIde& ide = m_cte.ide;
    if (ide.tpCTe != TdcteTipoCTe::tcNormal && ide.tpCTe != TdcteTipoCTe::tcSubstituto) return;
    TInfCTeNorm& n = m_cte.infCTeNorm;
    const bool os = Modelo(TModeloCTe::moCTeOS);
    const bool v200 = Versao(TVersaoCTe::ve200);
    const bool valores = ide.tpServ == TdcteTipoServico::tsTranspValores;
    // The CT-e OS carries infModal only for road passengers; valuables go with their GTV-e.
    const bool modalOS = ide.modal == TModal::mdRodoviario && !valores;
    xml::TXmlNode g = Grupo(infCte, "infCTeNorm");

    if (!os || v200) {
        GerarInfCarga(g, n.infCarga);
        if (ide.tpServ != TdcteTipoServico::tsIntermediario && ide.tpServ != TdcteTipoServico::tsMultimodal)
            GerarInfDoc(g);
        if (n.docAnt.emiDocAnt.Count() > 0) GerarDocAnt(g);
        if (v200) GerarSeg(g);
        if (!os) {
            GerarInfModal(g);
            if (v200) GerarPeri(g, n.peri);
            GerarVeicNovos(g);
            GerarCobr(g, n.cobr);
            GerarInfCteSub(g, n.infCteSub);
            if (!v200 && !Trim(n.infGlobalizado.xObs).empty()) GerarInfGlobalizado(g);
            if (!v200) GerarInfServVinc(g);
            return;
        }
        // A CT-e OS of layout 2.00 goes on with the CT-e OS's own list.
        if (modalOS) GerarInfModal(g);
    } else {
        GerarInfServico(g);
        GerarInfDocRef(g);
        GerarSeg(g);
        if (modalOS) GerarInfModal(g);
    }
    GerarInfCteSub(g, n.infCteSub);
    if (valores) GerarRefCTeCanc(g);
    GerarCobr(g, n.cobr);
    GerarInfGTVe(g);
}

void TCTeXmlWriter::GerarRefCTeCanc(xml::TXmlNode infCTeNorm)
{
    const std::string chave = OnlyNumber(m_cte.infCTeNorm.refCTeCanc);
    AddNode(infCTeNorm, tcStr, "#133", "refCTeCanc", 44, 44, 0, chave, "Chave do DFe");
    if (!chave.empty() && !ValidarChave(chave)) wAlerta("#", "refCTeCanc", kChaveNFeRef, kAlertaInvalido);
}

// --- Cargo and documents -------------------------------------------------------------------------------

void TCTeXmlWriter::GerarInfCarga(xml::TXmlNode parent, const TInfCarga& carga)
{
    xml::TXmlNode g = Grupo(parent, "infCarga");
    AddNode(g, tcDe2, "#254", "vCarga", 1, 15, 1, carga.vCarga, "Valor total da mercadoria");
    AddNode(g, tcStr, "#255", "proPred", 1, 60, 1, carga.proPred, "Produto predominante");
    AddNode(g, tcStr, "#256", "xOutCat", 1, 30, 0, carga.xOutCat, "Outras características da carga");
    for (const TInfQCollectionItem& q : carga.infQ) {
        xml::TXmlNode i = Grupo(g, "infQ");
        AddNode(i, tcStr, "#258", "cUnid", 2, 2, 1, TUnidMedToStr(q.cUnid), "Código da unidade de medida");
        AddNode(i, tcStr, "#259", "tpMed", 1, 20, 1, q.tpMed, "Tipo da Medida");
        AddNode(i, tcDe4, "#260", "qCarga", 1, 15, 1, q.qCarga, "Quantidade");
    }
    AlertaLimiteOcorrencias(carga.infQ.Count(), 990, "#257", "infQ", "Informações de quantidades da Carga");
    if (!Versao(TVersaoCTe::ve200))
        AddNode(g, tcDe2, "#250", "vCargaAverb", 1, 15, 0, carga.vCargaAverb, "Valor total da mercadoria");
}

void TCTeXmlWriter::GerarInfDoc(xml::TXmlNode infCTeNorm)
{
    const TInfDoc& d = m_cte.infCTeNorm.infDoc;
    if (d.infNF.Count() == 0 && d.infNFe.Count() == 0 && d.infOutros.Count() == 0 && d.infDCe.Count() == 0) return;
    xml::TXmlNode g = Grupo(infCTeNorm, "infDoc");
    GerarInfNF(g);
    GerarInfNFe(g, d.infNFe);
    GerarInfOutros(g);
    GerarInfDCe(g);
}

void TCTeXmlWriter::GerarInfNF(xml::TXmlNode infDoc)
{
    const TInfNFCollection& lista = m_cte.infCTeNorm.infDoc.infNF;
    for (const TInfNFCollectionItem& nf : lista) {
        xml::TXmlNode g = Grupo(infDoc, "infNF");
        AddNode(g, tcStr, "#263", "nRoma", 1, 20, 0, nf.nRoma, "Numero do Romaneio");
        AddNode(g, tcStr, "#264", "nPed", 1, 20, 0, nf.nPed, "Numero do Pedido");
        AddNode(g, tcStr, "#265", "mod", 2, 2, 1, ModeloNFToStr(nf.modelo), "Modelo do Documento Fiscal");
        AddNode(g, tcStr, "#266", "serie", 1, 3, 1, nf.serie, "Série do Documento Fiscal");
        AddNode(g, tcStr, "#267", "nDoc", 1, 20, 1, OnlyNumber(nf.nDoc), "Número da Nota Fiscal");
        AddNode(g, tcDat, "#268", "dEmi", 10, 10, 1, nf.dEmi, "Data de emissão");
        AddNode(g, tcDe2, "#269", "vBC", 1, 15, 1, nf.vBC, "Valor da BC do ICMS");
        AddNode(g, tcDe2, "#270", "vICMS", 1, 15, 1, nf.vICMS, "Valor do ICMS");
        AddNode(g, tcDe2, "#271", "vBCST", 1, 15, 1, nf.vBCST, "Valor da BC do ICMS ST");
        AddNode(g, tcDe2, "#272", "vST", 1, 15, 1, nf.vST, "Valor do ICMS Substituição Tributária");
        AddNode(g, tcDe2, "#273", "vProd", 1, 15, 1, nf.vProd, "Valor Total Bruto dos Produtos ou Serviços");
        AddNode(g, tcDe2, "#274", "vNF", 1, 15, 1, nf.vNF, "Valor Total do DF-e");
        AddNode(g, tcInt, "#275", "nCFOP", 4, 4, 1, nf.nCFOP, "CFOP");
        AddNode(g, tcDe3, "#276", "nPeso", 1, 15, 0, nf.nPeso, "Peso");
        AddNode(g, tcStr, "#277", "PIN", 2, 9, 0, nf.PIN, "Inscrição na SUFRAMA");
        if (Opcoes().ValidarInscricoes && !Trim(nf.PIN).empty() && !ValidarISUF(nf.PIN))
            wAlerta("#277", "PIN", "Inscrição na SUFRAMA", kAlertaInvalido);
        AddNode(g, tcDat, "#278", "dPrev", 10, 10, 0, nf.dPrev, "Data prevista de entrega");
        GerarInfUnidCarga(g, nf.infUnidCarga);
        GerarInfUnidTransp(g, nf.infUnidTransp);
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#262", "infNF", "Informações da Nota Fiscal");
}

void TCTeXmlWriter::GerarInfNFe(xml::TXmlNode parent, const TInfNFeCollection& lista)
{
    // The simplified CT-e names the key after the NF-e.
    const std::string_view tagChave = Modelo(TModeloCTe::moCTeSimp) ? "chNFe" : "chave";
    for (const TInfNFeCollectionItem& nfe : lista) {
        xml::TXmlNode g = Grupo(parent, "infNFe");
        GerarChaveReferenciada(g, "#298", tagChave, 1, nfe.chave, kChaveNFeRef, kChaveNFeRef);
        AddNode(g, tcStr, "#299", "PIN", 2, 9, 0, nfe.PIN, "Inscrição na SUFRAMA");
        if (Opcoes().ValidarInscricoes && !Trim(nfe.PIN).empty() && !ValidarISUF(nfe.PIN))
            wAlerta("#299", "PIN", "Inscrição na SUFRAMA", kAlertaInvalido);
        AddNode(g, tcDat, "#300", "dPrev", 10, 10, 0, nfe.dPrev, "Data prevista de entrega");
        GerarInfUnidCarga(g, nfe.infUnidCarga);
        GerarInfUnidTransp(g, nfe.infUnidTransp);
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#297", "infNFe", "Informações da Nota Fiscal Eletrônica");
}

void TCTeXmlWriter::GerarInfOutros(xml::TXmlNode infDoc)
{
    const TInfOutrosCollection& lista = m_cte.infCTeNorm.infDoc.infOutros;
    for (const TInfOutrosCollectionItem& o : lista) {
        xml::TXmlNode g = Grupo(infDoc, "infOutros");
        AddNode(g, tcStr, "#320", "tpDoc", 2, 2, 1, TpDocToStr(o.tpDoc), "Tipo de documento originário");
        AddNode(g, tcStr, "#321", "descOutros", 1, 100, 0, o.descOutros, "Descrição");
        AddNode(g, tcStr, "#322", "nDoc", 1, 20, 0, o.nDoc, "Número do Logradouro");
        AddNode(g, tcDat, "#323", "dEmi", 10, 10, 0, o.dEmi, "Data de emissão");
        AddNode(g, tcDe2, "#324", "vDocFisc", 1, 15, 0, o.vDocFisc, "Valor do documento");
        AddNode(g, tcDat, "#325", "dPrev", 10, 10, 0, o.dPrev, "Data prevista de entrega");
        GerarInfUnidCarga(g, o.infUnidCarga);
        GerarInfUnidTransp(g, o.infUnidTransp);
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#319", "infOutros", "informações dos demais documentos");
}

void TCTeXmlWriter::GerarInfDCe(xml::TXmlNode infDoc)
{
    const TInfDCeCollection& lista = m_cte.infCTeNorm.infDoc.infDCe;
    for (const TInfDCeCollectionItem& d : lista) {
        xml::TXmlNode g = Grupo(infDoc, "infDCe");
        GerarChaveReferenciada(g, "#298", "chave", 1, d.chave, kChaveNFeRef, kChaveNFeRef);
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#297", "infDCe", "Informações da Nota Fiscal Eletrônica");
}

void TCTeXmlWriter::GerarInfUnidCarga(xml::TXmlNode parent, const TinfUnidCargaCollection& lista)
{
    const TREVuTipoCampo rateio = Versao(TVersaoCTe::ve400) ? tcDe3 : tcDe2;
    for (const TinfUnidCargaCollectionItem& u : lista) {
        xml::TXmlNode g = Grupo(parent, "infUnidCarga");
        AddNode(g, tcStr, "#292", "tpUnidCarga", 1, 1, 1, TUnidCargaToStr(u.tpUnidCarga), "Tipo de Unidade de Carga");
        AddNode(g, tcStr, "#293", "idUnidCarga", 1, 20, 1, u.idUnidCarga, "Identificação da Unidade de Carga");
        for (const TLacreCollectionItem& l : u.lacUnidCarga) {
            xml::TXmlNode lac = Grupo(g, "lacUnidCarga");
            AddNode(lac, tcStr, "#295", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres");
        }
        AddNode(g, rateio, "#296", "qtdRat", 1, 5, 0, u.qtdRat, "Quantidade Rateada");
    }
}

void TCTeXmlWriter::GerarInfUnidTransp(xml::TXmlNode parent, const TinfUnidTranspCollection& lista)
{
    const TREVuTipoCampo rateio = Versao(TVersaoCTe::ve400) ? tcDe3 : tcDe2;
    for (const TinfUnidTranspCollectionItem& u : lista) {
        xml::TXmlNode g = Grupo(parent, "infUnidTransp");
        AddNode(g, tcStr, "#280", "tpUnidTransp", 1, 1, 1, TUnidTranspToStr(u.tpUnidTransp),
                "Tipo de Unidade de Transporte");
        AddNode(g, tcStr, "#281", "idUnidTransp", 1, 20, 1, u.idUnidTransp, "Identificação da Unidade de Transporte");
        for (const TLacreCollectionItem& l : u.lacUnidTransp) {
            xml::TXmlNode lac = Grupo(g, "lacUnidTransp");
            AddNode(lac, tcStr, "#283", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres");
        }
        GerarInfUnidCarga(g, u.infUnidCarga);
        AddNode(g, rateio, "#296", "qtdRat", 1, 5, 0, u.qtdRat, "Quantidade Rateada");
    }
}

// --- Mode dispatch and road mode -------------------------------------------------------------------------

void TCTeXmlWriter::GerarInfModal(xml::TXmlNode infCTeNorm)
{
    const TInfCTeNorm& n = m_cte.infCTeNorm;
    xml::TXmlNode g = Grupo(infCTeNorm, "infModal");
    g.SetAttribute("versaoModal", VersaoModalToStr(VersaoDF, m_cte.ide.modal));
    switch (m_cte.ide.modal) {
    case TModal::mdRodoviario:
        if (Modelo(TModeloCTe::moCTe))
            GerarRodo(g, n.rodo);
        else
            GerarRodoOS(g);
        break;
    case TModal::mdAereo: GerarAereo(g, n.aereo); break;
    case TModal::mdAquaviario: GerarAquav(g, n.aquav); break;
    case TModal::mdFerroviario: GerarFerrov(g); break;
    case TModal::mdDutoviario: GerarDuto(g); break;
    case TModal::mdMultimodal: GerarMultimodal(g); break;
    }
}

void TCTeXmlWriter::GerarInfModalSimp(xml::TXmlNode infCte)
{
    const TinfModal& m = m_cte.infModal;
    xml::TXmlNode g = Grupo(infCte, "infModal");
    g.SetAttribute("versaoModal", VersaoModalToStr(VersaoDF, m_cte.ide.modal));
    switch (m_cte.ide.modal) {
    case TModal::mdRodoviario: GerarRodo(g, m.rodo); break;
    case TModal::mdAereo: GerarAereo(g, m.aereo); break;
    case TModal::mdAquaviario: GerarAquav(g, m.aquav); break;
    default: break;  // the simplified CT-e has no other mode group
    }
}

void TCTeXmlWriter::GerarRodo(xml::TXmlNode infModal, const TRodo& rodo)
{
    xml::TXmlNode g = Grupo(infModal, "rodo");
    const TRNTRC rntrc = RNTRCParaXml(rodo.RNTRC);
    AddNode(g, tcStr, "#02", "RNTRC", rntrc.tamanho, rntrc.tamanho, 1, rntrc.texto,
            "Registro Nacional de Transportadores Rodoviários de Carga");
    if (!Versao(TVersaoCTe::ve200)) {
        GerarOcc(g, rodo.occ);
        return;
    }
    AddNode(g, tcDat, "#03", "dPrev", 10, 10, 1, rodo.dPrev, "Data prevista de entrega");
    AddNode(g, tcStr, "#04", "lota", 1, 1, 1, LotacaoToStr(rodo.lota), "Indicador de lotação");
    AddNode(g, tcStr, "#05", "CIOT", 12, 12, 0, rodo.CIOT, "Código Identificador da Operação de Transporte");
    GerarOcc(g, rodo.occ);
    GerarValePed(g, rodo.valePed);
    if (rodo.lota == TdcteLotacao::ltSim) GerarVeic(g, rodo.veic);
    GerarLacRodo(g, rodo.lacRodo);
    if (rodo.lota == TdcteLotacao::ltSim) GerarMoto(g, rodo.moto);
}

void TCTeXmlWriter::GerarOcc(xml::TXmlNode rodo, const TOccCollection& lista)
{
    for (const TOccCollectionItem& o : lista) {
        xml::TXmlNode g = Grupo(rodo, "occ");
        AddNode(g, tcStr, "#07", "serie", 1, 3, 0, o.serie, "Série do Documento Fiscal");
        AddNode(g, tcInt, "#08", "nOcc", 1, 6, 1, o.nOcc, "Número da Ordem de Coleta");
        AddNode(g, tcDat, "#09", "dEmi", 10, 10, 1, o.dEmi, "Data de emissão");
        GerarEmiOcc(g, o.emiOcc);
    }
    AlertaLimiteOcorrencias(lista.Count(), 10, "#06", "occ", "Ordens de Coleta associados");
}

void TCTeXmlWriter::GerarEmiOcc(xml::TXmlNode occ, const TEmiOCC& emi)
{
    xml::TXmlNode g = Grupo(occ, "emiOcc");
    AddNodeCNPJ(g, "#11", emi.CNPJ, 1058, true);
    AddNode(g, tcStr, "#12", "cInt", 1, 10, 0, emi.cInt, "Código interno do emitente");
    AddNode(g, tcStr, "#13", "IE", 2, 14, 1, OnlyNumber(emi.IE), "Inscrição Estadual");
    AddNode(g, tcStr, "#14", "UF", 2, 2, 1, emi.UF, "Código IBGE da UF");
    AddNode(g, tcStr, "#15", "fone", 7, 12, 0, OnlyNumber(emi.fone), "Telefone");
    if (Opcoes().ValidarInscricoes && !ValidarIEDFe(emi.IE, emi.UF))
        wAlerta("#13", "IE", "Inscrição Estadual", kAlertaInvalido);
    if (!ValidarSiglaUF(emi.UF)) wAlerta("#14", "UF", "Sigla da UF", kAlertaInvalido);
}

void TCTeXmlWriter::GerarValePed(xml::TXmlNode rodo, const TValePedCollection& lista)
{
    for (const TValePedCollectionItem& v : lista) {
        xml::TXmlNode g = Grupo(rodo, "valePed");
        AddNode(g, tcStr, "#17", "CNPJForn", 14, 14, 1, v.CNPJForn, "CNPJ(MF)");
        AddNode(g, tcStr, "#18", "nCompra", 1, 20, 1, v.nCompra, "Número do Comprovante de Compra");
        AddNode(g, tcStr, "#19", "CNPJPg", 14, 14, 0, v.CNPJPg, "CNPJ(MF)");
        AddNode(g, tcDe2, "#20", "vValePed", 1, 15, 1, v.vValePed, "Valor do Vale-Pedagio");
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#16", "valePed", "Valor do Vale-Pedagio");
}

void TCTeXmlWriter::GerarVeic(xml::TXmlNode rodo, const TVeicCollection& lista)
{
    for (const TVeicCollectionItem& v : lista) {
        xml::TXmlNode g = Grupo(rodo, "veic");
        AddNode(g, tcStr, "#22", "cInt", 1, 10, 0, v.cInt, "Código interno do Veículo");
        AddNode(g, tcStr, "#23", "RENAVAM", 9, 11, 1, v.RENAVAM, "RENAVAM");
        AddNode(g, tcStr, "#24", "placa", 1, 7, 1, v.placa, "Placa do Veículo");
        AddNode(g, tcInt, "#25", "tara", 1, 6, 1, v.tara, "Tara em KG");
        AddNode(g, tcInt, "#26", "capKG", 1, 6, 1, v.capKG, "Capacidade em KG");
        AddNode(g, tcInt, "#27", "capM3", 1, 3, 1, v.capM3, "Capacidade em M3");
        AddNode(g, tcStr, "#28", "tpProp", 1, 1, 1, TpPropriedadeToStr(v.tpProp), "Tipo de Proprietário");
        AddNode(g, tcStr, "#29", "tpVeic", 1, 1, 1, TpVeicToStr(v.tpVeic), "Tipo de Veículo");
        AddNode(g, tcStr, "#30", "tpRod", 2, 2, 1, TTipoRodadoToStr(v.tpRod), "Tipo de Rodado");
        AddNode(g, tcStr, "#31", "tpCar", 2, 2, 1, TTipoCarroceriaToStr(v.tpCar), "Tipo de Carroceria");
        AddNode(g, tcStr, "#32", "UF", 2, 2, 1, v.UF, "Código IBGE da UF");
        if (!ValidarSiglaUF(v.UF)) wAlerta("#32", "UF", "Sigla da UF", kAlertaInvalido);
        GerarProp(g, v.Prop);
    }
    AlertaLimiteOcorrencias(lista.Count(), 4, "#21", "veic", "Veiculos");
}

void TCTeXmlWriter::GerarProp(xml::TXmlNode veic, const TProp& prop)
{
    if (Trim(prop.CNPJCPF).empty() && Trim(prop.RNTRC).empty() && Trim(prop.xNome).empty()) return;
    xml::TXmlNode g = Grupo(veic, "prop");
    AddNodeCNPJCPF(g, "#34", "#35", prop.CNPJCPF, true, true);
    const TRNTRC rntrc = RNTRCParaXml(prop.RNTRC);
    AddNode(g, tcStr, "#36", "RNTRC", rntrc.tamanho, rntrc.tamanho, 1, rntrc.texto,
            "Registro Nacional de Transportadores Rodoviários de Carga");
    AddNode(g, tcStr, "#37", "xNome", 2, 60, 1, prop.xNome, "Razão social ou Nome");
    GerarIE(g, prop.IE, prop.UF);
    AddNode(g, tcStr, "#39", "UF", 2, 2, 1, prop.UF, "Código IBGE da UF");
    if (!ValidarSiglaUF(prop.UF)) wAlerta("#39", "UF", "Sigla da UF", kAlertaInvalido);
    AddNode(g, tcStr, "#40", "tpProp", 1, 1, 1, TtpPropToStr(prop.tpProp), "Tipo de Proprietário");
}

void TCTeXmlWriter::GerarLacRodo(xml::TXmlNode rodo, const TLacreCollection& lista)
{
    for (const TLacreCollectionItem& l : lista) {
        xml::TXmlNode g = Grupo(rodo, "lacRodo");
        AddNode(g, tcStr, "#42", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres");
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#41", "lacRodo", "Grupo de lacres");
}

void TCTeXmlWriter::GerarMoto(xml::TXmlNode rodo, const TMotoCollection& lista)
{
    for (const TMotoCollectionItem& m : lista) {
        xml::TXmlNode g = Grupo(rodo, "moto");
        AddNode(g, tcStr, "#44", "xNome", 2, 60, 1, m.xNome, "Razão social ou Nome");
        AddNode(g, tcStr, "#45", "CPF", 11, 11, 1, m.CPF, "CPF");
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#43", "moto", "Grupo de lacres");
}

}  // namespace cte
