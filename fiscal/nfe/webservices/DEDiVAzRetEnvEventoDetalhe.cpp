// The detEvento of a saved event document read back into the event model: the fields every type
// may carry, the recipient of an EPEC, the items of an extension request, the payments of a
// financial reconciliation, the interested party, and the item lists of the tax-reform events.
#include "fiscal/nfe/webservices/DEDiVAzRetEnvEvento.h"

#include "fiscal/nfe/webservices/DEDiVAzWebServicesInternal.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/conversions/dfeConversaoNFe.h"

#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlDocument.h"

namespace {

using nfe_webservices::InteiroTag;
using nfe_webservices::TextoTag;
using enum TREVuTipoCampo;

TDateTime DataHora(const xml::TXmlNode& no, std::string_view nome)
{
    return ObterDataHoraTag(no.FindChild(nome)).DataHora;
}

Currency Valor(const xml::TXmlNode& no, std::string_view nome)
{
    return ObterConteudoTag(no.FindChild(nome), tcDe4).AsCurrency();
}

double Numero(const xml::TXmlNode& no, std::string_view nome)
{
    return ObterConteudoTag(no.FindChild(nome), tcDe10).AsFloat();
}

// Reads child `nome` through conversion `para` when it is present and known; otherwise `atual`.
template <class T, class Conversao>
T Codigo(const xml::TXmlNode& no, std::string_view nome, T atual, Conversao para)
{
    const xml::TXmlNode filho = no.FindChild(nome);
    if (!filho) return atual;
    bool ok = false;
    const T v = para(ok, Trim(filho.Text()));
    return ok ? v : atual;
}

TIndAceitacao Aceitacao(const xml::TXmlNode& det, TIndAceitacao atual)
{
    const std::string s = TextoTag(det, "indAceitacao");
    if (s == "1") return TIndAceitacao::iaAceite;
    if (s == "0") return TIndAceitacao::iaNaoAceite;
    return atual;
}

// The item number of entry `posicao` (from 1) of a repeated group: its own attribute `atributo`
// when that holds a number, else its position. Keeping the written number matters for lists that
// do not start at the document's first item.
int NumeroItem(const xml::TXmlNode& g, std::string_view atributo, int posicao)
{
    const std::string s = Trim(g.Attribute(atributo));
    if (!s.empty() && s.find_first_not_of("0123456789") == std::string::npos && s.size() <= 9) return std::stoi(s);
    return posicao;
}

// One new entry of `lista` per child `tag` of `det`, with its item number, filled by `preencher`.
template <class Lista, class Preencher>
void LerItens(const xml::TXmlNode& det, std::string_view tag, Lista& lista, Preencher preencher)
{
    int posicao = 0;
    for (const xml::TXmlNode& g : det.Children(tag)) {
        auto& item = lista.New();
        item.nItem = NumeroItem(g, "nItem", ++posicao);
        preencher(g, item);
    }
}

// The lists whose entries hold vIBS, vCBS and a stock group of one quantity and one unit.
template <class Lista, class Estoque>
void LerItensComEstoque(const xml::TXmlNode& det, std::string_view tag, Lista& lista, double Estoque::*quantidade,
                        std::string_view tagQuantidade, std::string Estoque::*unidade, std::string_view tagUnidade)
{
    LerItens(det, tag, lista, [&](const xml::TXmlNode& g, auto& i) {
        i.vIBS = Numero(g, "vIBS");
        i.vCBS = Numero(g, "vCBS");
        const xml::TXmlNode e = g.FindChild("gControleEstoque");
        i.gControleEstoque.*quantidade = Numero(e, tagQuantidade);
        i.gControleEstoque.*unidade = TextoTag(e, tagUnidade);
    });
}

void LerCredPres(const xml::TXmlNode& grupo, TgIBSgCBS& c)
{
    if (!grupo) return;
    const std::string codigo = TextoTag(grupo, "cCredPres");
    for (int v = static_cast<int>(TcCredPres::cp01); v <= static_cast<int>(TcCredPres::cp13); ++v)
        if (TcCredPresToStr(static_cast<TcCredPres>(v)) == codigo) c.cCredPres = static_cast<TcCredPres>(v);
    c.pCredPres = Numero(grupo, "pCredPres");
    c.vCredPres = Numero(grupo, "vCredPres");
}

void LerDest(const xml::TXmlNode& det, TDetEvento& d)
{
    const xml::TXmlNode dest = det.FindChild("dest");
    if (dest) {
        d.dest.UF = TextoTag(dest, "UF");
        d.dest.CNPJCPF = ObterCNPJCPFTag(dest);
        d.dest.idEstrangeiro = TextoTag(dest, "idEstrangeiro");
        d.dest.IE = TextoTag(dest, "IE");
    }
    // The NF-e's EPEC holds the values inside dest, the NFC-e's directly in detEvento.
    const xml::TXmlNode valores = dest && dest.FindChild("vNF") ? dest : det;
    d.vNF = Valor(valores, "vNF");
    d.vICMS = Valor(valores, "vICMS");
    d.vST = Valor(valores, "vST");
}

void LerDetPag(const xml::TXmlNode& det, TDetEvento& d)
{
    for (const xml::TXmlNode& g : det.Children("detPag")) {
        TdetPagCollectionItem& p = d.detPag.New();
        p.indPag = Codigo(g, "indPag", p.indPag, StrToIndPag);
        p.tPag = Codigo(g, "tPag", p.tPag, StrToFormaPagamento);
        p.xPag = TextoTag(g, "xPag");
        p.vPag = Valor(g, "vPag");
        p.dPag = ObterConteudoTag(g.FindChild("dPag"), tcDat).AsDateTime();
        p.CNPJPag = TextoTag(g, "CNPJPag");
        p.UFPag = TextoTag(g, "UFPag");
        p.CNPJIF = TextoTag(g, "CNPJIF");
        p.tBand = Codigo(g, "tBand", p.tBand, StrToBandeiraCartao);
        p.cAut = TextoTag(g, "cAut");
        p.CNPJReceb = TextoTag(g, "CNPJReceb");
        p.UFReceb = TextoTag(g, "UFReceb");
    }
}

void LerDetReforma(const xml::TXmlNode& det, TREVuTipoEvento tipo, TDetEvento& d)
{
    using enum TREVuTipoEvento;
    switch (tipo) {
    case teCancGenerico:
        d.tpEventoAut = TextoTag(det, "tpEventoAut");
        break;
    case teImporALCZFM:
        LerItensComEstoque(det, "gConsumo", d.gConsumoZFM, &TgControleEstoqueZFM::qtde, "qtde",
                           &TgControleEstoqueZFM::unidade, "unidade");
        break;
    case tePerecPerdaRouboFurtoTranspContratFornec:
        LerItens(det, "gPerecimento", d.gPerecimentoForn, [](const xml::TXmlNode& g, TgPerecimentoFornCollectionItem& i) {
            i.vIBS = Numero(g, "vIBS");
            i.vCBS = Numero(g, "vCBS");
            const xml::TXmlNode e = g.FindChild("gControleEstoque");
            i.gControleEstoque.qPerecimento = Numero(e, "qPerecimento");
            i.gControleEstoque.uPerecimento = TextoTag(e, "uPerecimento");
            i.gControleEstoque.vIBS = Numero(e, "vIBS");
            i.gControleEstoque.vCBS = Numero(e, "vCBS");
        });
        break;
    case teFornecNaoRealizPagAntec:
        LerItensComEstoque(det, "gItemNaoFornecido", d.gItemNaoFornecido,
                           &TgControleEstoqueItemNaoFornecido::qNaoFornecida, "qNaoFornecida",
                           &TgControleEstoqueItemNaoFornecido::uNaoFornecida, "uNaoFornecida");
        break;
    case teSolicApropCredPres:
        LerItens(det, "gCredPres", d.gCredPres, [](const xml::TXmlNode& g, TgCredPresCollectionItem& i) {
            i.vBC = Numero(g, "vBC");
            LerCredPres(g.FindChild("gIBS"), i.gIBS);
            LerCredPres(g.FindChild("gCBS"), i.gCBS);
        });
        break;
    case teDestItemConsPessoal:
        LerItens(det, "gConsumo", d.gConsumo, [](const xml::TXmlNode& g, TgConsumoCollectionItem& i) {
            i.vIBS = Numero(g, "vIBS");
            i.vCBS = Numero(g, "vCBS");
            const xml::TXmlNode e = g.FindChild("gControleEstoque");
            i.gControleEstoque.qConsumo = Numero(e, "qConsumo");
            i.gControleEstoque.uConsumo = TextoTag(e, "uConsumo");
            const xml::TXmlNode ref = g.FindChild("DFeReferenciado");
            i.DFeReferenciado.nItem = InteiroTag(ref, "nItem");
            i.DFeReferenciado.chaveAcesso = TextoTag(ref, "chaveAcesso");
        });
        break;
    case tePerecPerdaRouboFurtoTranspContratAqu:
        LerItensComEstoque(det, "gPerecimento", d.gPerecimento, &TgControleEstoquePerecimento::qPerecimento,
                           "qPerecimento", &TgControleEstoquePerecimento::uPerecimento, "uPerecimento");
        break;
    case teAceiteDebitoApuracaoNotaCredito:
    case teManifPedTransfCredIBSSucessao:
    case teManifPedTransfCredCBSSucessao:
        d.indAceitacao = Aceitacao(det, d.indAceitacao);
        break;
    case teImobilizacaoItem:
        LerItensComEstoque(det, "gImobilizacao", d.gImobilizacao, &TgControleEstoqueImobilizacao::qImobilizado,
                           "qImobilizado", &TgControleEstoqueImobilizacao::uImobilizado, "uImobilizado");
        break;
    case teSolicApropCredCombustivel:
        LerItensComEstoque(det, "gConsumoComb", d.gConsumoComb, &TgControleEstoqueComb::qComb, "qComb",
                           &TgControleEstoqueComb::uComb, "uComb");
        break;
    case teSolicApropCredBensServicos:
        LerItens(det, "gCredito", d.gCredito, [](const xml::TXmlNode& g, TgCreditoCollectionItem& i) {
            i.vCredIBS = Numero(g, "vCredIBS");
            i.vCredCBS = Numero(g, "vCredCBS");
        });
        break;
    case teAtualizacaoDataPrevisaoEntrega:
        d.dPrevEntrega = ObterConteudoTag(det.FindChild("dPrevEntrega"), tcDat).AsDateTime();
        break;
    default:
        break;
    }
}

} // namespace

