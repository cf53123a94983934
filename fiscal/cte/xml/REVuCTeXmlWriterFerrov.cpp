// The rail, pipeline and multimodal groups. In layout 2.00 the rail group lists the train, the
// freight, the railways involved and the wagons; later layouts keep only the traffic type, the mutual
// traffic (which takes the railways in) and the flow. The multimodal's insurance, flat in the model,
// is spread over seg and infSeg from layout 3.00 on.
#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/SysUtils.h"

namespace cte {

using enum TREVuTipoCampo;

// --- ferrov ----------------------------------------------------------------------------------------------

void TCTeXmlWriter::GerarFerrov(xml::TXmlNode infModal)
{
    const TFerrov& f = m_cte.infCTeNorm.ferrov;
    xml::TXmlNode g = Grupo(infModal, "ferrov");
    AddNode(g, tcStr, "#02", "tpTraf", 1, 1, 1, TpTrafToStr(f.tpTraf), "Tipo de Tráfego");
    const bool mutuo = f.tpTraf == TdcteTipoTrafego::ttMutuo;
    if (!Versao(TVersaoCTe::ve200)) {
        if (mutuo) GerarTrafMut(g, f.trafMut, f.ferroEnv);
        AddNode(g, tcStr, "#22", "fluxo", 1, 10, 1, f.fluxo, "Fluxo Ferroviário");
        return;
    }
    if (mutuo) GerarTrafMut200(g, f.trafMut);
    AddNode(g, tcStr, "#22", "fluxo", 1, 10, 1, f.fluxo, "Fluxo Ferroviário");
    AddNode(g, tcStr, "#07", "idTrem", 1, 7, 0, f.idTrem, "Identificação do Trem");
    AddNode(g, tcDe2, "#08", "vFrete", 1, 15, 0, f.vFrete, "Valor Total do Frete");
    GerarFerroEnv(g, f.ferroEnv);
    GerarDetVag(g, f.detVag);
}

void TCTeXmlWriter::GerarTrafMut200(xml::TXmlNode ferrov, const TTrafMut& trafMut)
{
    xml::TXmlNode g = Grupo(ferrov, "trafMut");
    AddNode(g, tcStr, "#04", "respFat", 1, 1, 1, TrafegoMutuoToStr(trafMut.respFat), "Responsável pelo Faturamento");
    AddNode(g, tcStr, "#05", "ferrEmi", 1, 1, 1, TrafegoMutuoToStr(trafMut.ferrEmi), "Ferrovia Emitente do CTe");
}

void TCTeXmlWriter::GerarTrafMut(xml::TXmlNode ferrov, const TTrafMut& trafMut, const TFerroEnvCollection& ferroEnv)
{
    xml::TXmlNode g = Grupo(ferrov, "trafMut");
    AddNode(g, tcStr, "#04", "respFat", 1, 1, 1, TrafegoMutuoToStr(trafMut.respFat), "Responsável pelo Faturamento");
    AddNode(g, tcStr, "#05", "ferrEmi", 1, 1, 1, TrafegoMutuoToStr(trafMut.ferrEmi), "Ferrovia Emitente do CTe");
    AddNode(g, tcDe2, "#06", "vFrete", 1, 15, 0, trafMut.vFrete, "Valor Total do Frete");
    const std::string chave = OnlyNumber(trafMut.chCTeFerroOrigem);
    AddNode(g, tcStr, "#07", "chCTeFerroOrigem", 44, 44, 0, chave, "Chave do DFe");
    if (!chave.empty() && !ValidarChave(chave)) wAlerta("#07", "chCTeFerroOrigem", "Chave do DFe", kAlertaInvalido);
    GerarFerroEnv(g, ferroEnv);
}

void TCTeXmlWriter::GerarFerroEnv(xml::TXmlNode parent, const TFerroEnvCollection& lista)
{
    for (const TFerroEnvCollectionItem& f : lista) {
        // A railway with neither CNPJ nor name names nobody.
        if (Trim(f.CNPJ).empty() && Trim(f.xNome).empty()) continue;
        xml::TXmlNode g = Grupo(parent, "ferroEnv");
        AddNodeCNPJ(g, "#10", f.CNPJ, 1058, true);
        AddNode(g, tcStr, "#11", "cInt", 1, 10, 0, f.cInt, "Código interno da Ferrovia envolvida");
        if (!Trim(f.IE).empty()) {
            AddNode(g, tcStr, "#12", "IE", 2, 14, 1, f.IE, "Inscrição Estadual");
            if (Opcoes().ValidarInscricoes && !ValidarIEDFe(f.IE, f.enderFerro.UF))
                wAlerta("#12", "IE", "Inscrição Estadual", kAlertaInvalido);
        }
        AddNode(g, tcStr, "#13", "xNome", 2, 60, 1, f.xNome, "Razão social ou Nome");
        GerarEnderFerro(g, f.enderFerro);
    }
}

void TCTeXmlWriter::GerarEnderFerro(xml::TXmlNode ferroEnv, const TEnderFerro& e)
{
    const TMunicipioUF m = AjustarMunicipioUF(e.cMun, e.xMun, e.UF, 1058);
    xml::TXmlNode g = Grupo(ferroEnv, "enderFerro");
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
}

void TCTeXmlWriter::GerarDetVag(xml::TXmlNode ferrov, const TDetVagCollection& lista)
{
    for (const TDetVagCollectionItem& v : lista) {
        xml::TXmlNode g = Grupo(ferrov, "detVag");
        AddNode(g, tcInt, "#24", "nVag", 8, 8, 1, v.nVag, "Identificação do vagão");
        AddNode(g, tcDe2, "#25", "cap", 1, 5, 0, v.cap, "Capacidade em Toneladas");
        AddNode(g, tcStr, "#26", "tpVag", 3, 3, 0, v.tpVag, "Tipo de Vagão");
        AddNode(g, tcDe2, "#27", "pesoR", 1, 5, 1, v.pesoR, "Peso Real em Toneladas");
        AddNode(g, tcDe2, "#28", "pesoBC", 1, 5, 1, v.pesoBC, "Peso Base de Calculo de Frete em Toneladas");
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#23", "detVag", "Identificação do vagão");
}

// --- duto and multimodal ------------------------------------------------------------------------------

void TCTeXmlWriter::GerarDuto(xml::TXmlNode infModal)
{
    const TDuto& d = m_cte.infCTeNorm.duto;
    xml::TXmlNode g = Grupo(infModal, "duto");
    // The model keeps four decimals; the layout asks for six.
    AddNode(g, tcDe6, "#02", "vTar", 1, 15, 0, d.vTar, "Valor da Tarifa");
    AddNode(g, tcDat, "#03", "dIni", 10, 10, 1, d.dIni, "Data inicial");
    AddNode(g, tcDat, "#04", "dFim", 10, 10, 1, d.dFim, "Data final");
    AddNode(g, tcStr, "#05", "classDuto", 1, 1, 0, ClassDutoToStr(d.classDuto), "Classificação do Dutoviário");
    AddNode(g, tcStr, "#06", "tpContratacao", 1, 1, 0, TpContratacaoToStr(d.tpContratacao),
            "Tipo de contratação do serviço de transporte (apenas para gasoduto)");
    AddNode(g, tcStr, "#07", "codPontoEntrada", 2, 20, 0, d.codPontoEntrada, "Código do Ponto de Entrada");
    AddNode(g, tcStr, "#08", "codPontoSaida", 2, 20, 0, d.codPontoSaida, "Código do Ponto de Saída");
    AddNode(g, tcStr, "#09", "nContrato", 2, 20, 0, d.nContrato, "Número do Contrato de Capacidade");
}

void TCTeXmlWriter::GerarMultimodal(xml::TXmlNode infModal)
{
    const TMultimodal& m = m_cte.infCTeNorm.multimodal;
    xml::TXmlNode g = Grupo(infModal, "multimodal");
    AddNode(g, tcStr, "#02", "COTM", 1, 255, 1, m.COTM, "Número do Certificado do Operador de Transporte Multimodal");
    AddNode(g, tcStr, "#03", "indNegociavel", 1, 1, 1, IndNegociavelToStr(m.indNegociavel), "Indicador Negociável");
    // An insurer named by blanks was still named: the test is on the text as given.
    if (!Versao(TVersaoCTe::ve200) && !m.xSeg.empty()) GerarSegMultimodal(g, m);
}

void TCTeXmlWriter::GerarSegMultimodal(xml::TXmlNode multimodal, const TMultimodal& m)
{
    xml::TXmlNode g = Grupo(multimodal, "seg");
    GerarInfSegMultimodal(g, m);
    AddNode(g, tcStr, "#08", "nApol", 1, 20, 0, m.nApol, "Número da Apólice");
    AddNode(g, tcStr, "#09", "nAver", 1, 20, 0, m.nAver, "Número da Averbação");
}

void TCTeXmlWriter::GerarInfSegMultimodal(xml::TXmlNode seg, const TMultimodal& m)
{
    xml::TXmlNode g = Grupo(seg, "infSeg");
    AddNode(g, tcStr, "#06", "xSeg", 1, 30, 0, m.xSeg, "Nome da Seguradora");
    AddNodeCNPJ(g, "#07", m.CNPJ, 1058, true);
}

}  // namespace cte
