// The detEvento of the events about the document itself: correction letter, cancellations,
// recipient manifestations, EPEC, extension requests, delivery proofs, interested party and
// financial reconciliation.
#include "fiscal/nfe/events/DEDiVAzEnvEvento.h"

#include "fiscal/nfe/events/DEDiVAzEnvEventoInternal.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

namespace {

// The author type the EPEC, the substitution and the delivery proofs always write (the issuer).
constexpr std::string_view kAutorEmitente = "1";

constexpr int kMaximoItensPedido = 990;
constexpr int kMaximoAutXML = 1;
constexpr int kMaximoPagamentos = 100;

constexpr std::string_view kCondicoesUsoAtor =
    "O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo CNPJ/CPF deste "
    "evento a autorizar os transportadores subcontratados ou redespachados a terem acesso ao download da NF-e";

} // namespace

void TEventoNFe::GerarOrgaoAutorVerAplic(xml::TXmlNode det, const TDetEvento& d, std::string_view tpAutor)
{
    AddNode(det, tcInt, "", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor, "Código do órgão do autor");
    if (!tpAutor.empty()) AddNode(det, tcStr, "", "tpAutor", 1, 1, 1, tpAutor, "Tipo do autor");
    AddNode(det, tcStr, "", "verAplic", 1, 20, 1, d.verAplic, "Versão do aplicativo do autor");
}

void TEventoNFe::GerarCCe(xml::TXmlNode det, const TDetEvento& d)
{
    AddNode(det, tcStr, "HP20", "xCorrecao", 15, 1000, 1, d.xCorrecao, "Correção");
    AddNode(det, tcStr, "HP20a", "xCondUso", 1, 5000, 1, d.xCondUso(), "Condições de uso");
}

void TEventoNFe::GerarCancelamento(xml::TXmlNode det, const TDetEvento& d)
{
    AddNode(det, tcStr, "HP20", "nProt", 15, 17, 1, d.nProt, "Protocolo de autorização");
    AddNode(det, tcStr, "HP21", "xJust", 15, 255, 1, d.xJust, "Justificativa");
}

void TEventoNFe::GerarManifestacao(xml::TXmlNode det, const TDetEvento& d, TREVuTipoEvento tipo)
{
    // Confirmation and awareness carry nothing but their description.
    if (tipo == TREVuTipoEvento::teManifDestDesconhecimento)
        AddNode(det, tcStr, "HP21", "xJust", 15, 255, 0, d.xJust, "Justificativa");
    else if (tipo == TREVuTipoEvento::teManifDestOperNaoRealizada)
        AddNode(det, tcStr, "HP21", "xJust", 15, 255, 1, d.xJust, "Justificativa");
}

