// The groups of infCTeNorm beside the cargo, the documents and the mode: the previous transport
// documents, the dangerous goods (also written by the air mode), the new vehicles, the globalised
// remark and the linked multimodal services of the CT-e; and the CT-e OS's own: the service, the
// referenced documents, the insurance (also of the CT-e of layout 2.00) and the linked GTV-e.
#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/SysUtils.h"

namespace cte {

using enum TREVuTipoCampo;

namespace {

constexpr std::string_view kOcorrenciasNorm = "Número de ocorrências maior que o máximo permitido - Máximo ";

}  // namespace

// --- docAnt ----------------------------------------------------------------------------------------------

void TCTeXmlWriter::GerarDocAnt(xml::TXmlNode infCTeNorm)
{
    const TEmiDocAntCollection& lista = m_cte.infCTeNorm.docAnt.emiDocAnt;
    if (lista.Count() == 0) return;
    xml::TXmlNode g = Grupo(infCTeNorm, "docAnt");
    for (const TEmiDocAntCollectionItem& emi : lista) GerarEmiDocAnt(g, emi);
    AlertaLimiteOcorrencias(lista.Count(), 990, "#345", "emiDocAnt", "Emissor do documento anterior");
}

void TCTeXmlWriter::GerarEmiDocAnt(xml::TXmlNode docAnt, const TEmiDocAntCollectionItem& emi)
{
    xml::TXmlNode g = Grupo(docAnt, "emiDocAnt");
    AddNodeCNPJCPF(g, "#346", "#347", emi.CNPJCPF, true, true);
    GerarIE(g, emi.IE, emi.UF);
    AddNode(g, tcStr, "#349", "UF", 2, 2, 1, emi.UF, "Sigla da UF");
    if (!ValidarSiglaUF(emi.UF)) wAlerta("#349", "UF", "Sigla da UF", kAlertaInvalido);
    AddNode(g, tcStr, "#350", "xNome", 2, 60, 1, emi.xNome, "Razão social ou Nome");
    for (const TIdDocAntCollectionItem& id : emi.idDocAnt) GerarIdDocAnt(g, id);
    // The layout shows this maximum with two digits.
    if (emi.idDocAnt.Count() > 2)
        wAlerta("#351", "idDocAnt", "Documentos de transporte anterior", std::string(kOcorrenciasNorm) + "02");
}

void TCTeXmlWriter::GerarIdDocAnt(xml::TXmlNode emiDocAnt, const TIdDocAntCollectionItem& id)
{
    xml::TXmlNode g = Grupo(emiDocAnt, "idDocAnt");
    GerarIdDocAntPap(g, id.idDocAntPap);
    GerarIdDocAntEle(g, id.idDocAntEle);
}

void TCTeXmlWriter::GerarIdDocAntPap(xml::TXmlNode idDocAnt, const TIdDocAntPapCollection& lista)
{
    for (const TIdDocAntPapCollectionItem& p : lista) {
        xml::TXmlNode g = Grupo(idDocAnt, "idDocAntPap");
        AddNode(g, tcStr, "#353", "tpDoc", 2, 2, 1, TpDocAntToStr(p.tpDoc), "Tipo do Documento Fiscal");
        AddNode(g, tcStr, "#354", "serie", 1, 3, 1, p.serie, "Série do Documento Fiscal");
        AddNode(g, tcStr, "#355", "subser", 1, 2, 0, p.subser, "Série do Documento Fiscal");
        AddNode(g, tcStr, "#356", "nDoc", 1, 30, 1, p.nDoc, "Numero do Documento Fiscal");
        AddNode(g, tcDat, "#357", "dEmi", 10, 10, 1, p.dEmi, "Data de emissão");
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#352", "idDocAntPap", "Documentos de transporte anterior de Papel");
}

void TCTeXmlWriter::GerarIdDocAntEle(xml::TXmlNode idDocAnt, const TIdDocAntEleCollection& lista)
{
    // Layout 2.00 names the key "chave" and keeps it in its own field.
    const bool v200 = Versao(TVersaoCTe::ve200);
    for (const TIdDocAntEleCollectionItem& e : lista) {
        xml::TXmlNode g = Grupo(idDocAnt, "idDocAntEle");
        GerarChaveReferenciada(g, "#359", v200 ? "chave" : "chCTe", 1, v200 ? e.chave : e.chCTe, "Chave do DFe",
                               "Chave de acesso do CT-e referenciado");
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#358", "idDocAntEle", "Documentos de transporte anterior eletrônicos");
}

// --- peri ------------------------------------------------------------------------------------------------

void TCTeXmlWriter::GerarPeri(xml::TXmlNode parent, const TPeriCollection& lista)
{
    const bool v200 = Versao(TVersaoCTe::ve200);
    for (const TPeriCollectionItem& p : lista) {
        xml::TXmlNode g = Grupo(parent, "peri");
        if (v200) {
            AddNode(g, tcStr, "#370", "nONU", 1, 4, 1, p.nONU, "Número ONU/UN");
            AddNode(g, tcStr, "#371", "xNomeAE", 1, 150, 1, p.xNomeAE, "Nome apropriado para embarque do produto");
            AddNode(g, tcStr, "#372", "xClaRisco", 1, 40, 1, p.xClaRisco, "Classe e Risco secundário");
            AddNode(g, tcStr, "#373", "grEmb", 1, 6, 0, p.grEmb, "Grupo de Embalagem");
            AddNode(g, tcStr, "#374", "qTotProd", 1, 20, 1, p.qTotProd, "Quantidade total por produto");
            AddNode(g, tcStr, "#375", "qVolTipo", 1, 60, 0, p.qVolTipo, "Quantidade e tipo de volumes");
            AddNode(g, tcStr, "#376", "pontoFulgor", 1, 6, 0, p.pontoFulgor, "Ponto de Fulgor");
        } else {
            AddNode(g, tcStr, "#13", "nONU", 1, 4, 1, p.nONU, "Número ONU/UN");
            AddNode(g, tcStr, "#14", "qTotEmb", 1, 20, 1, p.qTotEmb, "Quantidade Total de Embalagens");
            GerarInfTotAP(g, p);
        }
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#369", "peri", "Produtos Perigosos");
}

void TCTeXmlWriter::GerarInfTotAP(xml::TXmlNode peri, const TPeriCollectionItem& item)
{
    xml::TXmlNode g = Grupo(peri, "infTotAP");
    AddNode(g, tcStr, "#16", "qTotProd", 1, 20, 1, item.qTotProd, "Quantidade total por produto");
    AddNode(g, tcStr, "#17", "uniAP", 1, 1, 1, UniAPToStr(item.uniAP), "Unidade de Medida");
}

// --- veicNovos, infGlobalizado, infServVinc -------------------------------------------------------------

void TCTeXmlWriter::GerarVeicNovos(xml::TXmlNode infCTeNorm)
{
    const TVeicNovosCollection& lista = m_cte.infCTeNorm.veicNovos;
    for (const TVeicNovosCollectionItem& v : lista) {
        xml::TXmlNode g = Grupo(infCTeNorm, "veicNovos");
        AddNode(g, tcStr, "#378", "chassi", 17, 17, 1, v.chassi, "Número do chassi");
        AddNode(g, tcStr, "#379", "cCor", 1, 4, 1, v.cCor, "Cor do Veículo");
        AddNode(g, tcStr, "#380", "xCor", 1, 40, 1, v.xCor, "Descrição da Cor");
        AddNode(g, tcStr, "#381", "cMod", 1, 6, 1, v.cMod, "Modelo do Veículo");
        AddNode(g, tcDe2, "#382", "vUnit", 1, 15, 1, v.vUnit, "Valor Unitário do Veículo");
        AddNode(g, tcDe2, "#383", "vFrete", 1, 15, 1, v.vFrete, "Frete Unitário");
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#377", "veicNovos", "Veículos Novos");
}

void TCTeXmlWriter::GerarInfGlobalizado(xml::TXmlNode infCTeNorm)
{
    const std::string& xObs = m_cte.infCTeNorm.infGlobalizado.xObs;
    if (Trim(xObs).empty()) return;
    xml::TXmlNode g = Grupo(infCTeNorm, "infGlobalizado");
    AddNode(g, tcStr, "#387", "xObs", 15, 256, 1, xObs, "Observações Gerais");
}

void TCTeXmlWriter::GerarInfServVinc(xml::TXmlNode infCTeNorm)
{
    const TInfCTeMultimodalCollection& lista = m_cte.infCTeNorm.infServVinc.infCTeMultimodal;
    if (lista.Count() == 0) return;
    xml::TXmlNode g = Grupo(infCTeNorm, "infServVinc");
    for (const TInfCTeMultimodalCollectionItem& i : lista) {
        xml::TXmlNode m = Grupo(g, "infCTeMultimodal");
        AddNode(m, tcStr, "#390", "chCTeMultimodal", 44, 44, 1, i.chCTeMultimodal, "Chave do CT-e Multimodal");
    }
    AlertaLimiteOcorrencias(lista.Count(), 999, "#389", "infCTeMultimodal", "Informações do CT-e Multimodal");
}

// --- CT-e OS ---------------------------------------------------------------------------------------------

void TCTeXmlWriter::GerarInfServico(xml::TXmlNode infCTeNorm)
{
    const TInfServico& s = m_cte.infCTeNorm.infServico;
    xml::TXmlNode g = Grupo(infCTeNorm, "infServico");
    AddNode(g, tcStr, "#133", "xDescServ", 1, 30, 1, s.xDescServ, "Descrição do Serviço");
    if (s.qCarga > Currency()) {
        xml::TXmlNode q = Grupo(g, "infQ");
        AddNode(q, tcDe4, "#135", "qCarga", 1, 15, 1, s.qCarga, "Quantidade de Carga");
    }
}

void TCTeXmlWriter::GerarInfDocRef(xml::TXmlNode infCTeNorm)
{
    const TinfDocRefCollection& lista = m_cte.infCTeNorm.infDocRef;
    for (const TinfDocRefCollectionItem& r : lista) {
        xml::TXmlNode g = Grupo(infCTeNorm, "infDocRef");
        // A passenger ticket is referred to by its key alone, whatever else the item holds.
        if (!r.chBPe.empty()) {
            GerarChaveReferenciada(g, "#137", "chBPe", 1, r.chBPe, "Chave do BP-e", "Chave do BP-e");
            continue;
        }
        AddNode(g, tcStr, "#137", "nDoc", 1, 20, 1, OnlyNumber(r.nDoc), "Número da Nota Fiscal");
        AddNode(g, tcStr, "#138", "serie", 1, 3, 0, r.serie, "Série do Documento Fiscal");
        AddNode(g, tcStr, "#139", "subserie", 1, 3, 0, r.subserie, "Série do Documento Fiscal");
        AddNode(g, tcDat, "#140", "dEmi", 10, 10, 1, r.dEmi, "Data de emissão");
        AddNode(g, tcDe2, "#141", "vDoc", 1, 15, 0, r.vDoc, "Valor Total do DF-e");
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#136", "infDocRef", "Informações de quantidades da Carga");
}

void TCTeXmlWriter::GerarSeg(xml::TXmlNode infCTeNorm)
{
    const TSegCollection& lista = m_cte.infCTeNorm.seg;
    // The endorsement belongs to the cargo: only the CT-e (of layout 2.00) carries it.
    const bool averbacao = Modelo(TModeloCTe::moCTe);
    for (const TSegCollectionItem& s : lista) {
        xml::TXmlNode g = Grupo(infCTeNorm, "seg");
        AddNode(g, tcStr, "#361", "respSeg", 1, 1, 1, RespSegToStr(s.respSeg), "Responsável pelo Seguro");
        AddNode(g, tcStr, "#362", "xSeg", 1, 30, 0, s.xSeg, "Nome da Seguradora");
        AddNode(g, tcStr, "#363", "nApol", 1, 20, 0, s.nApol, "Número da Apólice");
        if (averbacao) {
            AddNode(g, tcStr, "#364", "nAver", 1, 20, 0, s.nAver, "Número da Averbação");
            AddNode(g, tcDe2, "#365", "vCarga", 1, 15, 0, s.vCarga, "Valor da mercadoria para efeito de averbação");
        }
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#360", "seg", "Informações de seguro da carga");
}

void TCTeXmlWriter::GerarInfGTVe(xml::TXmlNode infCTeNorm)
{
    const TinfGTVeCollection& lista = m_cte.infCTeNorm.infGTVe;
    for (const TinfGTVeCollectionItem& i : lista) {
        xml::TXmlNode g = Grupo(infCTeNorm, "infGTVe");
        AddNode(g, tcStr, "#390", "chCTe", 44, 44, 1, i.chCTe, "Chave do DFe");
        GerarInfGTVeComp(g, i.Comp);
    }
    AlertaLimiteOcorrencias(lista.Count(), 999, "#", "infGTVe", "Informações do GTVe");
}

void TCTeXmlWriter::GerarInfGTVeComp(xml::TXmlNode infGTVe, const TinfGTVeCompCollection& lista)
{
    for (const TinfGTVeCompCollectionItem& c : lista) {
        if (c.vComp.IsZero()) continue;
        xml::TXmlNode g = Grupo(infGTVe, "Comp");
        AddNode(g, tcStr, "#212", "tpComp", 1, 1, 1, TpCompToStr(c.tpComp), "Tipo de Componente");
        AddNode(g, tcDe2, "#213", "vComp", 1, 15, 1, c.vComp, "Valor do Componente");
        AddNode(g, tcStr, "#213", "xComp", 1, 15, 0, c.xComp, "Descrição do Componente");
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#211", "Comp", "");
}

}  // namespace cte
