// The groups of the NF-e writer that follow the items: total, transp, cobr, pag, infIntermed,
// infAdic, exporta, compra, cana, infRespTec and agropecuario.

#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "fiscal/nfe/xml/NFeXmlWriterDet.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

namespace {

bool Positivo(Currency v)
{
    return v > Currency();
}

}  // namespace

// --- total -----------------------------------------------------------------------------------------

void TNFeXmlWriter::GerarTotal(xml::TXmlNode infNFe)
{
    xml::TXmlNode g = Grupo(infNFe, "total");
    GerarICMSTot(g);
    GerarISSQNtot(g);
    GerarRetTrib(g);
    TNFeXmlDetWriter(*this).GerarTotaisReforma(g);
    AddNode(g, TREVuTipoCampo::tcDe2, "W60", "vNFTot", 1, 15, 0, m_nfe.Total.vNFTot,
            "Valor Total da NF considerando os impostos por fora IBS, CBS e IS");
}

void TNFeXmlWriter::GerarICMSTot(xml::TXmlNode total)
{
    const TICMSTot& t = m_nfe.Total.ICMSTot;
    xml::TXmlNode g = Grupo(total, "ICMSTot");
    const bool v310 = DesdeVersao(3.10), v400 = DesdeVersao(4.00);
    const auto campo = [&](bool escrever, std::string_view id, std::string_view tag, int ocorrencias, Currency valor,
                           std::string_view descricao) {
        if (escrever) AddNode(g, TREVuTipoCampo::tcDe2, id, tag, 1, 15, ocorrencias, valor, descricao);
    };
    campo(true, "W03", "vBC", 1, t.vBC, "Valor da BC do ICMS");
    campo(true, "W04", "vICMS", 1, t.vICMS, "Valor do ICMS");
    campo(v310, "W04a", "vICMSDeson", 1, t.vICMSDeson, "Valor do ICMS Desoneração");
    campo(v310, "W04c", "vFCPUFDest", 0, t.vFCPUFDest, "Valor do ICMS");
    campo(v310, "W04e", "vICMSUFDest", 0, t.vICMSUFDest, "Valor do ICMS");
    campo(v310, "W04g", "vICMSUFRemet", 0, t.vICMSUFRemet, "Valor do ICMS");
    campo(v400, "W04h", "vFCP", 1, t.vFCP, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
    campo(true, "W05", "vBCST", 1, t.vBCST, "Valor da BC do ICMS ST");
    campo(true, "W06", "vST", 1, t.vST, "Valor TOTAL Icms substituição Tributária");
    campo(v400, "W06a", "vFCPST", 1, t.vFCPST, "Valor do FCP retido por Substituição Tributária");
    campo(v400, "W06b", "vFCPSTRet", 1, t.vFCPSTRet, "Valor do FCP retido por Substituição Tributária");
    campo(v400, "W06b1", "qBCMono", 0, t.qBCMono, "Quantidade tributada");
    campo(v400, "W06c", "vICMSMono", 0, t.vICMSMono, "Valor do ICMS próprio");
    campo(v400, "W06c1", "qBCMonoReten", 0, t.qBCMonoReten, "Quantidade tributada sujeita a retenção");
    campo(v400, "W06d", "vICMSMonoReten", 0, t.vICMSMonoReten, "Valor do ICMS com retenção");
    campo(v400, "W06d1", "qBCMonoRet", 0, t.qBCMonoRet, "Quantidade tributada retida anteriormente");
    campo(v400, "W06e", "vICMSMonoRet", 0, t.vICMSMonoRet, "Valor do ICMS retido anteriormente");
    campo(true, "W07", "vProd", 1, t.vProd, "Valor Total Bruto dos Produtos ou Serviços");
    campo(true, "W08", "vFrete", 1, t.vFrete, "Valor Total do Frete");
    campo(true, "W09", "vSeg", 1, t.vSeg, "Valor Total do Seguro");
    campo(true, "W10", "vDesc", 1, t.vDesc, "Valor do desconto");
    campo(true, "W11", "vII", 1, t.vII, "Valor do Imposto de Importação");
    campo(true, "W12", "vIPI", 1, t.vIPI, "Valor do Imposto sobre Produtos Industrializados");
    campo(v400, "W12a", "vIPIDevol", 1, t.vIPIDevol, "Valor do IPI Devolvido");
    campo(true, "W13", "vPIS", 1, t.vPIS, "Valor do PIS");
    campo(true, "W14", "vCOFINS", 1, t.vCOFINS, "Valor do COFINS");
    campo(true, "W15", "vOutro", 1, t.vOutro, "Outras Despesas Acessórias");
    campo(true, "W16", "vNF", 1, t.vNF, "Valor Total do DF-e");
    campo(true, "W16a", "vTotTrib", 0, t.vTotTrib, "Valor Aproximado Total de Tributos");
}

void TNFeXmlWriter::GerarISSQNtot(xml::TXmlNode total)
{
    using enum TREVuTipoCampo;
    const TISSQNtot& t = m_nfe.Total.ISSQNtot;
    if (!Positivo(t.vServ) && !Positivo(t.vBC) && !Positivo(t.vISS) && !Positivo(t.vPIS) && !Positivo(t.vCOFINS)) return;
    xml::TXmlNode g = Grupo(total, "ISSQNtot");
    AddNode(g, tcDe2, "W18", "vServ", 1, 15, 0, t.vServ,
            "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço");
    AddNode(g, tcDe2, "W19", "vBC", 1, 15, 0, t.vBC, "Valor da BC do ICMS");
    AddNode(g, tcDe2, "W20", "vISS", 1, 15, 0, t.vISS, "Valor do Imposto sobre Serviço");
    AddNode(g, tcDe2, "W21", "vPIS", 1, 15, 0, t.vPIS, "Valor do PIS");
    AddNode(g, tcDe2, "W22", "vCOFINS", 1, 15, 0, t.vCOFINS, "Valor do COFINS");
    if (!DesdeVersao(3.10)) return;
    AddNode(g, tcDat, "W22a", "dCompet", 10, 10, 1, t.dCompet, "Data da Prestação do Serviço");
    AddNode(g, tcDe2, "W22b", "vDeducao", 1, 15, 0, t.vDeducao, "Valor da Dedução");
    AddNode(g, tcDe2, "W22c", "vOutro", 1, 15, 0, t.vOutro, "Valor Outras Deduções");
    AddNode(g, tcDe2, "W22d", "vDescIncond", 1, 15, 0, t.vDescIncond, "Valor Desconto Incondicionado");
    AddNode(g, tcDe2, "W22e", "vDescCond", 1, 15, 0, t.vDescCond, "Valor Desconto Condicionado");
    AddNode(g, tcDe2, "W22f", "vISSRet", 1, 15, 0, t.vISSRet, "Valor Retenção ISS");
    if (t.cRegTrib != TRegTribISSQN::RTISSNenhum)
        AddNode(g, tcStr, "W22g", "cRegTrib", 1, 1, 0, TRegTribISSQNToStr(t.cRegTrib),
                "Código do Regime Especial de Tributação");
}

void TNFeXmlWriter::GerarRetTrib(xml::TXmlNode total)
{
    const TretTrib& t = m_nfe.Total.retTrib;
    if (!Positivo(t.vRetPIS) && !Positivo(t.vRetCOFINS) && !Positivo(t.vRetCSLL) && !Positivo(t.vBCIRRF) &&
        !Positivo(t.vIRRF) && !Positivo(t.vBCRetPrev) && !Positivo(t.vRetPrev))
        return;
    xml::TXmlNode g = Grupo(total, "retTrib");
    const auto campo = [&](std::string_view id, std::string_view tag, Currency v, std::string_view descricao) {
        AddNode(g, TREVuTipoCampo::tcDe2, id, tag, 1, 15, 0, v, descricao);
    };
    campo("W24", "vRetPIS", t.vRetPIS, "Valor Retido do PIS");
    campo("W25", "vRetCOFINS", t.vRetCOFINS, "Valor Retido do COFINS");
    campo("W26", "vRetCSLL", t.vRetCSLL, "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO");
    campo("W27", "vBCIRRF", t.vBCIRRF, "Base de Cálculo do IRRF");
    campo("W28", "vIRRF", t.vIRRF, "Valor do Imposto de Renda Retido na Fonte");
    campo("W29", "vBCRetPrev", t.vBCRetPrev, "Base de Cálculo da Retenção da Previdência Social");
    campo("W30", "vRetPrev", t.vRetPrev, "Valor da Retenção da Previdência Social");
}

// --- transp ----------------------------------------------------------------------------------------

void TNFeXmlWriter::GerarTransp(xml::TXmlNode infNFe)
{
    using enum TREVuTipoCampo;
    const TTransp& t = m_nfe.Transp;
    const bool validarIE = NFeOpcoes().ValidarInscricoes;
    xml::TXmlNode g = Grupo(infNFe, "transp");
    AddNode(g, tcStr, "X02", "modFrete", 1, 1, 1, ModalidadeFreteToStr(t.modFrete), "Modalidade do Frete");

    const TTransporta& tr = t.Transporta;
    if (!Trim(tr.CNPJCPF).empty() || !Trim(tr.xNome).empty() || !Trim(tr.IE).empty() || !Trim(tr.xEnder).empty() ||
        !Trim(tr.xMun).empty() || !Trim(tr.UF).empty()) {
        xml::TXmlNode gt = Grupo(g, "transporta");
        if (!Trim(tr.CNPJCPF).empty()) AddNodeCNPJCPF(gt, "X04", "X05", tr.CNPJCPF, true, true);
        AddNode(gt, tcStr, "X06", "xNome", 1, 60, 0, tr.xNome, "Razão social ou Nome");
        if (Trim(tr.IE) == "ISENTO") {
            AddNode(gt, tcStr, "X07", "IE", 2, 14, 0, "ISENTO", "Inscrição Estadual");
        } else {
            AddNode(gt, tcStr, "X07", "IE", 2, 14, 0, OnlyNumber(tr.IE), "Inscrição Estadual");
            if (validarIE && !Trim(tr.IE).empty() && !ValidarIEDFe(tr.IE, tr.UF))
                wAlerta("X07", "IE", "Inscrição Estadual", kAlertaInvalido);
        }
        AddNode(gt, tcStr, "X08", "xEnder", 1, 60, 0, tr.xEnder, "Endereço Completo");
        AddNode(gt, tcStr, "X09", "xMun", 1, 60, 0, tr.xMun, "Nome do município");
        if (!Trim(tr.UF).empty()) {
            AddNode(gt, tcStr, "X10", "UF", 1, 2, 0, tr.UF, "Sigla da UF");
            if (!ValidarSiglaUF(tr.UF)) wAlerta("X10", "UF", "Sigla da UF", kAlertaInvalido);
        }
    }

    const TretTransp& r = t.retTransp;
    if (Positivo(r.vServ) || Positivo(r.vBCRet) || Positivo(r.pICMSRet) || Positivo(r.vICMSRet) ||
        !Trim(r.CFOP).empty() || r.cMunFG > 0) {
        xml::TXmlNode gr = Grupo(g, "retTransp");
        AddNode(gr, tcDe2, "X12", "vServ", 1, 15, 1, r.vServ,
                "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço");
        AddNode(gr, tcDe2, "X13", "vBCRet", 1, 15, 1, r.vBCRet, "BC da Retenção do ICMS");
        AddNode(gr, tcDe2, "X14", "pICMSRet", 1, 5, 1, r.pICMSRet, "Alíquota da Retenção");
        AddNode(gr, tcDe2, "X15", "vICMSRet", 1, 15, 1, r.vICMSRet, "Valor do ICMS Retido");
        AddNode(gr, tcEsp, "X16", "CFOP", 4, 4, 1, OnlyNumber(r.CFOP), "CFOP");
        AddNode(gr, tcStr, "X17", "cMunFG", 7, 7, 1, std::to_string(r.cMunFG), "Código do Município FG");
        if (!ValidarCodigoMunicipio(r.cMunFG)) wAlerta("X17", "cMunFG", "Código do Município FG", kAlertaInvalido);
    }

    const auto veiculo = [&](xml::TXmlNode gv, std::string_view idPlaca, std::string_view idUF, std::string_view idRNTC,
                             const std::string& placa, const std::string& uf, const std::string& rntc) {
        AddNode(gv, tcStr, idPlaca, "placa", 6, 7, 1, placa, "Placa do Veículo");
        AddNode(gv, tcStr, idUF, "UF", 2, 2, 0, uf, "Sigla da UF");
        if (!uf.empty() && !ValidarSiglaUF(uf)) wAlerta(idUF, "UF", "Sigla da UF", kAlertaInvalido);
        AddNode(gv, tcStr, idRNTC, "RNTC", 1, 20, 0, rntc, "Registro Nacional de Transportador de Carga (ANTT)");
    };
    const TveicTransp& v = t.veicTransp;
    if (!Trim(v.placa).empty() || !Trim(v.UF).empty() || !Trim(v.RNTC).empty())
        veiculo(Grupo(g, "veicTransp"), "X19", "X20", "X21", v.placa, v.UF, v.RNTC);
    if (t.Reboque.Count() > 5) AlertaOcorrencias("X22", "reboque", "Reboque", 5);
    for (int i = 0; i < t.Reboque.Count(); ++i) {
        const TReboqueCollectionItem& rb = t.Reboque[i];
        veiculo(Grupo(g, "reboque"), "X23", "X24", "X25", rb.placa, rb.UF, rb.RNTC);
    }
    AddNode(g, tcStr, "X25a", "vagao", 1, 20, 0, t.vagao, "Identificação do vagão");
    AddNode(g, tcStr, "X25b", "balsa", 1, 20, 0, t.balsa, "Identificação da balsa");

    for (int i = 0; i < t.Vol.Count(); ++i) {
        const TVolCollectionItem& vol = t.Vol[i];
        xml::TXmlNode gv = Grupo(g, "vol");
        AddNode(gv, tcInt, "X27", "qVol", 1, 15, 1, vol.qVol, "Quantidade de volumes transportados");
        AddNode(gv, tcStr, "X28", "esp", 1, 60, 0, vol.esp, "Espécie dos volumes transportados");
        AddNode(gv, tcStr, "X29", "marca", 1, 60, 0, vol.marca, "Marca dos volumes transportados");
        AddNode(gv, tcStr, "X30", "nVol", 1, 60, 0, vol.nVol, "Numeração dos volumes transportados");
        AddNode(gv, tcDe3, "X31", "pesoL", 1, 15, 0, vol.pesoL, "Peso Líquido (em kg)");
        AddNode(gv, tcDe3, "X32", "pesoB", 1, 15, 0, vol.pesoB, "Peso Bruto (em kg)");
        for (int j = 0; j < vol.Lacres.Count(); ++j)
            AddNode(Grupo(gv, "lacres"), tcStr, "X34", "nLacre", 1, 60, 1, vol.Lacres[j].nLacre, "Número dos Lacres");
    }
}

// --- cobr, pag, infIntermed ------------------------------------------------------------------------

void TNFeXmlWriter::GerarCobr(xml::TXmlNode infNFe)
{
    using enum TREVuTipoCampo;
    const TCobr& c = m_nfe.Cobr;
    const bool temFat = !Trim(c.Fat.nFat).empty() || Positivo(c.Fat.vOrig) || Positivo(c.Fat.vDesc) ||
                        Positivo(c.Fat.vLiq);
    if (!temFat && c.Dup.Count() == 0) return;
    xml::TXmlNode g = Grupo(infNFe, "cobr");
    if (temFat) {
        const int occ = NFeOpcoes().CamposFatObrigatorios && DesdeVersao(4.00) ? 1 : 0;
        xml::TXmlNode f = Grupo(g, "fat");
        AddNode(f, tcStr, "Y03", "nFat", 1, 60, occ, c.Fat.nFat, "Número da fatura");
        AddNode(f, tcDe2, "Y04", "vOrig", 1, 15, occ, c.Fat.vOrig, "Valor Original da Fatura");
        AddNode(f, tcDe2, "Y05", "vDesc", 1, 15, occ, c.Fat.vDesc, "Valor do desconto");
        AddNode(f, tcDe2, "Y06", "vLiq", 1, 15, occ, c.Fat.vLiq, "Valor Líquido da Fatura");
    }
    const int occ = DesdeVersao(4.00) ? 1 : 0;
    if (c.Dup.Count() > 120) AlertaOcorrencias("Y07", "dup", "Numero do item", 120);
    for (int i = 0; i < c.Dup.Count(); ++i) {
        const TDupCollectionItem& d = c.Dup[i];
        xml::TXmlNode gd = Grupo(g, "dup");
        AddNode(gd, tcStr, "Y08", "nDup", 1, 60, occ, d.nDup, "Número da duplicata");
        AddNode(gd, tcDat, "Y09", "dVenc", 10, 10, occ, d.dVenc, "Data de vencimento");
        AddNode(gd, tcDe2, "Y10", "vDup", 1, 15, 1, d.vDup, "Valor da duplicata");
    }
}

void TNFeXmlWriter::GerarDetPag(xml::TXmlNode g, const TpagCollectionItem& p)
{
    using enum TREVuTipoCampo;
    if (DesdeVersao(4.00))
        AddNode(g, tcStr, "YA01b", "indPag", 1, 1, 0,
                p.indPag == TdfeIndicadorPagamento::ipNenhum ? std::string() : IndicadorPagamentoToStr(p.indPag),
                "Indicador da forma de pagamento");
    AddNode(g, tcStr, "YA02", "tPag", 2, 2, 1, FormaPagamentoToStr(p.tPag), "Forma de Pagamento");
    AddNode(g, tcStr, "YA02a", "xPag", 2, 60, 0, p.xPag, "Descrição da forma de Pagamento");
    AddNode(g, tcDe2, "YA03", "vPag", 1, 15, 1, p.vPag, "Valor do Pagamento");
    AddNode(g, tcDat, "YA03a", "dPag", 10, 10, 0, p.dPag, "Data de pagamento do Documento de Arrecadação");
    if (!p.CNPJPag.empty() || !p.UFPag.empty()) {
        AddNode(g, tcStr, "YA03c", "CNPJPag", 14, 14, 1, p.CNPJPag, "CNPJ Transacional do Pagamento");
        AddNode(g, tcStr, "YA03d", "UFPag", 2, 2, 1, p.UFPag,
                "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido");
    }
    if (p.tpIntegra == TtpIntegra::tiNaoInformado) return;
    xml::TXmlNode c = Grupo(g, "card");
    AddNode(c, tcStr, "YA04a", "tpIntegra", 1, 1, 1, TtpIntegraToStr(p.tpIntegra), "Tipo de Integração para pagamento");
    AddNode(c, tcStr, "YA05", "CNPJ", 14, 14, 0, p.CNPJ, "CNPJ(MF)");
    const bool bandeira = static_cast<int>(p.tBand) != static_cast<int>(kDfeNaoInformado);
    AddNode(c, tcStr, "YA06", "tBand", 2, 2, 0, bandeira ? BandeiraCartaoToStr(p.tBand) : std::string(),
            "Bandeira da Operadora de Cartão");
    AddNode(c, tcStr, "YA07", "cAut", 1, 128, 0, p.cAut, "Número da Autorização");
    AddNode(c, tcStr, "YA07a", "CNPJReceb", 14, 14, 0, p.CNPJReceb, "CNPJ do beneficiário do pagamento");
    AddNode(c, tcStr, "YA07b", "idTermPag", 0, 40, 0, p.idTermPag, "Identificador do terminal de pagamento");
}

void TNFeXmlWriter::GerarPag(xml::TXmlNode infNFe)
{
    const TpagCollection& lista = m_nfe.pag;
    if (DesdeVersao(4.00)) {
        xml::TXmlNode g = Grupo(infNFe, "pag");
        for (int i = 0; i < lista.Count(); ++i) GerarDetPag(Grupo(g, "detPag"), lista[i]);
        AddNode(g, TREVuTipoCampo::tcDe2, "YA09", "vTroco", 1, 15, 0, lista.vTroco, "Valor do Pagamento");
    } else if (DesdeVersao(3.00) && !Modelo55()) {
        for (int i = 0; i < lista.Count(); ++i) GerarDetPag(Grupo(infNFe, "pag"), lista[i]);
    } else {
        return;
    }
    if (lista.Count() > 100) AlertaOcorrencias("YA01", "pag", "", 100);
}

void TNFeXmlWriter::GerarInfIntermed(xml::TXmlNode infNFe)
{
    const TinfIntermed& i = m_nfe.infIntermed;
    if (!DesdeVersao(4.00) || (Trim(i.CNPJ).empty() && Trim(i.idCadIntTran).empty())) return;
    xml::TXmlNode g = Grupo(infNFe, "infIntermed");
    AddNode(g, TREVuTipoCampo::tcStr, "YB02", "CNPJ", 14, 14, 1, i.CNPJ, "CNPJ do Intermediador da Transação");
    AddNode(g, TREVuTipoCampo::tcStr, "YB03", "idCadIntTran", 2, 60, 1, i.idCadIntTran,
            "Nome do usuário ou identificação do perfil do vendedor no site do intermediador");
}

// --- Closing groups --------------------------------------------------------------------------------

void TNFeXmlWriter::GerarInfAdic(xml::TXmlNode infNFe)
{
    using enum TREVuTipoCampo;
    const TInfAdic& a = m_nfe.InfAdic;
    if (Trim(a.infAdFisco).empty() && Trim(a.infCpl).empty() && a.obsCont.Count() == 0 && a.obsFisco.Count() == 0 &&
        a.procRef.Count() == 0)
        return;
    xml::TXmlNode g = Grupo(infNFe, "infAdic");
    AddNode(g, tcStr, "Z02", "infAdFisco", 1, 2000, 0, a.infAdFisco, "Informações adicionais de interesse do Fisco");
    AddNode(g, tcStr, "Z03", "infCpl", 1, 5000, 0, a.infCpl, "Informações complementares de interesse do Contribuinte");

    const auto observacao = [&](std::string_view tag, std::string_view idTexto, std::string_view idCampo,
                                const std::string& xCampo, const std::string& xTexto) {
        xml::TXmlNode o = Grupo(g, tag);
        o.SetAttribute("xCampo", xCampo);
        const std::string campo = Trim(xCampo);
        if (Length(campo) > 20) wAlerta(idCampo, "xCampo", "Identificação do Campo", kAlertaMaior);
        if (campo.empty()) wAlerta(idCampo, "xCampo", "Identificação do Campo", kAlertaVazio);
        AddNode(o, tcStr, idTexto, "xTexto", 1, 60, 1, xTexto, "Conteúdo do Campo");
    };
    if (a.obsCont.Count() > 10) AlertaOcorrencias("Z04", "obsCont", "Observações de interesse do Contribuite", 10);
    for (int i = 0; i < a.obsCont.Count(); ++i)
        observacao("obsCont", "Z06", "ZO5", a.obsCont[i].xCampo, a.obsCont[i].xTexto);
    if (a.obsFisco.Count() > 10) AlertaOcorrencias("Z07", "obsFisco", "Observações de interesse do Fisco", 10);
    for (int i = 0; i < a.obsFisco.Count(); ++i)
        observacao("obsFisco", "Z09", "ZO8", a.obsFisco[i].xCampo, a.obsFisco[i].xTexto);

    for (int i = 0; i < a.procRef.Count(); ++i) {
        const TprocRefCollectionItem& p = a.procRef[i];
        xml::TXmlNode gp = Grupo(g, "procRef");
        AddNode(gp, tcStr, "Z11", "nProc", 1, 60, 1, p.nProc, "Identificador do processo ou ato concessório");
        AddNode(gp, tcStr, "Z12", "indProc", 1, 1, 1, IndicadorProcessoToStr(p.indProc), "Indicador da origem do processo");
        if (p.tpAto != TtpAto::taNenhum)
            AddNode(gp, tcStr, "Z13", "tpAto", 2, 2, 0, TpAtoToStr(p.tpAto), "Tipo do Ato Concessório");
    }
    if (a.procRef.Count() > 100) AlertaOcorrencias("Z10", "procRef", "", 100);
}

void TNFeXmlWriter::GerarExporta(xml::TXmlNode infNFe)
{
    using enum TREVuTipoCampo;
    const TExporta& e = m_nfe.exporta;
    constexpr std::string_view descUF = "Sigla da UF onde ocorrerá o embarque dos produtos";
    constexpr std::string_view descLocal = "Local onde ocorrerá o embarque dos produtos";
    if (DesdeVersao(3.10)) {
        if (Trim(e.UFSaidaPais).empty() && Trim(e.xLocExporta).empty()) return;
        xml::TXmlNode g = Grupo(infNFe, "exporta");
        AddNode(g, tcStr, "ZA02", "UFSaidaPais", 2, 2, 1, e.UFSaidaPais, descUF);
        if (!ValidarSiglaUF(e.UFSaidaPais)) wAlerta("ZA02", "UFSaidaPais", descUF, kAlertaInvalido);
        AddNode(g, tcStr, "ZA03", "xLocExporta", 1, 60, 1, e.xLocExporta, descLocal);
        AddNode(g, tcStr, "ZA04", "xLocDespacho", 1, 60, 0, e.xLocDespacho, "Local de Despacho");
    } else {
        if (Trim(e.UFembarq).empty() && Trim(e.xLocEmbarq).empty()) return;
        xml::TXmlNode g = Grupo(infNFe, "exporta");
        AddNode(g, tcStr, "ZA02", "UFEmbarq", 2, 2, 1, e.UFembarq, descUF);
        if (!ValidarSiglaUF(e.UFembarq)) wAlerta("ZA02", "UFEmbarq", descUF, kAlertaInvalido);
        AddNode(g, tcStr, "ZA03", "xLocEmbarq", 1, 60, 1, e.xLocEmbarq, descLocal);
    }
}

void TNFeXmlWriter::GerarCompra(xml::TXmlNode infNFe)
{
    const TCompra& c = m_nfe.compra;
    if (Trim(c.xNEmp).empty() && Trim(c.xPed).empty() && Trim(c.xCont).empty()) return;
    xml::TXmlNode g = Grupo(infNFe, "compra");
    AddNode(g, TREVuTipoCampo::tcStr, "ZB02", "xNEmp", 1, 22, 0, c.xNEmp, "Nota de Empenho");
    AddNode(g, TREVuTipoCampo::tcStr, "ZB03", "xPed", 1, 60, 0, c.xPed, "Pedido");
    AddNode(g, TREVuTipoCampo::tcStr, "ZB04", "xCont", 1, 60, 0, c.xCont, "Contrato");
}

void TNFeXmlWriter::GerarCana(xml::TXmlNode infNFe)
{
    using enum TREVuTipoCampo;
    const Tcana& c = m_nfe.cana;
    if (Trim(c.safra).empty() && Trim(c.ref).empty() && c.fordia.Count() == 0 && c.deduc.Count() == 0) return;
    xml::TXmlNode g = Grupo(infNFe, "cana");
    AddNode(g, tcStr, "ZC02", "safra", 4, 9, 0, c.safra, "Identificação da safra");
    AddNode(g, tcStr, "ZC03", "ref", 4, 9, 0, c.ref, "Mês e ano de referência");
    if (c.fordia.Count() > 31) AlertaOcorrencias("ZC04", "forDia", "Grupo de Fornecimento diário de cana", 31);
    for (int i = 0; i < c.fordia.Count(); ++i) {
        xml::TXmlNode d = Grupo(g, "forDia");
        d.SetAttribute("dia", std::to_string(c.fordia[i].dia));
        AddNode(d, tcDe10, "ZC06", "qtde", 11, 21, 1, c.fordia[i].qtde, "Quantidade");
    }
    AddNode(g, tcDe10, "ZC07", "qTotMes", 1, 21, 1, c.qTotMes, "Quantidade Total do Mês");
    AddNode(g, tcDe10, "ZC08", "qTotAnt", 1, 21, 1, c.qTotAnt, "Quantidade Total Anterior");
    AddNode(g, tcDe10, "ZC09", "qTotGer", 1, 21, 1, c.qTotGer, "Quantidade Total Geral");
    if (c.deduc.Count() > 10) AlertaOcorrencias("ZC10", "deduc", "Grupo de Deduções – Taxas e Contribuições", 10);
    for (int i = 0; i < c.deduc.Count(); ++i) {
        xml::TXmlNode d = Grupo(g, "deduc");
        AddNode(d, tcStr, "ZC11", "xDed", 1, 60, 1, c.deduc[i].xDed, "Descrição da Dedução");
        AddNode(d, tcDe2, "ZC12", "vDed", 1, 15, 1, c.deduc[i].vDed, "Valor da Dedução");
    }
    AddNode(g, tcDe2, "ZC13", "vFor", 1, 15, 1, c.vFor, "Valor dos Fornecimentos");
    AddNode(g, tcDe2, "ZC14", "vTotDed", 1, 15, 1, c.vTotDed, "Valor Total da Dedução");
    AddNode(g, tcDe2, "ZC15", "vLiqFor", 1, 15, 1, c.vLiqFor, "Valor Líquido dos Fornecimentos");
}

void TNFeXmlWriter::GerarInfRespTec(xml::TXmlNode infNFe)
{
    using enum TREVuTipoCampo;
    const TinfRespTec& r = m_nfe.infRespTec;
    if (r.CNPJ.empty()) return;
    xml::TXmlNode g = Grupo(infNFe, "infRespTec");
    AddNodeCNPJ(g, "#82", r.CNPJ, 1058, true);
    AddNode(g, tcStr, "#083", "xContato", 2, 60, 1, r.xContato, "Nome da pessoa a ser contatada");
    AddNode(g, tcStr, "#084", "email", 6, 60, 1, r.email, "Endereço de E-mail");
    AddNode(g, tcStr, "#085", "fone", 7, 12, 1, r.fone, "Telefone");
    if (IdCSRT != 0 && !CSRT.empty()) {
        AddNode(g, tcInt, "#086", "idCSRT", 2, 2, 1, IdCSRT,
                "Identificador do código de segurança do responsável técnico");
        AddNode(g, tcStr, "#087", "hashCSRT", 28, 28, 1, CalcularHashCSRT(CSRT, m_chave),
                "Hash do token do código de segurança do responsável técnico");
    }
}

void TNFeXmlWriter::GerarAgropecuario(xml::TXmlNode infNFe)
{
    using enum TREVuTipoCampo;
    const Tagropecuario& a = m_nfe.agropecuario;
    if (a.defensivo.Count() > 0) {
        xml::TXmlNode g = Grupo(infNFe, "agropecuario");
        for (int i = 0; i < a.defensivo.Count(); ++i) {
            xml::TXmlNode d = Grupo(g, "defensivo");
            AddNode(d, tcStr, "ZF03", "nReceituario", 1, 30, 1, a.defensivo[i].nReceituario);
            AddNode(d, tcStr, "ZF03a", "CPFRespTec", 1, 11, 1, a.defensivo[i].CPFRespTec);
        }
        if (a.defensivo.Count() > 20) AlertaOcorrencias("ZF02", "defensivo", "", 20);
    } else if (a.guiaTransito.tpGuia != TtpGuia::tpgNenhum) {
        const TguiaTransito& gt = a.guiaTransito;
        xml::TXmlNode g = Grupo(Grupo(infNFe, "agropecuario"), "guiaTransito");
        AddNode(g, tcStr, "ZF06", "tpGuia", 0, 1, 1, TpGuiaToStr(gt.tpGuia));
        AddNode(g, tcStr, "ZF05", "UFGuia", 0, 2, 1, gt.UFGuia);
        AddNode(g, tcStr, "ZF07", "serieGuia", 1, 9, 0, gt.serieGuia);
        AddNode(g, tcInt, "ZF08", "nGuia", 1, 9, 1, StrToIntDef(Trim(gt.nGuia), 0));
    }
}
