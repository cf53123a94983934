#pragma once
// The CT-e event in memory: its identification (TInfEvento), the details of its type (TDetEvento with
// the correction, GTV and delivered-key lists) and the authority's registration of it
// (TRetInfEvento). The event writer, the reply reader and the XML and INI loading fill and read these
// objects; the CT-e web services and the program's CT-e routines create them for a correction letter,
// a cancellation, an EPEC, a delivery proof or another event.
//
// Every object holds its groups and lists by value, so destroying an event frees everything it holds
// once. The event types, their six-digit codes and their descriptions are in one table
// (DescEventoCTe, DescricaoTipoEventoCTe); the codes are those of the shared event table.

#include "fiscal/cte/conversions/dcteConversaoCTe.h"

#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

namespace cte {

// The failure of the event unit: an event type whose file name the writer does not know.
class EventoException : public EREVuException {
public:
    using EREVuException::EREVuException;
};

// The condition of use every correction letter carries (xCondUso), as the authority's schema fixes it.
inline constexpr std::string_view kCondicaoUsoCCeCTe =
    "A Carta de Correcao e disciplinada pelo Art. 58-B do CONVENIO/SINIEF 06/89: Fica permitida a utilizacao de "
    "carta de correcao, para regularizacao de erro ocorrido na emissao de documentos fiscais relativos a "
    "prestacao de servico de transporte, desde que o erro nao esteja relacionado com: I - as variaveis que "
    "determinam o valor do imposto tais como: base de calculo, aliquota, diferenca de preco, quantidade, valor "
    "da prestacao;II - a correcao de dados cadastrais que implique mudanca do emitente, tomador, remetente ou do "
    "destinatario;III - a data de emissao ou de saida.";

// The short description of an event type as the event's descEvento carries it ("Carta de Correcao");
// "" for a type the CT-e gives none.
std::string DescEventoCTe(TREVuTipoEvento tipo);
// The long description of an event type ("CARTA DE CORREÇÃO ELETRÔNICA"); "Não Definido" for a type
// the CT-e gives none.
std::string DescricaoTipoEventoCTe(TREVuTipoEvento tipo);
// The six-digit code of an event type, "" for a value outside the shared table.
std::string TipoEventoCTeCodigo(TREVuTipoEvento tipo);
// The event type of a code as the event readers take it: the CT-e codes (StrToTpEventoCTe) and the
// payment link's "110300" and "110301"; teNaoMapeado for any other text.
TREVuTipoEvento LerTipoEventoCTe(std::string_view codigo);

// One corrected field of a correction letter.
class TInfCorrecaoCollectionItem {
public:
    std::string grupoAlterado;
    std::string campoAlterado;
    std::string valorAlterado;
    int nroItemAlterado = 0;  // 0: not written
};
using TInfCorrecaoCollection = TNFeLista<TInfCorrecaoCollectionItem>;

// The values carried of one species in a GTV.
class TInfEspecieCollectionItem {
public:
    TEspecie tpEspecie = TEspecie::teNumerario;
    Currency vEspecie;
};
using TInfEspecieCollection = TNFeLista<TInfEspecieCollectionItem>;

// A party of a GTV (sender, recipient) or the issuer an authority's event names.
class TInfRemDest {
public:
    std::string CNPJCPF;
    std::string IE;
    std::string UF;
    std::string xNome;
};

// One GTV of the GTV information event.
class TInfGTVCollectionItem {
public:
    std::string nDoc;
    std::string id;
    std::string serie;
    std::string subserie;
    TDateTime dEmi;
    int nDV = 0;
    Currency qCarga;
    TInfEspecieCollection infEspecie;
    TInfRemDest rem;
    TInfRemDest dest;
    std::string placa;
    std::string UF;
    std::string RNTRC;
};
using TInfGTVCollection = TNFeLista<TInfGTVCollectionItem>;

// One NF-e delivered (delivery proof) or not delivered (delivery failure).
class TInfEntregaCollectionItem {
public:
    std::string chNFe;
};
using TInfEntregaCollection = TNFeLista<TInfEntregaCollectionItem>;

// The manifest an authority's event about an MDF-e names (read back only).
class TMDFe {
public:
    std::string chMDFe;
    TModal modal = TModal::mdRodoviario;
    TDateTime dhEmi;
    std::string nProt;
    TDateTime dhRecbto;
};

// The payment a payment-link event links to the CT-e.
class Tpgto {
public:
    std::string tpMeioPgto;
    std::string CNPJReceb;
    std::string CNPJBasePSP;
    int nPag = 0;
    std::string idTransacao;
};

// The details of an event; which fields count depends on the event type.
class TDetEvento {
public:
    std::string descEvento;  // read back only: the writer writes the type's description
    std::string nProt;       // cancellation, delivery proof and failure with their cancellations,
                             // disagreement cancellation, payment link
    std::string xJust;       // cancellation, EPEC
    std::string xOBS;        // service disagreement
    // EPEC
    Currency vICMS;
    Currency vICMSST;
    Currency vTPrest;
    Currency vCarga;
    TdcteTomador toma = TdcteTomador::tmRemetente;
    std::string UF;  // EPEC taker's state; also the state whose offset dates the delivery events
    std::string CNPJCPF;
    std::string IE;
    TModal modal = TModal::mdRodoviario;
    std::string UFIni;
    std::string UFFim;
    TdcteTipoCTe tpCTe = TdcteTipoCTe::tcNormal;  // kept; the writer always sends "0"
    TDateTime dhEmi;
    // Multimodal registration (nDoc also delivery proof)
    std::string xRegistro;
    std::string nDoc;
    // Correction letter
    TInfCorrecaoCollection infCorrecao;
    // GTV information
    TInfGTVCollection infGTV;
    // Delivery proof
    TDateTime dhEntrega;
    std::string xNome;
    double latitude = 0;
    double longitude = 0;
    std::string hashEntrega;
    TDateTime dhHashEntrega;
    TInfEntregaCollection infEntrega;  // delivery proof and failure
    std::string nProtCE;               // cancellation of a delivery proof
    // Delivery failure
    TDateTime dhTentativaEntrega;
    int nTentativa = 0;
    TtpMotivo tpMotivo = TtpMotivo::tmNaoEncontrado;
    std::string xJustMotivo;
    std::string hashTentativaEntrega;
    TDateTime dhHashTentativaEntrega;
    std::string nProtIE;  // cancellation of a delivery failure
    // Read back from the authority's events about a manifest and from passage registrations
    TMDFe MDFe;
    TInfRemDest emit;
    int cUFTransito = 0;
    int cUnidFiscal = 0;
    std::string xUnidFiscal;
    TDateTime dhPass;
    std::string CPFFunc;
    std::string xFunc;
    std::string tpTransm;
    std::string tpSentido;
    std::string placa;
    std::string chMDFe;
    std::string SegCodBarras;
    // Payment link and its cancellation
    Tpgto pgto;
    std::string nProtVincPgto;