void TEventoNFe::GerarEPEC(xml::TXmlNode det, const TInfEvento& ev)
{
    const TDetEvento& d = ev.detEvento;
    GerarOrgaoAutorVerAplic(det, d, kAutorEmitente);
    AddNode(det, tcStr, "", "dhEmi", 1, 50, 1, DataHoraComFuso(d.dhEmi, UFDoOrgaoEvento(d.cOrgaoAutor), "dhEmi"),
            "Data e hora de emissão");
    AddNode(det, tcStr, "", "tpNF", 1, 1, 1, TpNFToStr(d.tpNF), "Tipo de operação");
    AddNode(det, tcStr, "", "IE", 2, 14, 1, d.IE, "Inscrição estadual do emitente");

    // The NF-e's EPEC always names the recipient and holds the values inside it; the NFC-e's names a
    // recipient only when there is one and holds the values directly in detEvento.
    if (ExtrairModeloChaveAcesso(ev.chNFe) == "55") {
        xml::TXmlNode dest = CreateElement(det, "dest");
        GerarDocumentoDest(dest, d.dest);
        AddNode(dest, tcStr, "", "IE", 2, 14, 0, d.dest.IE, "Inscrição estadual do destinatário");
        AddNode(dest, tcDe2, "", "vNF", 1, 15, 1, d.vNF, "Valor total da NF-e");
        AddNode(dest, tcDe2, "", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
        AddNode(dest, tcDe2, "", "vST", 1, 15, 1, d.vST, "Valor do ICMS ST");
        return;
    }
    if (!d.dest.UF.empty() && (!d.dest.CNPJCPF.empty() || !d.dest.idEstrangeiro.empty()))
        GerarDocumentoDest(CreateElement(det, "dest"), d.dest);
    AddNode(det, tcDe2, "", "vNF", 1, 15, 1, d.vNF, "Valor total da NF-e");
    AddNode(det, tcDe2, "", "vICMS", 1, 15, 1, d.vICMS, "Valor do ICMS");
}

void TEventoNFe::GerarDocumentoDest(xml::TXmlNode dest, const TDestinatario& d)
{
    AddNode(dest, tcStr, "", "UF", 2, 2, 1, d.UF, "Sigla da UF do destinatário");
    if (!d.idEstrangeiro.empty() || d.UF == "EX")
        AddNode(dest, tcStr, "", "idEstrangeiro", 5, 20, 1, d.idEstrangeiro, "Identificação do estrangeiro");
    else
        GerarCNPJouCPF(*this, dest, "", "", OnlyNumber(d.CNPJCPF));
}

void TEventoNFe::GerarPedProrrog(xml::TXmlNode det, const TDetEvento& d)
{
    AddNode(det, tcStr, "", "nProt", 15, 17, 1, d.nProt, "Protocolo de autorização");
    for (int i = 0; i < d.itemPedido.Count(); ++i) {
        const TitemPedidoCollectionItem& item = d.itemPedido[i];
        xml::TXmlNode g = CreateElement(det, "itemPedido");
        g.SetAttribute("numItem", std::to_string(item.numItem));
        AddNode(g, tcDe2, "", "qtdeItem", 1, 15, 1, item.qtdeItem, "Quantidade do item");
    }
    if (d.itemPedido.Count() > kMaximoItensPedido) AlertaOcorrencias(*this, "", "itemPedido", kMaximoItensPedido);
}

void TEventoNFe::GerarCanPedProrrog(xml::TXmlNode det, const TDetEvento& d)
{
    AddNode(det, tcStr, "", "idPedidoCancelado", 54, 54, 1, d.idPedidoCancelado, "Id do pedido cancelado");
    AddNode(det, tcStr, "", "nProt", 15, 17, 1, d.nProt, "Protocolo de autorização");
}

void TEventoNFe::GerarCancSubst(xml::TXmlNode det, const TDetEvento& d)
{
    GerarOrgaoAutorVerAplic(det, d, kAutorEmitente);
    AddNode(det, tcStr, "", "nProt", 15, 17, 1, d.nProt, "Protocolo de autorização");
    AddNode(det, tcStr, "", "xJust", 15, 255, 1, d.xJust, "Justificativa");
    AddNode(det, tcStr, "HP31", "chNFeRef", 44, 44, 1, d.chNFeRef, "Chave da NF-e substituta");
    if (!ValidarChave(d.chNFeRef))
        wAlerta("HP31", "chNFeRef", "Chave da NF-e substituta", "Chave de NF-e Referenciada inválida");
}

void TEventoNFe::GerarComprEntrega(xml::TXmlNode det, const TDetEvento& d)
{
    const std::string uf = UFDoOrgaoEvento(d.cOrgaoAutor);
    GerarOrgaoAutorVerAplic(det, d, kAutorEmitente);
    AddNode(det, tcStr, "", "dhEntrega", 25, 25, 1, DataHoraComFuso(d.dhEntrega, uf, "dhEntrega"),
            "Data e hora da entrega");
    AddNode(det, tcStr, "", "nDoc", 2, 20, 1, d.nDoc, "Documento de quem recebeu");
    AddNode(det, tcStr, "", "xNome", 2, 60, 1, d.xNome, "Nome de quem recebeu");
    AddNode(det, tcDe6, "", "latGPS", 1, 10, 0, d.latGPS, "Latitude");
    AddNode(det, tcDe6, "", "longGPS", 1, 11, 0, d.longGPS, "Longitude");
    AddNode(det, tcStr, "", "hashComprovante", 28, 28, 1, d.hashComprovante, "Hash do comprovante");
    AddNode(det, tcStr, "", "dhHashComprovante", 25, 25, 1,
            DataHoraComFuso(d.dhHashComprovante, uf, "dhHashComprovante"), "Data e hora do hash");
}

void TEventoNFe::GerarCancComprEntrega(xml::TXmlNode det, const TDetEvento& d)
{
    GerarOrgaoAutorVerAplic(det, d, kAutorEmitente);
    AddNode(det, tcStr, "", "nProtEvento", 15, 17, 1, d.nProtEvento, "Protocolo do evento cancelado");
}

void TEventoNFe::GerarAtorInteressado(xml::TXmlNode det, const TDetEvento& d)
{
    GerarOrgaoAutorVerAplic(det, d, TipoAutorToStr(d.tpAutor));
    for (int i = 0; i < d.autXML.Count(); ++i)
        AddNodeCNPJCPF(CreateElement(det, "autXML"), "", "", d.autXML[i].CNPJCPF, true, true);
    if (d.autXML.Count() > kMaximoAutXML) AlertaOcorrencias(*this, "", "autXML", kMaximoAutXML);
    AddNode(det, tcStr, "", "tpAutorizacao", 1, 1, 0, AutorizacaoToStr(d.tpAutorizacao), "Tipo de autorização");
    if (d.tpAutorizacao == TAutorizacao::taPermite)
        AddNode(det, tcStr, "", "xCondUso", 1, 255, 1, kCondicoesUsoAtor, "Condições de uso");
}

void TEventoNFe::GerarInsucessoEntrega(xml::TXmlNode det, const TDetEvento& d)
{
    GerarOrgaoAutorVerAplic(det, d, "");
    AddNode(det, tcStr, "", "dhTentativaEntrega", 1, 50, 1,
            DataHoraComFuso(d.dhTentativaEntrega, d.UF, "dhTentativaEntrega"), "Data e hora da tentativa");
    AddNode(det, tcInt, "", "nTentativa", 3, 3, 0, d.nTentativa, "Número da tentativa");
    AddNode(det, tcStr, "", "tpMotivo", 1, 1, 1, TpMotivoToStr(d.tpMotivo), "Motivo do insucesso");
    if (d.tpMotivo == TtpMotivo::tmOutro)
        AddNode(det, tcStr, "", "xJustMotivo", 25, 250, 0, d.xJustMotivo, "Justificativa do motivo");
    AddNode(det, tcDe6, "", "latGPS", 1, 10, 0, d.latGPS, "Latitude");
    AddNode(det, tcDe6, "", "longGPS", 1, 11, 0, d.longGPS, "Longitude");
    // A SHA-1 hash in Base64 has 28 characters (20 bytes).
    AddNode(det, tcStr, "", "hashTentativaEntrega", 28, 28, 1, d.hashTentativaEntrega, "Hash da tentativa");
    AddNode(det, tcStr, "", "dhHashTentativaEntrega", 25, 25, 1,
            DataHoraComFuso(d.dhHashTentativaEntrega, d.UF, "dhHashTentativaEntrega"), "Data e hora do hash");
}

void TEventoNFe::GerarCancInsucessoEntrega(xml::TXmlNode det, const TDetEvento& d)
{
    GerarOrgaoAutorVerAplic(det, d, "");
    AddNode(det, tcStr, "", "nProtEvento", 15, 17, 1, d.nProtEvento, "Protocolo do evento cancelado");
}

void TEventoNFe::GerarConcFinanceira(xml::TXmlNode det, const TDetEvento& d)
{
    AddNode(det, tcStr, "", "verAplic", 1, 20, 1, d.verAplic, "Versão do aplicativo do autor");
    for (int i = 0; i < d.detPag.Count(); ++i) {
        const TdetPagCollectionItem& p = d.detPag[i];
        xml::TXmlNode g = CreateElement(det, "detPag");
        AddNode(g, tcStr, "", "indPag", 1, 1, 0, IndPagToStr(p.indPag), "Indicador da forma de pagamento");
        AddNode(g, tcStr, "", "tPag", 2, 2, 1, FormaPagamentoToStr(p.tPag), "Meio de pagamento");
        AddNode(g, tcStr, "", "xPag", 2, 60, 0, p.xPag, "Descrição do meio de pagamento");
        AddNode(g, tcDe2, "", "vPag", 1, 15, 1, p.vPag, "Valor do pagamento");
        AddNode(g, tcDat, "", "dPag", 10, 10, 1, p.dPag, "Data do pagamento");
        if (!p.CNPJPag.empty() || !p.UFPag.empty()) {
            AddNode(g, tcStr, "", "CNPJPag", 14, 14, 1, p.CNPJPag, "CNPJ de quem pagou");
            AddNode(g, tcStr, "", "UFPag", 2, 2, 1, p.UFPag, "UF de quem pagou");
            AddNode(g, tcStr, "", "CNPJIF", 14, 14, 0, p.CNPJIF, "CNPJ da instituição financeira");
            AddNode(g, tcStr, "", "tBand", 2, 2, 0, BandeiraCartaoToStr(p.tBand), "Bandeira do cartão");
            AddNode(g, tcStr, "", "cAut", 1, 128, 0, p.cAut, "Código de autorização");
        }
        if (!p.CNPJReceb.empty() || !p.UFReceb.empty()) {
            AddNode(g, tcStr, "", "CNPJReceb", 14, 14, 1, p.CNPJReceb, "CNPJ de quem recebeu");
            AddNode(g, tcStr, "", "UFReceb", 2, 2, 1, p.UFReceb, "UF de quem recebeu");
        }
    }
    if (d.detPag.Count() > kMaximoPagamentos) AlertaOcorrencias(*this, "", "detPag", kMaximoPagamentos);
}

void TEventoNFe::GerarCancConcFinanceira(xml::TXmlNode det, const TDetEvento& d)
{
    AddNode(det, tcStr, "", "verAplic", 1, 20, 1, d.verAplic, "Versão do aplicativo do autor");
    AddNode(det, tcStr, "", "nProtEvento", 15, 17, 1, d.nProtEvento, "Protocolo do evento cancelado");
}
