#pragma once
// The NF-e events in memory: the events of one batch (TInfEventoCollection), the infEvento of each
// event (TInfEvento) with its type-specific detail (TDetEvento, its groups and item lists), the
// authority's result of each event (TRetInfEvento), and the event-type table that gives the
// descEvento text and the printed description of every type. The model holds data only: the
// batch writer (TEventoNFe) turns it into the envEvento message, the event service copies and
// sends it, the readers fill it back from files. Every class owns what it holds by value or in an
// owning list; Assign and copying are deep.

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/REVuDFeTabelas.h"
#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/nfe/conversions/dfeConversaoNFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/common/dfe/NFeLista.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

// The failure of the event units (an event type the batch file names do not cover).
class EventoException : public EREVuException {
public:
    using EREVuException::EREVuException;
};

// The conditions of use of the correction letter that a detail holds when it is given none.
inline constexpr std::string_view kCondicoesUsoCCe =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de "
    "1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o "
    "erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de "
    "calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de "
    "dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

// --- Groups of the document events ------------------------------------------------------------------

// EPEC: the recipient of the NF-e.
class TDestinatario : public TNFeObjeto<TDestinatario> {
public:
    std::string UF, CNPJCPF, idEstrangeiro, IE;
};

// Extension request: one item and the quantity whose suspension is extended.
class TitemPedidoCollectionItem : public TNFeObjeto<TitemPedidoCollectionItem> {
public:
    int numItem = 0;
    Currency qtdeItem;
};
using TitemPedidoCollection = TNFeLista<TitemPedidoCollectionItem>;

// Financial reconciliation: one payment. Indicator and card brand start as "not informed" (ipNenhum,
// kDfeNaoInformado), which leaves their elements out.
class TdetPagCollectionItem : public TNFeObjeto<TdetPagCollectionItem> {
public:
    TdfeIndicadorPagamento indPag = TdfeIndicadorPagamento::ipNenhum;
    TdfeFormaPagamento tPag = TdfeFormaPagamento::fpDinheiro;
    std::string xPag;
    Currency vPag;
    TDateTime dPag;
    std::string CNPJPag, UFPag, CNPJIF;
    TdfeBandeiraCartao tBand = static_cast<TdfeBandeiraCartao>(kDfeNaoInformado);
    std::string cAut, CNPJReceb, UFReceb;
};
using TdetPagCollection = TNFeLista<TdetPagCollectionItem>;

// --- Item lists of the tax-reform events --------------------------------------------------------------

// The IBS or the CBS share of a presumed credit; cpNenhum leaves the group out.
class TgIBSgCBS : public TNFeObjeto<TgIBSgCBS> {
public:
    TcCredPres cCredPres = TcCredPres::cpNenhum;
    double pCredPres = 0, vCredPres = 0;
};

// The stock groups (gControleEstoque) of the item lists, one class per list.
class TgControleEstoque : public TNFeObjeto<TgControleEstoque> {
public:
    double qConsumo = 0;
    std::string uConsumo;
};
class TgControleEstoqueZFM : public TNFeObjeto<TgControleEstoqueZFM> {
public:
    double qtde = 0;
    std::string unidade;
};
class TgControleEstoquePerecimento : public TNFeObjeto<TgControleEstoquePerecimento> {
public:
    double qPerecimento = 0;
    std::string uPerecimento;
};
// The supplier's loss carries the taxes of the lost quantity besides those of the item.
class TgControleEstoquePerecimentoForn : public TNFeObjeto<TgControleEstoquePerecimentoForn> {
public:
    double qPerecimento = 0;
    std::string uPerecimento;
    double vIBS = 0, vCBS = 0;
};
class TgControleEstoqueItemNaoFornecido : public TNFeObjeto<TgControleEstoqueItemNaoFornecido> {
public:
    double qNaoFornecida = 0;
    std::string uNaoFornecida;
};
class TgControleEstoqueImobilizacao : public TNFeObjeto<TgControleEstoqueImobilizacao> {
public:
    double qImobilizado = 0;
    std::string uImobilizado;
};
class TgControleEstoqueComb : public TNFeObjeto<TgControleEstoqueComb> {
public:
    double qComb = 0;
    std::string uComb;
};

