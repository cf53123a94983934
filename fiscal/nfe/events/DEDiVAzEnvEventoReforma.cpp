// The detEvento of the IBS/CBS tax-reform events: the generic cancellation, the author group the
// others share, and their item lists, one element per item with its nItem and, where the list has
// one, its stock group.
#include "fiscal/nfe/events/DEDiVAzEnvEvento.h"

#include "fiscal/nfe/events/DEDiVAzEnvEventoInternal.h"

#include "fiscal/nfe/conversions/dfeConversaoNFe.h"

namespace {

constexpr int kMaximoItens = 990;

// One element `tag` per item of `lista`, with its nItem, filled by `preencher`.
template <class Lista, class Preencher>
void GerarItens(TREVuXmlWriter& w, xml::TXmlNode det, std::string_view tag, const Lista& lista, Preencher preencher)
{
    for (int i = 0; i < lista.Count(); ++i) {
        xml::TXmlNode g = w.CreateElement(det, tag);
        g.SetAttribute("nItem", std::to_string(lista[i].nItem));
        preencher(g, lista[i]);
    }
    if (lista.Count() > kMaximoItens) AlertaOcorrencias(w, "", tag, kMaximoItens);
}

void GerarValores(TREVuXmlWriter& w, xml::TXmlNode g, double vIBS, double vCBS)
{
    w.AddNode(g, tcDe2, "", "vIBS", 1, 15, 1, vIBS, "Valor do IBS");
    w.AddNode(g, tcDe2, "", "vCBS", 1, 15, 1, vCBS, "Valor da CBS");
}

// gControleEstoque with its quantity (dec4, up to `maxQuantidade` digits) and unit.
xml::TXmlNode GerarEstoque(TREVuXmlWriter& w, xml::TXmlNode g, std::string_view tagQuantidade, double quantidade,
                           std::string_view tagUnidade, const std::string& unidade, int maxQuantidade = 15)
{
    xml::TXmlNode e = w.CreateElement(g, "gControleEstoque");
    w.AddNode(e, tcDe4, "", tagQuantidade, 1, maxQuantidade, 1, quantidade, "Quantidade");
    w.AddNode(e, tcStr, "", tagUnidade, 1, 6, 1, unidade, "Unidade");
    return e;
}

// The items of a list whose elements hold vIBS, vCBS and a stock group of a quantity and a unit.
template <class Lista, class Estoque>
void GerarItensComEstoque(TREVuXmlWriter& w, xml::TXmlNode det, std::string_view tag, const Lista& lista,
                          double Estoque::*quantidade, std::string_view tagQuantidade, std::string Estoque::*unidade,
                          std::string_view tagUnidade, int maxQuantidade = 15)
{
    GerarItens(w, det, tag, lista, [&](xml::TXmlNode g, const auto& i) {
        GerarValores(w, g, i.vIBS, i.vCBS);
        GerarEstoque(w, g, tagQuantidade, i.gControleEstoque.*quantidade, tagUnidade, i.gControleEstoque.*unidade,
                     maxQuantidade);
    });
}

void GerarCredPresIBSCBS(TREVuXmlWriter& w, xml::TXmlNode g, std::string_view tag, const TgIBSgCBS& c)
{
    if (c.cCredPres == TcCredPres::cpNenhum) return;
    xml::TXmlNode grupo = w.CreateElement(g, tag);
    w.AddNode(grupo, tcStr, "", "cCredPres", 2, 2, 1, TcCredPresToStr(c.cCredPres), "Código do crédito presumido");
    w.AddNode(grupo, tcDe2, "", "pCredPres", 1, 7, 1, c.pCredPres, "Percentual do crédito presumido");
    w.AddNode(grupo, tcDe2, "", "vCredPres", 1, 15, 1, c.vCredPres, "Valor do crédito presumido");
}

} // namespace

