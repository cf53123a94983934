// The groups that belong to one kind of document: the complement's keys and the annulment of the
// CT-e and CT-e OS, the GTV-e's origin, destination and values carried, and the simplified CT-e's
// numbered details with their components, NF-e and previous CT-e.
#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/SysUtils.h"

namespace cte {

using enum TREVuTipoCampo;

namespace {

constexpr std::string_view kChaveNFeTipos = "Chave de acesso das NF-e referenciadas";

}  // namespace

// --- Complement and annulment ------------------------------------------------------------------------

void TCTeXmlWriter::GerarInfCteComp(xml::TXmlNode infCte)
{
    if (m_cte.ide.tpCTe != TdcteTipoCTe::tcComplemento) return;
    if (Versao(TVersaoCTe::ve400)) {
        GerarInfCteComp10(infCte);
        return;
    }
    xml::TXmlNode g = Grupo(infCte, "infCteComp");
    const std::string_view tag = Versao(TVersaoCTe::ve200) ? "chave" : "chCTe";
    GerarChaveReferenciada(g, "#411", tag, 1, m_cte.infCteComp.chave, "Chave do DFe", kChaveNFeTipos);
}

void TCTeXmlWriter::GerarInfCteComp10(xml::TXmlNode infCte)
{
    const TInfCteCompCollection& lista = m_cte.infCteComp10;
    for (const TInfCteCompCollectionItem& i : lista) {
        xml::TXmlNode g = Grupo(infCte, "infCteComp");
        GerarChaveReferenciada(g, "#383", "chCTe", 1, i.chCTe, "Chave do DFe", kChaveNFeTipos);
    }
    AlertaLimiteOcorrencias(lista.Count(), 10, "#382", "infCteComp", "");
}

void TCTeXmlWriter::GerarInfCteAnu(xml::TXmlNode infCte)
{
    if (m_cte.ide.tpCTe != TdcteTipoCTe::tcAnulacao) return;
    xml::TXmlNode g = Grupo(infCte, "infCteAnu");
    GerarChaveReferenciada(g, "#413", "chCte", 1, m_cte.infCteAnu.chCTe, "Chave do DFe", kChaveNFeTipos);
    AddNode(g, tcDat, "#414", "dEmi", 10, 10, 1, m_cte.infCteAnu.dEmi, "Data de emissão");
}

// --- GTV-e -------------------------------------------------------------------------------------------------

void TCTeXmlWriter::GerarOrigem(xml::TXmlNode infCte)
{
    GerarEnderecoGTVe(infCte, "origem", m_cte.origem);
}

void TCTeXmlWriter::GerarDestino(xml::TXmlNode infCte)
{
    GerarEnderecoGTVe(infCte, "destino", m_cte.destino);
}

void TCTeXmlWriter::GerarEnderecoGTVe(xml::TXmlNode infCte, std::string_view nome, const TEnderEmit& e)
{
    // A street of blanks still counts: the place was given.
    if (e.xLgr.empty()) return;
    const TMunicipioUF m = AjustarMunicipioUF(e.cMun, e.xMun, e.UF, 1058);
    xml::TXmlNode g = Grupo(infCte, nome);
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
    AddNode(g, tcStr, "126", "fone", 7, 12, 0, OnlyNumber(e.fone), "Telefone");
}

void TCTeXmlWriter::GerarDetGTV(xml::TXmlNode infCte)
{
    const TdetGTV& d = m_cte.detGTV;
    xml::TXmlNode g = Grupo(infCte, "detGTV");
    GerarInfEspecie(g, d.infEspecie);
    // The layout's description of this field reads "Logradouro"; the alerts keep it.
    AddNode(g, tcDe4, "#143", "qCarga", 1, 15, 1, d.qCarga, "Logradouro");
    GerarInfVeiculo(g, d.infVeiculo);
}

void TCTeXmlWriter::GerarInfEspecie(xml::TXmlNode detGTV, const TinfEspecieCollection& lista)
{
    for (const TinfEspecieCollectionItem& e : lista) {
        xml::TXmlNode g = Grupo(detGTV, "infEspecie");
        AddNode(g, tcStr, "#139", "tpEspecie", 1, 1, 1, TpEspecieToStr(e.tpEspecie), "Tipo de Espécie");
        AddNode(g, tcDe2, "#140", "vEspecie", 1, 15, 1, e.vEspecie, "Valor em Espécie");
        AddNode(g, tcStr, "#141", "tpNumerario", 1, 1, 1, TpNumerarioToStr(e.tpNumerario), "Tipo de Numerário");
        AddNode(g, tcStr, "#142", "xMoedaEstr", 2, 60, 0, e.xMoedaEstr, "Nome da Moeda Estrangeira");
    }
    AlertaLimiteOcorrencias(lista.Count(), 999, "#138", "infEspecie", "");
}

void TCTeXmlWriter::GerarInfVeiculo(xml::TXmlNode detGTV, const TinfVeiculoCollection& lista)
{
    for (const TinfVeiculoCollectionItem& v : lista) {
        xml::TXmlNode g = Grupo(detGTV, "infVeiculo");
        AddNode(g, tcStr, "#145", "placa", 1, 7, 1, v.placa, "Placa do Veículo");
        AddNode(g, tcStr, "#146", "UF", 2, 2, 0, v.UF, "Sigla da UF");
        AddNode(g, tcStr, "#147", "RNTRC", 8, 8, 0, v.RNTRC,
                "Registro Nacional de Transportadores Rodoviários de Carga");
    }
    AlertaLimiteOcorrencias(lista.Count(), 999, "#148", "infVeiculo", "");
}

// --- Simplified CT-e --------------------------------------------------------------------------------------

void TCTeXmlWriter::GerarDet(xml::TXmlNode infCte)
{
    const TdetCollection& lista = m_cte.det;
    int nItem = 0;
    for (const TdetCollectionItem& d : lista) {
        xml::TXmlNode g = Grupo(infCte, "det");
        g.SetAttribute("nItem", std::to_string(++nItem));
        AddNode(g, tcInt, "#027", "cMunIni", 7, 7, 1, d.cMunIni, "Código do Município onde o CT-e está sendo emitido");
        if (!ValidarCodigoMunicipio(d.cMunIni))
            wAlerta("#027", "cMunIni", "Código do Município onde o CT-e está sendo emitido", kAlertaInvalido);
        AddNode(g, tcStr, "#028", "xMunIni", 2, 60, 1, d.xMunIni, "Nome do município");
        AddNode(g, tcInt, "#030", "cMunFim", 7, 7, 1, d.cMunFim, "Código do Município onde o CT-e está sendo emitido");
        if (!ValidarCodigoMunicipio(d.cMunFim))
            wAlerta("#030", "cMunFim", "Código do Município onde o CT-e está sendo emitido", kAlertaInvalido);
        AddNode(g, tcStr, "#031", "xMunFim", 2, 60, 1, d.xMunFim, "Nome do município");
        AddNode(g, tcDe2, "#209", "vPrest", 1, 15, 1, d.vPrest, "Valor total da prestação do serviço");
        AddNode(g, tcDe2, "#210", "vRec", 1, 15, 1, d.vRec, "Valor a Receber");
        GerarComp(g, d.Comp);
        GerarInfNFe(g, d.infNFe);
        GerarInfDocAnt(g, d.infdocAnt);
    }
    AlertaLimiteOcorrencias(lista.Count(), 999, "#148", "det", "");
}

void TCTeXmlWriter::GerarInfDocAnt(xml::TXmlNode det, const TinfDocAntCollection& lista)
{
    for (const TinfDocAntCollectionItem& a : lista) {
        xml::TXmlNode g = Grupo(det, "infDocAnt");
        GerarChaveReferenciada(g, "#298", "chCTe", 1, a.chCTe, kChaveNFeTipos, kChaveNFeTipos);
        AddNode(g, tcStr, "#349", "tpPrest", 1, 1, 1, TpPrestToStr(a.tpPrest), "Tipo de Prestação");
        GerarInfNFeTranspParcial(g, a.infNFeTranspParcial);
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#345", "infDocAnt", "Emissor do documento anterior");
}

void TCTeXmlWriter::GerarInfNFeTranspParcial(xml::TXmlNode infDocAnt, const TinfNFeTranspParcialCollection& lista)
{
    for (const TinfNFeTranspParcialCollectionItem& p : lista) {
        xml::TXmlNode g = Grupo(infDocAnt, "infNFeTranspParcial");
        GerarChaveReferenciada(g, "#298", "chNFe", 1, p.chNFe, kChaveNFeTipos, kChaveNFeTipos);
    }
    AlertaLimiteOcorrencias(lista.Count(), 999, "#351", "infNFeTranspParcial", "Documentos de transporte anterior");
}

}  // namespace cte