void TRetEventoNFe::LerDetEvento(const xml::TXmlNode& det, TREVuTipoEvento tipo, TDetEvento& d)
{
    d.versao = det.Attribute("versao");
    d.descEvento = TextoTag(det, "descEvento");
    d.xCorrecao = TextoTag(det, "xCorrecao");
    d.SetxCondUso(TextoTag(det, "xCondUso"));
    d.nProt = TextoTag(det, "nProt");
    d.xJust = TextoTag(det, "xJust");
    d.cOrgaoAutor = InteiroTag(det, "cOrgaoAutor");
    d.tpAutor = Codigo(det, "tpAutor", d.tpAutor, StrToTipoAutor);
    d.verAplic = TextoTag(det, "verAplic");
    d.dhEmi = DataHora(det, "dhEmi");
    d.tpNF = Codigo(det, "tpNF", d.tpNF, StrToTpNF);
    d.IE = TextoTag(det, "IE");
    d.dhEntrega = DataHora(det, "dhEntrega");
    d.nDoc = TextoTag(det, "nDoc");
    d.xNome = TextoTag(det, "xNome");
    d.latGPS = Numero(det, "latGPS");
    d.longGPS = Numero(det, "longGPS");
    d.hashComprovante = TextoTag(det, "hashComprovante");
    d.dhHashComprovante = DataHora(det, "dhHashComprovante");
    d.nProtEvento = TextoTag(det, "nProtEvento");
    d.idPedidoCancelado = TextoTag(det, "idPedidoCancelado");
    d.tpAutorizacao = Codigo(det, "tpAutorizacao", d.tpAutorizacao, StrToAutorizacao);
    d.dhTentativaEntrega = DataHora(det, "dhTentativaEntrega");
    d.nTentativa = InteiroTag(det, "nTentativa");
    d.tpMotivo = Codigo(det, "tpMotivo", d.tpMotivo, StrToTpMotivo);
    d.xJustMotivo = TextoTag(det, "xJustMotivo");
    d.hashTentativaEntrega = TextoTag(det, "hashTentativaEntrega");
    d.dhHashTentativaEntrega = DataHora(det, "dhHashTentativaEntrega");
    LerDest(det, d);
    if (const xml::TXmlNode aut = det.FindChild("autXML")) d.autXML.New().CNPJCPF = ObterCNPJCPFTag(aut);
    int posicao = 0;
    for (const xml::TXmlNode& g : det.Children("itemPedido")) {
        TitemPedidoCollectionItem& item = d.itemPedido.New();
        item.numItem = NumeroItem(g, "numItem", ++posicao);
        item.qtdeItem = Valor(g, "qtdeItem");
    }
    LerDetPag(det, d);
    if (tipo == TREVuTipoEvento::teCancSubst) d.chNFeRef = TextoTag(det, "chNFeRef");
    LerDetReforma(det, tipo, d);
}