void TEventoNFe::GerarDetEventoReforma(xml::TXmlNode det, const TDetEvento& d, TREVuTipoEvento tipo)
{
    using enum TREVuTipoEvento;
    if (tipo == teCancGenerico) {
        GerarOrgaoAutorVerAplic(det, d, "");
        AddNode(det, tcStr, "", "tpEventoAut", 6, 6, 1, d.tpEventoAut, "Tipo do evento cancelado");
        AddNode(det, tcStr, "", "nProtEvento", 15, 17, 1, d.nProtEvento, "Protocolo do evento cancelado");
        return;
    }
    GerarOrgaoAutorVerAplic(det, d, TipoAutorToStr(d.tpAutor));
    TREVuXmlWriter& w = *this;
    switch (tipo) {
    case tePagIntegLibCredPresAdq:
        AddNode(det, tcStr, "", "indQuitacao", 1, 1, 1, "1", "Indicador de quitação");
        break;
    case teImporALCZFM:
        // Written as gConsumo, the element name of the personal-consumption event.
        GerarItensComEstoque(w, det, "gConsumo", d.gConsumoZFM, &TgControleEstoqueZFM::qtde, "qtde",
                             &TgControleEstoqueZFM::unidade, "unidade");
        break;
    case tePerecPerdaRouboFurtoTranspContratFornec:
        GerarItens(w, det, "gPerecimento", d.gPerecimentoForn,
                   [&w](xml::TXmlNode g, const TgPerecimentoFornCollectionItem& i) {
                       GerarValores(w, g, i.vIBS, i.vCBS);
                       const auto& e = i.gControleEstoque;
                       // The stock group carries the taxes of the lost quantity, its own two values.
                       GerarValores(w, GerarEstoque(w, g, "qPerecimento", e.qPerecimento, "uPerecimento", e.uPerecimento),
                                    e.vIBS, e.vCBS);
                   });
        break;
    case teFornecNaoRealizPagAntec:
        GerarItensComEstoque(w, det, "gItemNaoFornecido", d.gItemNaoFornecido,
                             &TgControleEstoqueItemNaoFornecido::qNaoFornecida, "qNaoFornecida",
                             &TgControleEstoqueItemNaoFornecido::uNaoFornecida, "uNaoFornecida", 14);
        break;
    case teSolicApropCredPres:
        GerarItens(w, det, "gCredPres", d.gCredPres, [&w](xml::TXmlNode g, const TgCredPresCollectionItem& i) {
            w.AddNode(g, tcDe2, "", "vBC", 1, 15, 1, i.vBC, "Base de cálculo do crédito presumido");
            GerarCredPresIBSCBS(w, g, "gIBS", i.gIBS);
            GerarCredPresIBSCBS(w, g, "gCBS", i.gCBS);
        });
        break;
    case teDestItemConsPessoal:
        GerarItens(w, det, "gConsumo", d.gConsumo, [&w](xml::TXmlNode g, const TgConsumoCollectionItem& i) {
            GerarValores(w, g, i.vIBS, i.vCBS);
            GerarEstoque(w, g, "qConsumo", i.gControleEstoque.qConsumo, "uConsumo", i.gControleEstoque.uConsumo);
            xml::TXmlNode ref = w.CreateElement(g, "DFeReferenciado");
            w.AddNode(ref, tcStr, "", "chaveAcesso", 1, 44, 1, i.DFeReferenciado.chaveAcesso, "Chave de acesso");
            w.AddNode(ref, tcInt, "", "nItem", 1, 3, 1, i.DFeReferenciado.nItem, "Item do documento referenciado");
        });
        break;
    case tePerecPerdaRouboFurtoTranspContratAqu:
        GerarItensComEstoque(w, det, "gPerecimento", d.gPerecimento, &TgControleEstoquePerecimento::qPerecimento,
                             "qPerecimento", &TgControleEstoquePerecimento::uPerecimento, "uPerecimento");
        break;
    case teAceiteDebitoApuracaoNotaCredito:
        AddNode(det, tcInt, "", "indAceitacao", 1, 1, 1, d.indAceitacao == TIndAceitacao::iaAceite ? 1 : 0,
                "Indicador de aceitação");
        break;
    case teImobilizacaoItem:
        GerarItensComEstoque(w, det, "gImobilizacao", d.gImobilizacao, &TgControleEstoqueImobilizacao::qImobilizado,
                             "qImobilizado", &TgControleEstoqueImobilizacao::uImobilizado, "uImobilizado");
        break;
    case teSolicApropCredCombustivel:
        GerarItensComEstoque(w, det, "gConsumoComb", d.gConsumoComb, &TgControleEstoqueComb::qComb, "qComb",
                             &TgControleEstoqueComb::uComb, "uComb");
        break;
    case teSolicApropCredBensServicos:
        GerarItens(w, det, "gCredito", d.gCredito, [&w](xml::TXmlNode g, const TgCreditoCollectionItem& i) {
            w.AddNode(g, tcDe2, "", "vCredIBS", 1, 15, 1, i.vCredIBS, "Valor do crédito de IBS");
            w.AddNode(g, tcDe2, "", "vCredCBS", 1, 15, 1, i.vCredCBS, "Valor do crédito da CBS");
        });
        break;
    case teManifPedTransfCredIBSSucessao:
    case teManifPedTransfCredCBSSucessao:
        AddNode(det, tcStr, "", "indAceitacao", 1, 1, 1, TIndAceitacaoToStr(d.indAceitacao), "Indicador de aceitação");
        break;
    case teAtualizacaoDataPrevisaoEntrega:
        AddNode(det, tcDat, "", "dPrevEntrega", 10, 10, 1, d.dPrevEntrega, "Data prevista de entrega");
        break;
    default:
        break;
    }
}