    // The correction letter's condition of use: "" until the first assignment.
    const std::string& xCondUso() const noexcept { return m_xCondUso; }
    // Stores the fixed condition of use (kCondicaoUsoCCeCTe) whatever `valor` is, the empty text included.
    void SetxCondUso(std::string_view valor);

private:
    std::string m_xCondUso;
};

// The event.
class TInfEvento {
public:
    std::string Id;  // "ID" + code + key digits + sequence, set by the writer
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string CNPJ;  // the author's CNPJ or CPF; "" takes the issuer's from the key
    std::string chCTe;
    TDateTime dhEvento;
    TREVuTipoEvento tpEvento = TREVuTipoEvento::teNaoMapeado;
    int nSeqEvento = 0;
    std::string versaoEvento;
    TDetEvento detEvento;

    // The receiving authority: the stored value, or, while that is 0, the state digits that begin
    // chCTe (0 when they are not two digits).
    int cOrgao() const;
    void SetcOrgao(int valor) noexcept { m_cOrgao = valor; }
    // The short description of tpEvento (DescEventoCTe).
    std::string DescEvento() const { return DescEventoCTe(tpEvento); }
    // The six-digit code of tpEvento.
    std::string TipoEvento() const { return TipoEventoCTeCodigo(tpEvento); }
    // The long description of `tipo` (DescricaoTipoEventoCTe).
    static std::string DescricaoTipoEvento(TREVuTipoEvento tipo) { return DescricaoTipoEventoCTe(tipo); }

private:
    int m_cOrgao = 0;
};

// The authority's answer for one event.
class TRetInfEvento {
public:
    std::string Id;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    int cOrgao = 0;
    int cStat = 0;
    std::string xMotivo;
    std::string chCTe;
    TREVuTipoEvento tpEvento = TREVuTipoEvento::teNaoMapeado;
    std::string xEvento;
    int nSeqEvento = 0;
    std::string CNPJDest;
    std::string emailDest;
    TDateTime dhRegEvento;
    std::string nProt;
    std::string XML;  // the answer's element as read
    std::string NomeArquivo;
};

}  // namespace cte
