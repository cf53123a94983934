// The groups of infMDFe after the modal: the documents by unloading municipality with their transport
// and cargo units, seals, dangerous goods and partial deliveries; the insurance, the predominant
// product, the totals, the seals, the authorised readers, the additional information and the
// software responsible with the hash of its security code.
#include "fiscal/mdfe/xml/REVuMDFeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

namespace mdfe {

using enum TREVuTipoCampo;

// --- infDoc ----------------------------------------------------------------------------------------------

void TMDFeXmlWriter::GerarInfDoc(xml::TXmlNode infMDFe)
{
    const TIde& ide = m_mdfe.Ide;
    const TinfMunDescargaCollection& lista = m_mdfe.infDoc.infMunDescarga;
    xml::TXmlNode g = Grupo(infMDFe, "infDoc");
    const bool carregaAgora = ide.indCarregaPosterior == TIndicador::tiNao;
    for (const TinfMunDescargaCollectionItem& m : lista) {
        xml::TXmlNode mun = Grupo(g, "infMunDescarga");
        AddNode(mun, tcInt, "#046", "cMunDescarga", 7, 7, 1, m.cMunDescarga, "Código IBGE do município");
        if (!ValidarCodigoMunicipio(m.cMunDescarga))
            wAlerta("#045", "cMunDescarga", "Código IBGE do município", kAlertaInvalido);
        AddNode(mun, tcStr, "#046", "xMunDescarga", 2, 60, 1, m.xMunDescarga, "Nome do município");
        // A carrier lists the transport documents, a carrier of its own cargo the invoices.
        if (carregaAgora && ide.tpEmit == TTpEmitenteMDFe::teTransportadora) {
            GerarInfCTe(mun, m.infCTe);
            GerarInfCT(mun, m.infCT);
        } else if (carregaAgora) {
            GerarInfNFe(mun, m.infNFe);
            GerarInfNF(mun, m.infNF);
        }
        if (ide.modal == TModalMDFe::moAquaviario) GerarInfMDFeTransp(mun, m.infMDFeTransp);
    }
    AlertaLimiteOcorrencias(lista.Count(), 1000, "#045", "infMunDescarga");
}

void TMDFeXmlWriter::GerarInfCTe(xml::TXmlNode infMunDescarga, const TinfCTeCollection& lista)
{
    for (const TinfCTeCollectionItem& c : lista) {
        xml::TXmlNode g = Grupo(infMunDescarga, "infCTe");
        GerarChaveDFe(g, "#049", "chCTe", c.chCTe, "Chave de acesso do CT-e referenciado");
        AddNode(g, tcStr, "#050", "SegCodBarra", 36, 36, 0, c.SegCodBarra, "Segundo código de barras");
        if (V300()) AddNode(g, tcStr, "#050", "indReentrega", 1, 1, 0, c.indReentrega, "Indicador de reentrega");
        GerarInfUnidTransp(g, c.infUnidTransp);
        if (!V300()) continue;
        GerarPeri(g, c.peri);
        const TinfEntregaParcial& e = c.infEntregaParcial;
        if (m_mdfe.Ide.modal == TModalMDFe::moAereo && (e.qtdTotal != 0 || e.qtdParcial != 0)) {
            xml::TXmlNode parcial = Grupo(g, "infEntregaParcial");
            AddNode(parcial, tcDe4, "#97", "qtdTotal", 1, 15, 1, e.qtdTotal, "Quantidade Total");
            AddNode(parcial, tcDe4, "#98", "qtdParcial", 1, 15, 1, e.qtdParcial, "Quantidade Parcial");
        }
        if (c.indPrestacaoParcial == TIndicadorEx::tieSim) AddNode(g, tcStr, "#", "indPrestacaoParcial", 1, 1, 0, "1", "");
        for (const TinfNFePrestParcialCollectionItem& n : c.infNFePrestParcial) {
            xml::TXmlNode p = Grupo(g, "infNFePrestParcial");
            AddNode(p, tcStr, "#060", "chNFe", 44, 44, 1, n.chNFe, "Chave do DFe");
        }
        AlertaLimiteOcorrencias(c.infNFePrestParcial.Count(), 990, "#059", "infNFePrestParcial");
    }
    AlertaLimiteOcorrencias(lista.Count(), 20000, "#048", "infCTe");
}

void TMDFeXmlWriter::GerarInfCT(xml::TXmlNode infMunDescarga, const TinfCTCollection& lista)
{
    for (const TinfCTCollectionItem& c : lista) {
        xml::TXmlNode g = Grupo(infMunDescarga, "infCT");
        AddNode(g, tcStr, "#052", "nCT", 1, 20, 1, c.nCT, "Número do CT");
        AddNode(g, tcInt, "#053", "serie", 1, 3, 1, c.serie, "Série do Documento Fiscal");
        AddNode(g, tcInt, "#054", "subser", 1, 2, 1, c.subser, "Subsérie do CT");
        AddNode(g, tcDat, "#055", "dEmi", 10, 10, 1, c.dEmi, "Data de emissão");
        AddNode(g, tcDe2, "#056", "vCarga", 1, 15, 1, c.vCarga, "Valor do documento");
        GerarInfUnidTransp(g, c.infUnidTransp);
    }
    AlertaLimiteOcorrencias(lista.Count(), 10000, "#048", "infCT");
}

void TMDFeXmlWriter::GerarInfNFe(xml::TXmlNode infMunDescarga, const TinfNFeCollection& lista)
{
    for (const TinfNFeCollectionItem& n : lista) {
        xml::TXmlNode g = Grupo(infMunDescarga, "infNFe");
        GerarChaveDFe(g, "#049", "chNFe", n.chNFe, "Chave de acesso das NF-e referenciadas");
        AddNode(g, tcStr, "#050", "SegCodBarra", 36, 36, 0, n.SegCodBarra, "Segundo código de barras");
        if (V300()) AddNode(g, tcStr, "#050", "indReentrega", 1, 1, 0, n.indReentrega, "Indicador de reentrega");
        GerarInfUnidTransp(g, n.infUnidTransp);
        if (V300()) GerarPeri(g, n.peri);
    }
    AlertaLimiteOcorrencias(lista.Count(), 20000, "#048", "infNFe");
}

void TMDFeXmlWriter::GerarInfNF(xml::TXmlNode infMunDescarga, const TinfNFCollection& lista)
{
    for (const TinfNFCollectionItem& n : lista) {
        xml::TXmlNode g = Grupo(infMunDescarga, "infNF");
        AddNode(g, tcStr, "#061", "CNPJ", 14, 14, 1, n.CNPJ, "CNPJ(MF)");
        AddNode(g, tcStr, "#062", "UF", 2, 2, 1, n.UF, "Sigla da UF");
        AddNode(g, tcStr, "#063", "nNF", 1, 20, 1, std::to_string(n.nNF), "Numero do Documento Fiscal");
        AddNode(g, tcInt, "#064", "serie", 1, 3, 1, n.serie, "Série do Documento Fiscal");
        AddNode(g, tcDat, "#065", "dEmi", 10, 10, 1, n.dEmi, "Data de emissão");
        AddNode(g, tcDe2, "#066", "vNF", 1, 15, 1, n.vNF, "Valor do documento");
        AddNode(g, tcInt, "#067", "PIN", 2, 9, 0, n.PIN, "PIN SUFRAMA");
        GerarInfUnidTransp(g, n.infUnidTransp);
    }
    AlertaLimiteOcorrencias(lista.Count(), 10000, "#048", "infNF");
}

void TMDFeXmlWriter::GerarInfMDFeTransp(xml::TXmlNode infMunDescarga, const TinfMDFeTranspCollection& lista)
{
    for (const TinfMDFeTranspCollectionItem& t : lista) {
        xml::TXmlNode g = Grupo(infMunDescarga, "infMDFeTransp");
        GerarChaveDFe(g, "#049", "chMDFe", t.chMDFe, "Chave de acesso do MDF-e transportado");
        if (V300()) AddNode(g, tcStr, "#050", "indReentrega", 1, 1, 0, t.indReentrega, "Indicador de reentrega");
        GerarInfUnidTransp(g, t.infUnidTransp);
        if (V300()) GerarPeri(g, t.peri);
    }
    AlertaLimiteOcorrencias(lista.Count(), 20000, "#048", "infMDFeTransp");
}

void TMDFeXmlWriter::GerarInfUnidTransp(xml::TXmlNode documento, const TinfUnidTranspCTeCollection& lista)
{
    for (const TinfUnidTranspCollectionItem& u : lista) {
        xml::TXmlNode g = Grupo(documento, "infUnidTransp");
        AddNode(g, tcStr, "#052", "tpUnidTransp", 1, 1, 1, UnidTranspToStr(u.tpUnidTransp), "Tipo de Unidade de Transporte");
        AddNode(g, tcStr, "#053", "idUnidTransp", 1, 20, 1, u.idUnidTransp, "Identificação da Unidade de Transporte");
        for (const TlacresCollectionItem& l : u.lacUnidTransp) {
            xml::TXmlNode lac = Grupo(g, "lacUnidTransp");
            AddNode(lac, tcStr, "#055", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres");
        }
        AlertaLimiteOcorrencias(u.lacUnidTransp.Count(), 990, "#054", "lacUnidTransp");
        GerarInfUnidCarga(g, u.infUnidCarga);
        AddNode(g, tcDe2, "#062", "qtdRat", 1, 5, 0, u.qtdRat, "Quantidade Rateada");
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#89", "infUnidTransp");
}

void TMDFeXmlWriter::GerarInfUnidCarga(xml::TXmlNode unidade, const TinfUnidCargaCollection& lista)
{
    for (const TinfUnidCargaCollectionItem& u : lista) {
        xml::TXmlNode g = Grupo(unidade, "infUnidCarga");
        AddNode(g, tcStr, "#057", "tpUnidCarga", 1, 1, 1, UnidCargaToStr(u.tpUnidCarga), "Tipo de Unidade de Carga");
        AddNode(g, tcStr, "#058", "idUnidCarga", 1, 20, 1, u.idUnidCarga, "Identificação da Unidade de Carga");
        for (const TlacresCollectionItem& l : u.lacUnidCarga) {
            xml::TXmlNode lac = Grupo(g, "lacUnidCarga");
            AddNode(lac, tcStr, "#060", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres");
        }
        AlertaLimiteOcorrencias(u.lacUnidCarga.Count(), 990, "#059", "lacUnidCarga");
        AddNode(g, tcDe2, "#061", "qtdRat", 1, 5, 1, u.qtdRat, "Quantidade Rateada");
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#056", "infUnidCarga");
}

void TMDFeXmlWriter::GerarPeri(xml::TXmlNode documento, const TPeriCTeCollection& lista)
{
    for (const TPeriCollectionItem& p : lista) {
        xml::TXmlNode g = Grupo(documento, "peri");
        AddNode(g, tcStr, "#90", "nONU", 1, 15, 1, p.nONU, "Número ONU/UN");
        AddNode(g, tcStr, "#91", "xNomeAE", 1, 150, 0, p.xNomeAE, "Nome apropriado para embarque do produto");
        AddNode(g, tcStr, "#92", "xClaRisco", 1, 40, 0, p.xClaRisco, "Classe e Risco secundário");
        AddNode(g, tcStr, "#93", "grEmb", 1, 6, 0, p.grEmb, "Grupo de Embalagem");
        AddNode(g, tcStr, "#94", "qTotProd", 1, 20, 1, p.qTotProd, "Quantidade total por produto");
        AddNode(g, tcStr, "#95", "qVolTipo", 1, 60, 0, p.qVolTipo, "Quantidade e tipo de volumes");
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#89", "peri");
}

// --- seg, prodPred, tot ----------------------------------------------------------------------------------

void TMDFeXmlWriter::GerarSeg(xml::TXmlNode infMDFe)
{
    const TTpEmitenteMDFe tpEmit = m_mdfe.Ide.tpEmit;
    for (const TSegCollectionItem& s : m_mdfe.seg) {
        xml::TXmlNode g = Grupo(infMDFe, "seg");
        xml::TXmlNode resp = Grupo(g, "infResp");
        AddNode(resp, tcStr, "#120", "respSeg", 1, 1, 1, RspSegMDFeToStr(s.respSeg), "Responsável pelo Seguro");
        if (s.respSeg == TRspSegMDFe::rsTomadorServico) AddNodeCNPJCPF(resp, "#121", "#122", s.CNPJCPF, false, true);
        const bool seguradora = tpEmit != TTpEmitenteMDFe::teTranspCargaPropria || (!s.xSeg.empty() && !s.CNPJ.empty());
        if (seguradora) {
            xml::TXmlNode inf = Grupo(g, "infSeg");
            AddNode(inf, tcStr, "#130", "xSeg", 1, 30, 1, s.xSeg, "Nome da Seguradora");
            AddNodeCNPJCPF(inf, "#131", "#132", s.CNPJ, true, true);
        }
        AddNode(g, tcStr, "#126", "nApol", 1, 20, 0, s.nApol, "Número da Apólice");
        for (const TAverCollectionItem& a : s.aver)
            AddNode(g, tcStr, "#127", "nAver", 1, 40, 0, a.nAver, "Número da Averbação");
        AlertaLimiteOcorrencias(s.aver.Count(), 990, "#", "nAver");
    }
    AlertaLimiteOcorrencias(m_mdfe.seg.Count(), 990, "#118", "seg");
}

void TMDFeXmlWriter::GerarProdPred(xml::TXmlNode infMDFe)
{
    const TprodPred& p = m_mdfe.prodPred;
    xml::TXmlNode g = Grupo(infMDFe, "prodPred");
    AddNode(g, tcStr, "#136", "tpCarga", 2, 2, 1, TCargaToStr(p.tpCarga), "Tipo de Carga");
    AddNode(g, tcStr, "#137", "xProd", 1, 120, 1, p.xProd, "Descrição do Produto ou Serviço");
    AddNode(g, tcStr, "#138", "cEAN", 0, 14, 0, p.cEAN, "Código de Barra do Item");
    AddNode(g, tcStr, "#139", "NCM", 2, 8, 0, p.NCM, "Código NCM");
    const auto temLocal = [](const TinfLocal& l) { return l.CEP > 0 || l.latitude != 0 || l.longitude != 0; };
    if (!temLocal(p.infLocalCarrega) && !temLocal(p.infLocalDescarrega)) return;
    xml::TXmlNode lot = Grupo(g, "infLotacao");
    const auto local = [&](std::string_view nome, const TinfLocal& l) {
        xml::TXmlNode n = Grupo(lot, nome);
        if (l.CEP >= 1) {
            AddNode(n, tcInt, "#141", "CEP", 8, 8, 1, l.CEP, "CEP");
        } else if (l.latitude != 0 || l.longitude != 0) {
            AddNode(n, tcDe6, "#142", "latitude", 1, 10, 1, l.latitude, "Latitude");
            AddNode(n, tcDe6, "#143", "longitude", 1, 11, 1, l.longitude, "Longitude");
        }
    };
    local("infLocalCarrega", p.infLocalCarrega);
    local("infLocalDescarrega", p.infLocalDescarrega);
}

void TMDFeXmlWriter::GerarTot(xml::TXmlNode infMDFe)
{
    const Ttot& t = m_mdfe.tot;
    xml::TXmlNode g = Grupo(infMDFe, "tot");
    AddNode(g, tcInt, "#069", "qCTe", 1, 4, 0, t.qCTe, "Quantidade total de CTe relacionados no Manifesto");
    AddNode(g, tcInt, "#070", "qCT", 1, 4, 0, t.qCT, "Quantidade total de CT relacionados no Manifesto");
    AddNode(g, tcInt, "#071", "qNFe", 1, 4, 0, t.qNFe, "Quantidade total de NFe relacionados no Manifesto");
    AddNode(g, tcInt, "#072", "qNF", 1, 4, 0, t.qNF, "Quantidade total de NF relacionados no Manifesto");
    AddNode(g, tcInt, "#073", "qMDFe", 1, 4, 0, t.qMDFe, "Quantidade total de MDF-e relacionados no Manifesto");
    AddNode(g, tcDe2, "#074", "vCarga", 1, 15, 1, t.vCarga, "Valor do documento");
    AddNode(g, tcStr, "#075", "cUnid", 2, 2, 1, UnidMedToStr(t.cUnid), "Código da unidade de medida");
    AddNode(g, tcDe4, "#076", "qCarga", 1, 15, 1, t.qCarga, "Peso Bruto Total da Carga / Mercadoria Transportada");
}

// --- lacres, autXML, infAdic, infRespTec -----------------------------------------------------------------

void TMDFeXmlWriter::GerarLacres(xml::TXmlNode infMDFe)
{
    for (const TlacresCollectionItem& l : m_mdfe.lacres) {
        xml::TXmlNode g = Grupo(infMDFe, "lacres");
        AddNode(g, tcStr, "#060", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres");
    }
    AlertaLimiteOcorrencias(m_mdfe.lacres.Count(), 990, "#076", "lacres");
}

void TMDFeXmlWriter::GerarAutXML(xml::TXmlNode infMDFe)
{
    for (const TautXMLCollectionItem& a : m_mdfe.autXML) {
        xml::TXmlNode g = Grupo(infMDFe, "autXML");
        AddNodeCNPJCPF(g, "#305", "#306", a.CNPJCPF, true, true);
    }
    AlertaLimiteOcorrencias(m_mdfe.autXML.Count(), 10, "#304", "autXML");
}

void TMDFeXmlWriter::GerarInfAdic(xml::TXmlNode infMDFe)
{
    const TinfAdic& a = m_mdfe.infAdic;
    if (Trim(a.infAdFisco).empty() && Trim(a.infCpl).empty()) return;
    xml::TXmlNode g = Grupo(infMDFe, "infAdic");
    AddNode(g, tcStr, "#308", "infAdFisco", 1, 2000, 0, a.infAdFisco, "Informações adicionais de interesse do Fisco");
    AddNode(g, tcStr, "#309", "infCpl", 1, 5000, 0, a.infCpl, "Informações complementares de interesse do Contribuinte");
}

void TMDFeXmlWriter::GerarInfRespTec(xml::TXmlNode infMDFe)
{
    const TinfRespTec& r = m_mdfe.infRespTec;
    if (r.CNPJ.empty()) return;
    xml::TXmlNode g = Grupo(infMDFe, "infRespTec");
    AddNodeCNPJ(g, "#311", r.CNPJ, 1058, true);
    AddNode(g, tcStr, "#312", "xContato", 2, 60, 1, r.xContato, "Nome da pessoa a ser contatada");
    AddNode(g, tcStr, "#313", "email", 6, 60, 1, r.email, "Endereço de E-mail");
    AddNode(g, tcStr, "#314", "fone", 7, 12, 1, r.fone, "Telefone");
    // The security code itself never reaches AddNode: an alert would quote it. Only its hash is
    // written, and the idCSRT and hashCSRT the model may hold are not used.
    if (IdCSRT == 0 || CSRT.empty()) return;
    AddNode(g, tcInt, "#315", "idCSRT", 3, 3, 1, IdCSRT, "Identificador do código de segurança do responsável técnico");
    AddNode(g, tcStr, "#316", "hashCSRT", 28, 28, 1, CalcularHashCSRT(CSRT, m_chave),
            "Hash do token do código de segurança do responsável técnico");
}

}  // namespace mdfe
