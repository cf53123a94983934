// The mode groups of passengers and of the air and waterway: rodoOS of the CT-e OS with its vehicle,
// owner and charter; aereo with the cargo's nature, the tariff and the dangerous goods; aquav with
// its barges and containers, their seals and the invoices in each. Where the layouts moved an element
// (tarifa and natCarga, tpNav) the version decides its place.
#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/SysUtils.h"

namespace cte {

using enum TREVuTipoCampo;

// --- rodoOS --------------------------------------------------------------------------------------------

void TCTeXmlWriter::GerarRodoOS(xml::TXmlNode infModal)
{
    const TRodoOS& r = m_cte.infCTeNorm.rodoOS;
    xml::TXmlNode g = Grupo(infModal, "rodoOS");
    // The charter's authorisation or, without it, the state registration: one of the two.
    if (!r.TAF.empty())
        AddNode(g, tcStr, "#02", "TAF", 12, 12, 1, r.TAF, "Termo de Autorização de Fretamento");
    else
        AddNode(g, tcStr, "#03", "NroRegEstadual", 25, 25, 1, r.NroRegEstadual, "Número do Registro Estadual");
    GerarVeicOS(g, r.veic);
    GerarInfFretamento(g, r.infFretamento);
}

void TCTeXmlWriter::GerarVeicOS(xml::TXmlNode rodoOS, const TVeicOS& veic)
{
    if (Trim(veic.placa).empty()) return;
    xml::TXmlNode g = Grupo(rodoOS, "veic");
    AddNode(g, tcStr, "#05", "placa", 1, 7, 1, veic.placa, "Placa do Veículo");
    AddNode(g, tcStr, "#06", "RENAVAM", 9, 11, 0, veic.RENAVAM, "RENAVAM");
    GerarPropOS(g, veic.prop);
    AddNode(g, tcStr, "#16", "UF", 2, 2, 0, veic.UF, "Código IBGE da UF");
    if (!veic.UF.empty() && !ValidarSiglaUF(veic.UF)) wAlerta("#16", "UF", "Sigla da UF", kAlertaInvalido);
}

void TCTeXmlWriter::GerarPropOS(xml::TXmlNode veic, const TPropOS& prop)
{
    if (Trim(prop.CNPJCPF).empty() && Trim(prop.xNome).empty()) return;
    xml::TXmlNode g = Grupo(veic, "prop");
    AddNodeCNPJCPF(g, "#08", "#09", prop.CNPJCPF, true, true);
    if (!prop.TAF.empty())
        AddNode(g, tcStr, "#10", "TAF", 12, 12, 1, prop.TAF, "Termo de Autorização de Fretamento");
    else
        AddNode(g, tcStr, "#11", "NroRegEstadual", 25, 25, 1, prop.NroRegEstadual, "Número do Registro Estadual");
    AddNode(g, tcStr, "#12", "xNome", 2, 60, 1, prop.xNome, "Razão social ou Nome");
    GerarIE(g, prop.IE, prop.UF);
    AddNode(g, tcStr, "#14", "UF", 2, 2, 1, prop.UF, "Código IBGE da UF");
    if (!ValidarSiglaUF(prop.UF)) wAlerta("#14", "UF", "Sigla da UF", kAlertaInvalido);
    AddNode(g, tcStr, "#15", "tpProp", 1, 1, 1, TtpPropToStr(prop.tpProp), "Tipo de Proprietário");
}

void TCTeXmlWriter::GerarInfFretamento(xml::TXmlNode rodoOS, const TinfFretamento& fretamento)
{
    // A charter is a passenger service's only.
    if (m_cte.ide.tpServ != TdcteTipoServico::tsTranspPessoas || fretamento.tpFretamento == TtpFretamento::tfNenhum)
        return;
    xml::TXmlNode g = Grupo(rodoOS, "infFretamento");
    AddNode(g, tcStr, "#18", "tpFretamento", 1, 1, 1, TpFretamentoToStr(fretamento.tpFretamento), "Tipo de Fretamento");
    if (fretamento.tpFretamento == TtpFretamento::tfEventual)
        AddNode(g, tcStr, "#19", "dhViagem", 25, 25, 0, DataHoraComFuso(fretamento.dhViagem, m_cte.ide.cUF),
                "Data / Hora da Viagem");
}

// --- aereo ---------------------------------------------------------------------------------------------

void TCTeXmlWriter::GerarAereo(xml::TXmlNode infModal, const TAereo& aereo)
{
    xml::TXmlNode g = Grupo(infModal, "aereo");
    AddNode(g, tcInt, "#02", "nMinu", 9, 9, 0, aereo.nMinu, "Número da Minuta");
    AddNode(g, tcStr, "#03", "nOCA", 11, 11, 0, aereo.nOCA, "Número Operacional do Conhecimento Aéreo");
    AddNode(g, tcDat, "#04", "dPrevAereo", 10, 10, 0, aereo.dPrevAereo, "Data prevista de entrega");
    if (Versao(TVersaoCTe::ve200)) {
        AddNode(g, tcStr, "#05", "xLAgEmi", 1, 20, 0, aereo.xLAgEmi, "Identificação do Emissor");
        AddNode(g, tcStr, "#06", "IdT", 1, 14, 0, aereo.IdT, "Identificação Interna do Tomador");
        GerarTarifa(g, aereo.tarifa);
        GerarNatCarga(g, aereo.natCarga, 1);
        return;
    }
    GerarNatCarga(g, aereo.natCarga, -1);
    GerarTarifa(g, aereo.tarifa);
    GerarPeri(g, aereo.peri);
}

void TCTeXmlWriter::GerarNatCarga(xml::TXmlNode aereo, const TNatCarga& natCarga, int modo)
{
    const bool escreve = !natCarga.xDime.empty() || natCarga.cinfManu.Count() > 0 || (modo == 1 && !natCarga.cIMP.empty());
    if (!escreve) return;
    const bool v200 = Versao(TVersaoCTe::ve200);
    xml::TXmlNode g = Grupo(aereo, "natCarga");
    AddNode(g, tcStr, "#12", "xDime", 5, 14, 0, natCarga.xDime, "Dimensão");
    // Layout 2.00 has one-digit codes, and none for the later handling kinds: those are left out.
    for (const TpInfManuCollectionItem& i : natCarga.cinfManu)
        AddNode(g, tcStr, "#13", "cInfManu", 1, 2, 0, v200 ? CInfManuV2ToStr(i.nInfManu) : CInfManuToStr(i.nInfManu),
                "Informações de Manuseio");
    AddNode(g, tcStr, "#14", "cIMP", 3, 3, modo, natCarga.cIMP, "Carga Especial");
}

void TCTeXmlWriter::GerarTarifa(xml::TXmlNode aereo, const TTarifa& tarifa)
{
    xml::TXmlNode g = Grupo(aereo, "tarifa");
    AddNode(g, tcStr, "#08", "CL", 1, 2, 1, tarifa.CL, "Classe");
    AddNode(g, tcStr, "#09", "cTar", 1, 4, 0, tarifa.cTar, "Código da Tarifa");
    AddNode(g, tcDe2, "#10", "vTar", 1, 15, 1, tarifa.vTar, "Valor da Tarifa");
}

// --- aquav ---------------------------------------------------------------------------------------------

void TCTeXmlWriter::GerarAquav(xml::TXmlNode infModal, const TAquav& aquav)
{
    const bool v200 = Versao(TVersaoCTe::ve200);
    xml::TXmlNode g = Grupo(infModal, "aquav");
    AddNode(g, tcDe2, "#02", "vPrest", 1, 15, 1, aquav.vPrest, "Valor da prestação BC do AFRMM");
    AddNode(g, tcDe2, "#03", "vAFRMM", 1, 15, 1, aquav.vAFRMM, "Valor da AFRMM");
    if (v200) {
        AddNode(g, tcStr, "#04", "nBooking", 1, 10, 0, aquav.nBooking, "Número do Booking");
        AddNode(g, tcStr, "#05", "nCtrl", 1, 10, 0, aquav.nCtrl, "Número de Controle");
    }
    AddNode(g, tcStr, "#06", "xNavio", 1, 60, 1, aquav.xNavio, "Identificação do Navio");
    GerarBalsa(g, aquav.balsa);
    AddNode(g, tcStr, "#09", "nViag", 1, 10, 0, aquav.nViag, "Número da Viagem");
    AddNode(g, tcStr, "#10", "direc", 1, 1, 1, DirecToStr(aquav.direc), "Direção");
    if (v200) {
        AddNode(g, tcStr, "#11", "prtEmb", 1, 60, 0, aquav.prtEmb, "Porto de Embarque");
        AddNode(g, tcStr, "#12", "prtTrans", 1, 60, 0, aquav.prtTrans, "Porto de Transbordo");
        AddNode(g, tcStr, "#13", "prtDest", 1, 60, 0, aquav.prtDest, "Porto de Destino");
        AddNode(g, tcStr, "#14", "tpNav", 1, 1, 1, TTipoNavegacaoToStr(aquav.tpNav), "Tipo de Navegação");
    }
    AddNode(g, tcStr, "#15", "irin", 1, 10, 1, aquav.irin, "Irin do navio sempre deverá ser informado");
    GerarDetCont(g, aquav.detCont);
    if (!v200) AddNode(g, tcStr, "#28", "tpNav", 1, 1, 0, TTipoNavegacaoToStr(aquav.tpNav), "Tipo de Navegação");
}

void TCTeXmlWriter::GerarBalsa(xml::TXmlNode aquav, const TBalsaCollection& lista)
{
    for (const TBalsaCollectionItem& b : lista) {
        xml::TXmlNode g = Grupo(aquav, "balsa");
        AddNode(g, tcStr, "#08", "xBalsa", 1, 60, 1, b.xBalsa, "Identificador da Balsa");
    }
    AlertaLimiteOcorrencias(lista.Count(), 3, "#07", "balsa", "Identificador da Balsa");
}

void TCTeXmlWriter::GerarDetCont(xml::TXmlNode aquav, const TdetContCollection& lista)
{
    for (const TdetContCollectionItem& c : lista) {
        xml::TXmlNode g = Grupo(aquav, "detCont");
        AddNode(g, tcStr, "#17", "nCont", 1, 20, 1, c.nCont, "Identificação do Container");
        GerarLacreAquav(g, c.Lacre);
        GerarInfDocAquav(g, c.infDoc);
    }
    AlertaLimiteOcorrencias(lista.Count(), 999, "#16", "detCont", "Detalhamento dos Containers");
}

void TCTeXmlWriter::GerarLacreAquav(xml::TXmlNode detCont, const TLacreCollection& lista)
{
    for (const TLacreCollectionItem& l : lista) {
        xml::TXmlNode g = Grupo(detCont, "lacre");
        AddNode(g, tcStr, "#19", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres");
    }
    AlertaLimiteOcorrencias(lista.Count(), 3, "#18", "lacre", "Número dos Lacres");
}

void TCTeXmlWriter::GerarInfDocAquav(xml::TXmlNode detCont, const TInfDocAquav& doc)
{
    if (doc.infNF.Count() == 0 && doc.infNFe.Count() == 0) return;
    xml::TXmlNode g = Grupo(detCont, "infDoc");
    GerarInfNFAquav(g, doc.infNF);
    GerarInfNFeAquav(g, doc.infNFe);
}

void TCTeXmlWriter::GerarInfNFAquav(xml::TXmlNode infDoc, const TInfNFAquavCollection& lista)
{
    for (const TInfNFAquavCollectionItem& nf : lista) {
        xml::TXmlNode g = Grupo(infDoc, "infNF");
        AddNode(g, tcStr, "#22", "serie", 1, 3, 1, nf.serie, "Série do Documento Fiscal");
        AddNode(g, tcStr, "#23", "nDoc", 1, 20, 1, OnlyNumber(nf.nDoc), "Número da Nota Fiscal");
        AddNode(g, tcDe2, "#24", "unidRat", 1, 5, 0, nf.unidRat, "Quantidade Rateada");
    }
    AlertaLimiteOcorrencias(lista.Count(), 999, "#21", "infNF", "Informações da Nota Fiscal");
}

void TCTeXmlWriter::GerarInfNFeAquav(xml::TXmlNode infDoc, const TInfNFeAquavCollection& lista)
{
    for (const TInfNFeAquavCollectionItem& nfe : lista) {
        xml::TXmlNode g = Grupo(infDoc, "infNFe");
        GerarChaveReferenciada(g, "#26", "chave", 1, nfe.chave, "Série do Documento Fiscal",
                               "Chave de acesso das NF-e referenciadas");
        AddNode(g, tcDe2, "#27", "unidRat", 1, 5, 0, nfe.unidRat, "Quantidade Rateada");
    }
    AlertaLimiteOcorrencias(lista.Count(), 999, "#25", "infNFe", "Informações da Nota Fiscal");
}

}  // namespace cte
