// The closing groups: billing (cobr), substitution (infCteSub), linked payments (pgtoVinc), the
// simplified CT-e's totals, the readers authorised to obtain the XML and the software responsible
// with the hash of its security code.
#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/SysUtils.h"

namespace cte {

using enum TREVuTipoCampo;

namespace {

constexpr std::string_view kChaveReferenciada = "Chave de acesso das NF-e referenciadas";

}  // namespace

void TCTeXmlWriter::GerarChaveReferenciada(xml::TXmlNode parent, std::string_view id, std::string_view tag,
                                           int ocorrencias, const std::string& chave, std::string_view descricao,
                                           std::string_view descricaoAlerta)
{
    const std::string digitos = OnlyNumber(chave);
    AddNode(parent, tcStr, id, tag, 44, 44, ocorrencias, digitos, descricao);
    if (!digitos.empty() && !ValidarChave(digitos)) wAlerta(id, tag, descricaoAlerta, kAlertaInvalido);
}

// --- cobr ------------------------------------------------------------------------------------------------

void TCTeXmlWriter::GerarCobr(xml::TXmlNode parent, const TCobr& cobr)
{
    const TFat& f = cobr.fat;
    const bool fatura = !Trim(f.nFat).empty() || f.vOrig > Currency() || f.vDesc > Currency() || f.vLiq > Currency();
    if (!fatura && cobr.dup.Count() == 0) return;
    xml::TXmlNode g = Grupo(parent, "cobr");
    if (fatura) GerarFat(g, f);
    GerarDup(g, cobr.dup);
}

void TCTeXmlWriter::GerarFat(xml::TXmlNode cobr, const TFat& fat)
{
    xml::TXmlNode g = Grupo(cobr, "fat");
    AddNode(g, tcStr, "#386", "nFat", 1, 60, 0, fat.nFat, "Número da fatura");
    AddNode(g, tcDe2, "#387", "vOrig", 1, 15, 0, fat.vOrig, "Valor Original da Fatura");
    AddNode(g, tcDe2, "#388", "vDesc", 1, 15, 0, fat.vDesc, "Valor do desconto");
    AddNode(g, tcDe2, "#389", "vLiq", 1, 15, 0, fat.vLiq, "Valor Líquido da Fatura");
}

void TCTeXmlWriter::GerarDup(xml::TXmlNode cobr, const TDupCollection& lista)
{
    for (const TDupCollectionItem& d : lista) {
        xml::TXmlNode g = Grupo(cobr, "dup");
        AddNode(g, tcStr, "#391", "nDup", 1, 60, 0, d.nDup, "Número da duplicata");
        AddNode(g, tcDat, "#392", "dVenc", 10, 10, 0, d.dVenc, "Data de vencimento");
        AddNode(g, tcDe2, "#393", "vDup", 1, 15, 0, d.vDup, "Valor da duplicata");
    }
}

// --- infCteSub -------------------------------------------------------------------------------------------

void TCTeXmlWriter::GerarInfCteSub(xml::TXmlNode parent, const TInfCteSub& sub)
{
    const TdcteTipoCTe tipo = m_cte.ide.tpCTe;
    if (tipo != TdcteTipoCTe::tcSubstituto && tipo != TdcteTipoCTe::tcSubstCTeSimpl) return;
    xml::TXmlNode g = Grupo(parent, "infCteSub");
    GerarChaveReferenciada(g, "#395", "chCte", 1, sub.chCte, "Chave do DFe", kChaveReferenciada);
    if (Versao(TVersaoCTe::ve200)) {
        if (Trim(sub.tomaNaoICMS.refCteAnu).empty())
            GerarTomaICMS(g, sub.tomaICMS);
        else
            GerarTomaNaoICMS(g, sub.tomaNaoICMS);
    } else if (Versao(TVersaoCTe::ve300)) {
        if (Trim(sub.refCteAnu).empty())
            GerarTomaICMS(g, sub.tomaICMS);
        else
            GerarChaveReferenciada(g, "#372", "refCteAnu", 1, sub.refCteAnu, "Chave do DFe", kChaveReferenciada);
    }
    if (!Versao(TVersaoCTe::ve200) && sub.indAlteraToma == TIndicador::tiSim)
        AddNode(g, tcStr, "#385", "indAlteraToma", 1, 1, 0, "1", "Indicador de alteração de Tomador");
}

void TCTeXmlWriter::GerarTomaICMS(xml::TXmlNode infCteSub, const TTomaICMS& toma)
{
    xml::TXmlNode g = Grupo(infCteSub, "tomaICMS");
    if (!Trim(toma.refNFe).empty())
        GerarChaveReferenciada(g, "#397", "refNFe", 1, toma.refNFe, "Chave do DFe", kChaveReferenciada);
    else if (!Trim(toma.refNF.CNPJCPF).empty())
        GerarRefNF(g, toma.refNF);
    else
        GerarChaveReferenciada(g, "#407", "refCte", 1, toma.refCte, "Chave do DFe", kChaveReferenciada);
}

void TCTeXmlWriter::GerarRefNF(xml::TXmlNode tomaICMS, const TRefNF& ref)
{
    xml::TXmlNode g = Grupo(tomaICMS, "refNF");
    AddNodeCNPJCPF(g, "#399", "#400", ref.CNPJCPF, true, true);
    AddNode(g, tcStr, "#401", "mod", 2, 2, 1, ref.modelo, "Modelo do Documento Fiscal");
    AddNode(g, tcInt, "#402", "serie", 1, 3, 1, ref.serie, "Série do Documento Fiscal");
    AddNode(g, tcInt, "#403", "subserie", 1, 3, 0, ref.subserie, "Série do Documento Fiscal");
    AddNode(g, tcInt, "#404", "nro", 1, 6, 1, ref.nro, "Numero do Documento Fiscal");
    AddNode(g, tcDe2, "#405", "valor", 1, 15, 1, ref.valor, "Valor do documento");
    AddNode(g, tcDat, "#406", "dEmi", 10, 10, 1, ref.dEmi, "Data de emissão");
}

void TCTeXmlWriter::GerarTomaNaoICMS(xml::TXmlNode infCteSub, const TTomaNaoICMS& toma)
{
    xml::TXmlNode g = Grupo(infCteSub, "tomaNaoICMS");
    GerarChaveReferenciada(g, "#409", "refCteAnu", 1, toma.refCteAnu, "Chave do DFe", kChaveReferenciada);
}

// --- pgtoVinc, total, autXML ---------------------------------------------------------------------------------

void TCTeXmlWriter::GerarPgtoVinc(xml::TXmlNode infCte)
{
    xml::TXmlNode g = Grupo(infCte, "pgtoVinc");
    GerarPgto(g);
}

void TCTeXmlWriter::GerarPgto(xml::TXmlNode pgtoVinc)
{
    const TpgtoCollection& lista = m_cte.pgtoVinc.pgto;
    for (const TpgtoCollectionItem& p : lista) {
        xml::TXmlNode g = Grupo(pgtoVinc, "pgto");
        g.SetAttribute("nPag", std::to_string(p.nPag));
        g.SetAttribute("idTransacao", p.idTransacao);
        AddNode(g, tcStr, "#44", "tpMeioPgto", 2, 2, 1, p.tpMeioPgto, "Meio de pagamento utilizado");
        AddNode(g, tcStr, "#44", "CNPJReceb", 14, 14, 1, p.CNPJReceb, "CNPJ do recebedor do pagamento");
        AddNode(g, tcStr, "#44", "CNPJBasePSP", 8, 8, 1, p.CNPJBasePSP, "CNPJ base da instituição financeira");
    }
    AlertaLimiteOcorrencias(lista.Count(), 99, "#42", "pgto", "");
}

void TCTeXmlWriter::GerarTotal(xml::TXmlNode infCte)
{
    const Ttotal& t = m_cte.total;
    xml::TXmlNode g = Grupo(infCte, "total");
    AddNode(g, tcDe2, "#209", "vTPrest", 1, 15, 1, t.vTPrest, "Valor total da prestação do serviço");
    AddNode(g, tcDe2, "#210", "vTRec", 1, 15, 1, t.vTRec, "Valor a Receber");
    if (Versao(TVersaoCTe::ve400) && Modelo(TModeloCTe::moCTeSimp))
        AddNode(g, tcDe2, "#250", "vTotDFe", 1, 15, 0, m_cte.imp.vTotDFe, "Valor total do documento fiscal");
}

void TCTeXmlWriter::GerarAutXML(xml::TXmlNode infCte)
{
    const TautXMLCollection& lista = m_cte.autXML;
    for (const TautXMLCollectionItem& a : lista) {
        xml::TXmlNode g = Grupo(infCte, "autXML");
        AddNodeCNPJCPF(g, "F02", "F03", a.CNPJCPF, true, true);
    }
    AlertaLimiteOcorrencias(lista.Count(), 10, "F01", "autXML", "");
}

// --- infRespTec ----------------------------------------------------------------------------------------------

void TCTeXmlWriter::GerarInfRespTec(xml::TXmlNode infCte)
{
    const TinfRespTec& r = m_cte.infRespTec;
    if (r.CNPJ.empty()) return;
    xml::TXmlNode g = Grupo(infCte, "infRespTec");
    AddNodeCNPJ(g, "#82", r.CNPJ, 1058, true);
    AddNode(g, tcStr, "#083", "xContato", 2, 60, 1, r.xContato, "Nome da pessoa a ser contatada");
    AddNode(g, tcStr, "#084", "email", 6, 60, 1, r.email, "Endereço de E-mail");
    AddNode(g, tcStr, "#085", "fone", 7, 12, 1, r.fone, "Telefone");
    // The security code itself never reaches AddNode: an alert would quote it. Only its hash is
    // written, and the idCSRT and hashCSRT the model may hold are not used.
    if (IdCSRT == 0 || CSRT.empty()) return;
    AddNode(g, tcInt, "#086", "idCSRT", 3, 3, 1, IdCSRT, "Identificador do código de segurança do responsável técnico");
    AddNode(g, tcStr, "#087", "hashCSRT", 28, 28, 1, CalcularHashCSRT(CSRT, m_chave),
            "Hash do token do código de segurança do responsável técnico");
}

}  // namespace cte