// Each item names the NF-e item it refers to (nItem).
class TgCredPresCollectionItem : public TNFeObjeto<TgCredPresCollectionItem> {
public:
    int nItem = 0;
    double vBC = 0;
    TgIBSgCBS gIBS, gCBS;
};
class TgConsumoCollectionItem : public TNFeObjeto<TgConsumoCollectionItem> {
public:
    int nItem = 0;
    double vIBS = 0, vCBS = 0;
    TgControleEstoque gControleEstoque;
    TDFeReferenciado DFeReferenciado;
};
class TgConsumoZFMCollectionItem : public TNFeObjeto<TgConsumoZFMCollectionItem> {
public:
    int nItem = 0;
    double vIBS = 0, vCBS = 0;
    TgControleEstoqueZFM gControleEstoque;
};
class TgPerecimentoCollectionItem : public TNFeObjeto<TgPerecimentoCollectionItem> {
public:
    int nItem = 0;
    double vIBS = 0, vCBS = 0;
    TgControleEstoquePerecimento gControleEstoque;
};
class TgPerecimentoFornCollectionItem : public TNFeObjeto<TgPerecimentoFornCollectionItem> {
public:
    int nItem = 0;
    double vIBS = 0, vCBS = 0;
    TgControleEstoquePerecimentoForn gControleEstoque;
};
class TgItemNaoFornecidoCollectionItem : public TNFeObjeto<TgItemNaoFornecidoCollectionItem> {
public:
    int nItem = 0;
    double vIBS = 0, vCBS = 0;
    TgControleEstoqueItemNaoFornecido gControleEstoque;
};
class TgImobilizacaoCollectionItem : public TNFeObjeto<TgImobilizacaoCollectionItem> {
public:
    int nItem = 0;
    double vIBS = 0, vCBS = 0;
    TgControleEstoqueImobilizacao gControleEstoque;
};
class TgConsumoCombCollectionItem : public TNFeObjeto<TgConsumoCombCollectionItem> {
public:
    int nItem = 0;
    double vIBS = 0, vCBS = 0;
    TgControleEstoqueComb gControleEstoque;
};
class TgCreditoCollectionItem : public TNFeObjeto<TgCreditoCollectionItem> {
public:
    int nItem = 0;
    double vCredIBS = 0, vCredCBS = 0;
};
using TgCredPresCollection = TNFeLista<TgCredPresCollectionItem>;
using TgConsumoCollection = TNFeLista<TgConsumoCollectionItem>;
using TgConsumoZFMCollection = TNFeLista<TgConsumoZFMCollectionItem>;
using TgPerecimentoCollection = TNFeLista<TgPerecimentoCollectionItem>;
using TgPerecimentoFornCollection = TNFeLista<TgPerecimentoFornCollectionItem>;
using TgItemNaoFornecidoCollection = TNFeLista<TgItemNaoFornecidoCollectionItem>;
using TgImobilizacaoCollection = TNFeLista<TgImobilizacaoCollectionItem>;
using TgConsumoCombCollection = TNFeLista<TgConsumoCombCollectionItem>;
using TgCreditoCollection = TNFeLista<TgCreditoCollectionItem>;

// --- The event ----------------------------------------------------------------------------------------

// The detail of one event. Which fields a type writes is the batch writer's business; a new detail
// has every field zero or empty and every enumeration at its first value.
class TDetEvento : public TNFeObjeto<TDetEvento> {
public:
    std::string versao;      // as read from a file; the writer writes the batch version
    std::string descEvento;  // as read from a file; the writer writes the type's own text
    std::string xCorrecao;   // correction letter

    // Correction letter: the conditions of use ("" until the first assignment).
    const std::string& xCondUso() const noexcept { return m_xCondUso; }
    // Stores `texto`, or kCondicoesUsoCCe when it is empty. Readers and copies assign through here.
    void SetxCondUso(std::string_view texto);

    std::string nProt;       // protocol of the NF-e (cancellations, extension requests)
    std::string xJust;       // justification
    int cOrgaoAutor = 0;     // the author's authority (IBGE state code, 91 national)
    TdfeTipoAutor tpAutor = TdfeTipoAutor::taEmpresaEmitente;
    std::string verAplic;    // version of the authoring application
    std::string chNFeRef;    // cancellation by substitution: the substituting NF-e

    // EPEC.
    TDateTime dhEmi;
    TTipoNFe tpNF = TTipoNFe::tnEntrada;
    std::string IE;
    TDestinatario dest;
    Currency vNF, vICMS, vST;

    TitemPedidoCollection itemPedido;  // extension requests
    std::string idPedidoCancelado;     // cancellation of an extension request

    // Delivery proof.
    TDateTime dhEntrega;
    std::string nDoc, xNome;
    double latGPS = 0, longGPS = 0;  // also of a failed delivery
    std::string hashComprovante;
    TDateTime dhHashComprovante;
    std::string nProtEvento;  // protocol of the event a cancellation cancels

    // Interested party.
    TautXMLCollection autXML;
    TAutorizacao tpAutorizacao = TAutorizacao::taNaoPermite;

