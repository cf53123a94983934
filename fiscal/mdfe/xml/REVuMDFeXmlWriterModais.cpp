// The modal groups under infModal: road (with the ANTT group, toll vouchers, contracting parties,
// payments, the traction vehicle, its drivers, the trailers and the road seals), air, waterway and rail.
#include "fiscal/mdfe/xml/REVuMDFeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>

namespace mdfe {

using enum TREVuTipoCampo;

namespace {

std::string TresDigitos(int n)
{
    char texto[16];
    std::snprintf(texto, sizeof texto, "%03d", n);
    return texto;
}

}  // namespace

void TMDFeXmlWriter::GerarInfModal(xml::TXmlNode infMDFe)
{
    xml::TXmlNode g = Grupo(infMDFe, "infModal");
    g.SetAttribute("versaoModal", VersaoMDFeToStr(VersaoDF));
    switch (m_mdfe.Ide.modal) {
    case TModalMDFe::moRodoviario: GerarRodo(g); break;
    case TModalMDFe::moAereo: GerarAereo(g); break;
    case TModalMDFe::moAquaviario: GerarAquav(g); break;
    case TModalMDFe::moFerroviario: GerarFerrov(g); break;
    }
}

// --- rodo ------------------------------------------------------------------------------------------------

void TMDFeXmlWriter::GerarRodo(xml::TXmlNode infModal)
{
    const Trodo& r = m_mdfe.rodo;
    xml::TXmlNode g = Grupo(infModal, "rodo");
    if (V300()) {
        const TinfANTT& a = r.infANTT;
        if (!a.RNTRC.empty() || a.infCIOT.Count() > 0 || a.valePed.disp.Count() > 0 || a.infContratante.Count() > 0 ||
            a.infPag.Count() > 0)
            GerarInfANTT(g);
    } else {
        AddNode(g, tcStr, "#02", "RNTRC", 8, 8, 0, OnlyNumber(r.RNTRC),
                "Registro Nacional de Transportadores Rodoviários de Carga");
        AddNode(g, tcStr, "#03", "CIOT", 12, 12, 0, r.CIOT, "Código Identificador da Operação de Transporte");
    }
    GerarVeicTracao(g);
    GerarVeicReboque(g);
    if (!V300()) GerarValePed(g);
    AddNode(g, tcStr, "#45", "codAgPorto", 1, 16, 0, r.codAgPorto, "Código de Agendamento no Porto");
    if (V300()) {
        for (const TlacresCollectionItem& l : r.lacRodo) {
            xml::TXmlNode lac = Grupo(g, "lacRodo");
            AddNode(lac, tcStr, "#58", "nLacre", 1, 20, 1, l.nLacre, "Número dos Lacres");
        }
        AlertaLimiteOcorrencias(r.lacRodo.Count(), 990, "#57", "lacRodo");
    }
}

void TMDFeXmlWriter::GerarInfANTT(xml::TXmlNode rodo)
{
    const TinfANTT& a = m_mdfe.rodo.infANTT;
    xml::TXmlNode g = Grupo(rodo, "infANTT");
    AddNode(g, tcStr, "#02", "RNTRC", 8, 8, 0, OnlyNumber(a.RNTRC),
            "Registro Nacional de Transportadores Rodoviários de Carga");
    for (const TinfCIOTCollectionItem& c : a.infCIOT) {
        xml::TXmlNode ciot = Grupo(g, "infCIOT");
        AddNode(ciot, tcStr, "#05", "CIOT", 12, 12, 0, c.CIOT, "Código Identificador da Operação de Transporte");
        AddNodeCNPJCPF(ciot, "#06", "#07", c.CNPJCPF, true, true);
    }
    AlertaLimiteOcorrencias(a.infCIOT.Count(), 990, "#04", "infCIOT");
    GerarValePed(g);
    GerarInfContratante(g);
    GerarInfPag(g);
}

void TMDFeXmlWriter::GerarValePed(xml::TXmlNode parent)
{
    const TvalePed& doRodo = m_mdfe.rodo.valePed;
    const TvalePed& doANTT = m_mdfe.rodo.infANTT.valePed;
    if (doRodo.disp.Count() == 0 && doANTT.disp.Count() == 0 && doANTT.categCombVeic == TcategCombVeic::tcNenhum)
        return;
    xml::TXmlNode g = Grupo(parent, "valePed");
    const TdispCollection& lista = V300() ? doANTT.disp : doRodo.disp;
    for (const TdispCollectionItem& d : lista) {
        xml::TXmlNode disp = Grupo(g, "disp");
        AddNode(disp, tcStr, "#25", "CNPJForn", 14, 14, 1, d.CNPJForn, "CNPJ da empresa fornecedora do Vale-Pedágio");
        if (!V300() || d.CNPJPg.size() == 14)
            AddNode(disp, tcStr, "#26", "CNPJPg", 14, 14, 0, d.CNPJPg, "CNPJ do responsável pelo pagamento do Vale-Pedágio");
        else
            AddNode(disp, tcStr, "#26", "CPFPg", 11, 11, 0, d.CNPJPg, "CPF do responsável pelo pagamento do Vale-Pedágio");
        AddNode(disp, tcStr, "#27", "nCompra", 1, 20, 0, d.nCompra, "Número do comprovante de compra");
        if (V300()) {
            AddNode(disp, tcDe2, "#28", "vValePed", 1, 15, 1, d.vValePed, "Valor do Vale-Pedagio");
            AddNode(disp, tcStr, "#27", "tpValePed", 1, 2, 0, TtpValePedToStr(d.tpValePed), "Tipo de Vale Pedágio");
        }
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#24", "disp");
    if (V300())
        AddNode(g, tcStr, "#02", "categCombVeic", 1, 2, 0, TcategCombVeicToStr(doANTT.categCombVeic),
                "Categoria de Combinação Veicular");
}

void TMDFeXmlWriter::GerarInfContratante(xml::TXmlNode infANTT)
{
    const TinfContratanteCollection& lista = m_mdfe.rodo.infANTT.infContratante;
    for (const TinfContratanteCollectionItem& c : lista) {
        xml::TXmlNode g = Grupo(infANTT, "infContratante");
        AddNode(g, tcStr, "#25", "xNome", 2, 60, 0, c.xNome, "Razão social ou Nome");
        if (!c.idEstrangeiro.empty())
            AddNode(g, tcStr, "#26", "idEstrangeiro", 2, 20, 0, c.idEstrangeiro, "Identificação do Estrangeiro");
        else
            AddNodeCNPJCPF(g, "#26", "#26a", c.CNPJCPF, true, true);
        const TinfContrato& k = c.infContrato;
        if (!k.NroContrato.empty() && k.vContratoGlobal != Currency()) {
            xml::TXmlNode contrato = Grupo(g, "infContrato");
            AddNode(contrato, tcStr, "#23", "NroContrato", 1, 20, 1, k.NroContrato, "Numero do Contrato do Transportador");
            AddNode(contrato, tcDe2, "#24", "vContratoGlobal", 1, 15, 1, k.vContratoGlobal, "Valor Global do Contrato");
        }
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#15", "infContratante");
}

void TMDFeXmlWriter::GerarInfPag(xml::TXmlNode infANTT)
{
    const TinfPagCollection& lista = m_mdfe.rodo.infANTT.infPag;
    for (const TinfPagCollectionItem& p : lista) {
        xml::TXmlNode g = Grupo(infANTT, "infPag");
        AddNode(g, tcStr, "#25", "xNome", 2, 60, 0, p.xNome, "Razão social ou Nome");
        if (!p.idEstrangeiro.empty())
            AddNode(g, tcStr, "#26", "idEstrangeiro", 2, 20, 0, p.idEstrangeiro, "Identificação do Estrangeiro");
        else
            AddNodeCNPJCPF(g, "#26", "#26a", p.CNPJCPF, true, true);
        for (const TCompCollectionItem& c : p.Comp) {
            xml::TXmlNode comp = Grupo(g, "Comp");
            AddNode(comp, tcStr, "#25", "tpComp", 2, 2, 1, TCompToStr(c.tpComp), "Tipo de Componente de Pagamento do Frete");
            AddNode(comp, tcDe2, "#25", "vComp", 1, 15, 1, c.vComp, "Valor do Componente de Pagamento do Frete");
            AddNode(comp, tcStr, "#25", "xComp", 2, 60, 0, c.xComp, "Descrição do Componente de Pagamento do Frete (Outros)");
        }
        AlertaLimiteOcorrencias(p.Comp.Count(), 990, "#15", "Comp");
        AddNode(g, tcDe2, "#25", "vContrato", 1, 15, 1, p.vContrato, "Valor do Contrato");
        AddNode(g, tcStr, "#25", "indAltoDesemp", 1, 1, 0, IndAltoDesempToStr(p.indAltoDesemp), "");
        AddNode(g, tcStr, "#25", "indPag", 1, 1, 1, TIndPagToStr(p.indPag), "Indicador da forma de pagamento");
        AddNode(g, tcDe2, "#25", "vAdiant", 1, 15, 0, p.vAdiant, "Valor do Adiantamento");
        if (p.indAntecipaAdiant == TIndicador::tiSim) AddNode(g, tcStr, "#25", "indAntecipaAdiant", 1, 1, 1, "1", "");
        if (p.indPag == TIndPag::ipPrazo) {
            for (const TInfPrazoCollectionItem& i : p.infPrazo) {
                xml::TXmlNode prazo = Grupo(g, "infPrazo");
                AddNode(prazo, tcStr, "#25", "nParcela", 3, 3, 1, TresDigitos(i.nParcela), "Numero da Parcela");
                AddNode(prazo, tcDat, "#25", "dVenc", 10, 10, 1, i.dVenc, "Data de vencimento");
                AddNode(prazo, tcDe2, "#25", "vParcela", 1, 15, 1, i.vParcela, "Valor da Parcela");
            }
            AlertaLimiteOcorrencias(p.infPrazo.Count(), 990, "#15", "infPrazo");
        }
        AddNode(g, tcStr, "#25", "tpAntecip", 1, 1, 0, TtpAntecipToStr(p.tpAntecip),
                "Tipo de Permissão de Antecipação das parcelas");
        // One way of paying: the PIX key wins over the payment institution, which wins over the bank.
        const TinfBanc& b = p.infBanc;
        xml::TXmlNode banc = Grupo(g, "infBanc");
        if (!b.PIX.empty()) {
            AddNode(banc, tcStr, "#", "PIX", 2, 60, 1, b.PIX, "Chave PIX");
        } else if (!b.CNPJIPEF.empty()) {
            AddNode(banc, tcStr, "#", "CNPJIPEF", 14, 14, 1, b.CNPJIPEF, "CNPJ da Instituição de pagamento Eletrônico do Frete");
        } else {
            AddNode(banc, tcStr, "#", "codBanco", 3, 5, 1, b.codBanco, "Código do Banco");
            AddNode(banc, tcStr, "#", "codAgencia", 1, 10, 1, b.codAgencia, "Código da Agência");
        }
    }
    AlertaLimiteOcorrencias(lista.Count(), 990, "#15", "infPag");
}

void TMDFeXmlWriter::GerarVeicTracao(xml::TXmlNode rodo)
{
    const TveicTracao& v = m_mdfe.rodo.veicTracao;
    xml::TXmlNode g = Grupo(rodo, "veicTracao");
    AddNode(g, tcStr, "#05", "cInt", 1, 10, 0, v.cInt, "Código interno do veículo");
    AddNode(g, tcStr, "#06", "placa", 1, 7, 1, v.placa, "Placa do Veículo");
    AddNode(g, tcStr, "#06a", "RENAVAM", 9, 11, 0, v.RENAVAM, "RENAVAM");
    AddNode(g, tcInt, "#07", "tara", 1, 6, 1, v.tara, "Tara em KG");
    AddNode(g, tcInt, "#08", "capKG", 1, 6, 0, v.capKG, "Capacidade em KG");
    AddNode(g, tcInt, "#09", "capM3", 1, 6, 0, v.capM3, "Capacidade em m3");
    if (!v.prop.CNPJCPF.empty() || !v.prop.RNTRC.empty() || !v.prop.xNome.empty()) GerarProp(g, v.prop);
    for (const TcondutorCollectionItem& c : v.condutor) {
        xml::TXmlNode condutor = Grupo(g, "condutor");
        AddNode(condutor, tcStr, "#19", "xNome", 2, 60, 1, c.xNome, "Razão social ou Nome");
        AddNode(condutor, tcStr, "#20", "CPF", 11, 11, 1, c.CPF, "CPF");
    }
    AlertaLimiteOcorrencias(v.condutor.Count(), 10, "#18", "condutor");
    AddNode(g, tcStr, "#21", "tpRod", 2, 2, 1, TpRodadoToStr(v.tpRod), "Tipo de Rodado");
    AddNode(g, tcStr, "#22", "tpCar", 2, 2, 1, TpCarroceriaToStr(v.tpCar), "Tipo de Carroceria");
    AddNode(g, tcStr, "#23", "UF", 2, 2, 0, v.UF, "Sigla da UF");
    if (!v.UF.empty() && !ValidarSiglaUF(v.UF)) wAlerta("#23", "UF", "Sigla da UF", kAlertaInvalido);
}

void TMDFeXmlWriter::GerarVeicReboque(xml::TXmlNode rodo)
{
    const TveicReboqueCollection& lista = m_mdfe.rodo.veicReboque;
    for (const TveicReboqueCollectionItem& v : lista) {
        xml::TXmlNode g = Grupo(rodo, "veicReboque");
        AddNode(g, tcStr, "#05", "cInt", 1, 10, 0, v.cInt, "Código interno do veículo");
        AddNode(g, tcStr, "#06", "placa", 1, 7, 1, v.placa, "Placa do Veículo");
        AddNode(g, tcStr, "#06a", "RENAVAM", 9, 11, 0, v.RENAVAM, "RENAVAM");
        AddNode(g, tcInt, "#07", "tara", 1, 6, 1, v.tara, "Tara em KG");
        AddNode(g, tcInt, "#08", "capKG", 1, 6, 1, v.capKG, "Capacidade em KG");
        AddNode(g, tcInt, "#09", "capM3", 1, 6, 0, v.capM3, "Capacidade em m3");
        if (!v.prop.CNPJCPF.empty() || !v.prop.RNTRC.empty() || !v.prop.xNome.empty()) GerarProp(g, v.prop);
        AddNode(g, tcStr, "#22", "tpCar", 2, 2, 1, TpCarroceriaToStr(v.tpCar), "Tipo de Carroceria");
        AddNode(g, tcStr, "#23", "UF", 2, 2, 0, v.UF, "Sigla da UF");
        if (!v.UF.empty() && !ValidarSiglaUF(v.UF)) wAlerta("#23", "UF", "Sigla da UF", kAlertaInvalido);
    }
    AlertaLimiteOcorrencias(lista.Count(), 3, "#15", "veicReboque");
}

void TMDFeXmlWriter::GerarProp(xml::TXmlNode veiculo, const Tprop& p)
{
    xml::TXmlNode g = Grupo(veiculo, "prop");
    AddNodeCNPJCPF(g, "#11", "#12", p.CNPJCPF, true, true);
    AddNode(g, tcStr, "#13", "RNTRC", 8, 8, 1, OnlyNumber(p.RNTRC),
            "Registro Nacional de Transportadores Rodoviários de Carga");
    AddNode(g, tcStr, "#14", "xNome", 2, 60, 1, p.xNome, "Razão social ou Nome");
    // "ISENTO" (exactly so) stands as written; any other registration is its digits.
    if (p.IE == "ISENTO") {
        AddNode(g, tcStr, "#15", "IE", 0, 14, 1, p.IE, "Inscrição Estadual");
    } else if (!p.IE.empty()) {
        AddNode(g, tcStr, "#15", "IE", 2, 14, 1, OnlyNumber(p.IE), "Inscrição Estadual");
        if (Opcoes().ValidarInscricoes && !ValidarIEDFe(p.IE, p.UF))
            wAlerta("#15", "IE", "Inscrição Estadual", kAlertaInvalido);
    } else {
        AddNode(g, tcStr, "#15", "IE", 0, 14, 1, "", "");
    }
    AddNode(g, tcStr, "#16", "UF", 2, 2, 1, p.UF, "Sigla da UF");
    if (!ValidarSiglaUF(p.UF)) wAlerta("#16", "UF", "Sigla da UF", kAlertaInvalido);
    AddNode(g, tcStr, "#17", "tpProp", 1, 1, 1, TpPropToStr(p.tpProp), "Tipo de Proprietário");
}

// --- aereo, aquav, ferrov --------------------------------------------------------------------------------

void TMDFeXmlWriter::GerarAereo(xml::TXmlNode infModal)
{
    const Taereo& a = m_mdfe.aereo;
    xml::TXmlNode g = Grupo(infModal, "aereo");
    AddNode(g, tcStr, "#02", "nac", 1, 4, 1, a.nac, "Marca da Nacionalidade da Aeronave");
    AddNode(g, tcStr, "#03", "matr", 1, 6, 1, a.matr, "Marca da Matricula da Aeronave");
    AddNode(g, tcStr, "#04", "nVoo", 5, 9, 1, a.nVoo, "Número do Vôo");
    AddNode(g, tcStr, "#05", "cAerEmb", 3, 4, 1, a.cAerEmb, "Aeródromo de Embarque");
    AddNode(g, tcStr, "#06", "cAerDes", 3, 4, 1, a.cAerDes, "Aeródromo de Destino");
    AddNode(g, tcDat, "#07", "dVoo", 10, 10, 0, a.dVoo, "Data do Vôo");
}

void TMDFeXmlWriter::GerarAquav(xml::TXmlNode infModal)
{
    const Taquav& a = m_mdfe.aquav;
    xml::TXmlNode g = Grupo(infModal, "aquav");
    if (V300())
        AddNode(g, tcStr, "#03", "irin", 1, 10, 1, a.irin, "Irin do navio sempre deverá ser informado");
    else
        AddNode(g, tcStr, "#02", "CNPJAgeNav", 14, 14, 1, a.CNPJAgeNav, "CNPJ da Agência de Navegação");
    AddNode(g, tcStr, "#04", "tpEmb", 2, 2, 1, a.tpEmb, "Tipo de Embarcação");
    AddNode(g, tcStr, "#05", "cEmbar", 1, 10, 1, a.cEmbar, "Código da Embarcação");
    AddNode(g, tcStr, "#06", "xEmbar", 1, 60, 1, a.xEmbar, "Nome da Embarcação");
    AddNode(g, tcStr, "#07", "nViag", 1, 10, 1, a.nViagem, "Número da Viagem");
    AddNode(g, tcStr, "#08", "cPrtEmb", 1, 5, 1, a.cPrtEmb, "Código do Porto de Embarque");
    AddNode(g, tcStr, "#09", "cPrtDest", 1, 5, 1, a.cPrtDest, "Código do Porto de Destino");
    if (V300()) {
        AddNode(g, tcStr, "#10", "prtTrans", 1, 60, 0, a.prtTrans, "Porto de Transbordo");
        AddNode(g, tcStr, "#11", "tpNav", 1, 1, 0, TpNavegacaoToStr(a.tpNav), "Tipo de Navegação");
    }
    for (const TinfTermCarregCollectionItem& t : a.infTermCarreg) {
        xml::TXmlNode c = Grupo(g, "infTermCarreg");
        AddNode(c, tcStr, "#13", "cTermCarreg", 1, 8, 1, t.cTermCarreg, "Código do Terminal de Carregamento");
        AddNode(c, tcStr, "#14", "xTermCarreg", 1, 60, 1, t.xTermCarreg, "Nome do Terminal de Carregamento");
    }
    AlertaLimiteOcorrencias(a.infTermCarreg.Count(), 5, "#12", "infTermCarreg");
    for (const TinfTermDescarregCollectionItem& t : a.infTermDescarreg) {
        xml::TXmlNode c = Grupo(g, "infTermDescarreg");
        AddNode(c, tcStr, "#16", "cTermDescarreg", 1, 8, 1, t.cTermDescarreg, "Código do Terminal de Descarregamento");
        AddNode(c, tcStr, "#17", "xTermDescarreg", 1, 60, 1, t.xTermDescarreg, "Nome do Terminal de Descarregamento");
    }
    AlertaLimiteOcorrencias(a.infTermDescarreg.Count(), 5, "#15", "infTermDescarreg");
    for (const TinfEmbCombCollectionItem& e : a.infEmbComb) {
        xml::TXmlNode c = Grupo(g, "infEmbComb");
        AddNode(c, tcStr, "#18", "cEmbComb", 1, 10, 1, e.cEmbComb, "Código da Embarcação do comboio");
        if (V300()) AddNode(c, tcStr, "#19", "xBalsa", 1, 60, 1, e.xBalsa, "Identificador da Balsa");
    }
    AlertaLimiteOcorrencias(a.infEmbComb.Count(), 30, "#18", "infEmbComb");
    for (const TinfUnidCargaVaziaCollectionItem& u : a.infUnidCargaVazia) {
        xml::TXmlNode c = Grupo(g, "infUnidCargaVazia");
        AddNode(c, tcStr, "#21", "idUnidCargaVazia", 1, 20, 1, u.idUnidCargaVazia, "Identificação da Unidade de Carga");
        AddNode(c, tcStr, "#22", "tpUnidCargaVazia", 1, 1, 1, UnidCargaToStr(u.tpUnidCargaVazia), "Tipo de Unidade de Carga");
    }
    AlertaLimiteOcorrencias(a.infUnidCargaVazia.Count(), 990, "#20", "infUnidCargaVazia");
    if (V300()) {
        for (const TinfUnidTranspVaziaCollectionItem& u : a.infUnidTranspVazia) {
            xml::TXmlNode c = Grupo(g, "infUnidTranspVazia");
            AddNode(c, tcStr, "#24", "idUnidTranspVazia", 1, 20, 1, u.idUnidTranspVazia,
                    "Identificação da Unidade de Transporte");
            AddNode(c, tcStr, "#25", "tpUnidTranspVazia", 1, 1, 1, UnidTranspToStr(u.tpUnidTranspVazia),
                    "Tipo de Unidade de Transporte");
        }
        AlertaLimiteOcorrencias(a.infUnidTranspVazia.Count(), 990, "#23", "infUnidTranspVazia");
    }
    AddNode(g, tcStr, "#11", "MMSI", 1, 9, 0, a.MMSI, "Maritime Mobile Service Identify");
}

void TMDFeXmlWriter::GerarFerrov(xml::TXmlNode infModal)
{
    const Tferrov& f = m_mdfe.ferrov;
    xml::TXmlNode g = Grupo(infModal, "ferrov");
    xml::TXmlNode trem = Grupo(g, "trem");
    // The train's prefix is 1 to 10 characters in the published layout.
    AddNode(trem, tcStr, "#03", "xPref", 1, 10, 1, f.xPref, "Prefixo do Trem");
    if (f.dhTrem.Value() > 0) {
        if (V300())
            AddNode(trem, tcStr, "#04", "dhTrem", 25, 25, 0, DataHora(f.dhTrem), "Data e Hora de liberação do Trem na origem");
        else
            AddNode(trem, tcDatHor, "#04", "dhTrem", 19, 19, 0, f.dhTrem, "Data e Hora de liberação do Trem na origem");
    }
    AddNode(trem, tcStr, "#05", "xOri", 1, 3, 1, f.xOri, "Origem do Trem");
    AddNode(trem, tcStr, "#06", "xDest", 1, 3, 1, f.xDest, "Destino do Trem");
    AddNode(trem, tcInt, "#07", "qVag", 1, 3, 1, f.qVag, "Quantidade de vagões carregados");
    for (const TvagCollectionItem& v : f.vag) {
        xml::TXmlNode vag = Grupo(g, "vag");
        if (VersaoAoMenos300()) {
            AddNode(vag, tcDe3, "#09", "pesoBC", 1, 7, 1, v.pesoBC, "****");
            AddNode(vag, tcDe3, "#10", "pesoR", 1, 7, 1, v.pesoR, "****");
            AddNode(vag, tcStr, "#11", "tpVag", 1, 3, 0, v.tpVag, "****");
        }
        AddNode(vag, tcStr, "#12", "serie", 3, 3, 1, v.serie, "Número de série");
        AddNode(vag, tcInt, "#13", "nVag", 1, 8, 1, v.nVag, "Número de Identificação do vagão");
        AddNode(vag, tcInt, "#14", "nSeq", 1, 3, 0, v.nSeq, "Sequência do vagão na composição");
        AddNode(vag, tcDe3, "#15", "TU", 1, 7, 1, v.TU, "Tonelada Útil");
    }
    AlertaLimiteOcorrencias(f.vag.Count(), 990, "#08", "vag");
}

}  // namespace mdfe