    // Failed delivery. UF is the state whose zone the attempt's date-times are written in.
    TDateTime dhTentativaEntrega;
    int nTentativa = 0;
    TtpMotivo tpMotivo = TtpMotivo::tmNaoEncontrado;
    std::string xJustMotivo;  // written only for tmOutro
    std::string hashTentativaEntrega;
    TDateTime dhHashTentativaEntrega;
    std::string UF;

    TdetPagCollection detPag;  // financial reconciliation
    std::string tpEventoAut;   // generic cancellation: six-digit code of the cancelled event

    // Tax-reform events.
    TgCredPresCollection gCredPres;
    TgConsumoCollection gConsumo;
    TgConsumoZFMCollection gConsumoZFM;
    TgPerecimentoCollection gPerecimento;
    TgPerecimentoFornCollection gPerecimentoForn;
    TgItemNaoFornecidoCollection gItemNaoFornecido;
    TgImobilizacaoCollection gImobilizacao;
    TgConsumoCombCollection gConsumoComb;
    TgCreditoCollection gCredito;
    TIndAceitacao indAceitacao = TIndAceitacao::iaNaoAceite;
    TDateTime dPrevEntrega;

private:
    std::string m_xCondUso;
};

// The infEvento of one event.
class TInfEvento : public TNFeObjeto<TInfEvento> {
public:
    std::string id;  // the Id attribute; the writer recomputes it for every event it writes
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string CNPJ;  // the author's document; empty: the writer takes the key's emitter

    // The receiving authority: the stored code, or when that is 0 the state digits of the key (0 when
    // they are not digits).
    int cOrgao() const;
    void SetcOrgao(int codigo) noexcept { m_cOrgao = codigo; }

    std::string chNFe;  // the access key as stored (a "NFe" prefix is kept)
    TDateTime dhEvento;
    TREVuTipoEvento tpEvento = TREVuTipoEvento::teNaoMapeado;
    int nSeqEvento = 0;
    std::string versaoEvento;  // as read from a file; the writer writes the batch version
    TDetEvento detEvento;

    // The descEvento text of tpEvento (DescEventoNFe).
    std::string DescEvento() const;
    // The six-digit code of tpEvento ("110111"; "-99999" for teNaoMapeado).
    std::string TipoEvento() const;
    // The printed description of `tipo` (DescricaoTipoEventoNFe), whatever the object's own type.
    static std::string DescricaoTipoEvento(TREVuTipoEvento tipo);

private:
    int m_cOrgao = 0;
};

// A pending key of a result.
class TRetchNFePendCollectionItem : public TNFeObjeto<TRetchNFePendCollectionItem> {
public:
    std::string ChavePend;
};
using TRetchNFePendCollection = TNFeLista<TRetchNFePendCollectionItem>;

// The authority's result for one event, filled by the reply and file readers.
class TRetInfEvento : public TNFeObjeto<TRetInfEvento> {
public:
    std::string Id;
    std::string NomeArquivo;  // the file the result was saved to
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    int cOrgao = 0;
    int cStat = 0;
    std::string xMotivo;
    std::string chNFe;
    TREVuTipoEvento tpEvento = TREVuTipoEvento::teNaoMapeado;
    std::string xEvento;
    int nSeqEvento = 0;
    std::string CNPJDest, emailDest;
    int cOrgaoAutor = 0;
    TDateTime dhRegEvento;
    std::string nProt;
    TRetchNFePendCollection chNFePend;
    std::string XML;  // the processed event document
};

// One event of a batch with its signature and result.
class TInfEventoCollectionItem : public TNFeObjeto<TInfEventoCollectionItem> {
public:
    TInfEvento InfEvento;
    TSignature signature;  // written into the batch only when its URI is set
    TRetInfEvento RetInfEvento;
    std::string XML;  // the event's text when it was read from XML
};
using TInfEventoCollection = TNFeLista<TInfEventoCollectionItem>;

// --- Event-type table -------------------------------------------------------------------------------

// The descEvento text of an event type ("Cancelamento", "Carta de Correcao"); "" for the types that
// have none.
std::string DescEventoNFe(TREVuTipoEvento tipo);
// True for the tax-reform events: from the generic cancellation (teCancGenerico) to the
// delivery-forecast update (teAtualizacaoDataPrevisaoEntrega) in the order of the enumeration.
bool EventoNFeReforma(TREVuTipoEvento tipo);
// The printed description of an event type ("CANCELAMENTO DE NF-e"): the descEvento text unless the
// type has a printed text of its own, "Não Definido" when it has neither.
std::string DescricaoTipoEventoNFe(TREVuTipoEvento tipo);
