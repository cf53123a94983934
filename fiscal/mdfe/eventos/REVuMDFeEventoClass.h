#pragma once
// The MDF-e event in memory: its identification (TInfEvento), the details of its type (TDetEvento
// with the DF-e list, the trips and the payments of the payment events) and the authority's
// registration of it (TRetInfEvento). The event writer, the reply readers and the XML and INI
// loading fill and read these objects; the MDF-e services and the program's manager form create them
// for a cancellation, a closing, a driver or DF-e inclusion and the payment events.
//
// Every object holds its groups and lists by value, so destroying an event frees everything it holds
// once. The event types, their six-digit codes and their descriptions are in one table
// (DescEventoMDFe, DescricaoTipoEventoMDFe); the codes are those of the shared event table.

#include "fiscal/mdfe/model/REVuMDFePagamento.h"

#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <string>

namespace mdfe {

// The failure of the event unit: an event type whose file name the writer does not know.
class EventoException : public EREVuException {
public:
    using EREVuException::EREVuException;
};

// The short description of an event type as descEvento carries it ("Encerramento"); "" for a type
// the MDF-e gives none.
std::string DescEventoMDFe(TREVuTipoEvento tipo);
// The upper-case description printed on event reports ("CANCELAMENTO DO MDF-e"); "Não Definido" for
// a type the MDF-e gives none.
std::string DescricaoTipoEventoMDFe(TREVuTipoEvento tipo);

// One DF-e of a DF-e inclusion, with the municipality where it is unloaded.
class TInfDocCollectionItem {
public:
    int cMunDescarga = 0;
    std::string xMunDescarga;
    std::string chNFe;
};
using TInfDocCollection = TNFeLista<TInfDocCollectionItem>;

// The trips a payment of the operation pays for.
class TInfViagens {
public:
    int qtdViagens = 0;
    int nroViagem = 0;
};

// The details of an event; which fields count depends on the event type.
class TDetEvento {
public:
    std::string descEvento;  // read back only: the writer writes the type's description
    std::string nProt;       // the manifest's authorisation protocol
    TDateTime dtEnc;         // closing
    int cUF = 0;             // closing
    int cMun = 0;            // closing
    std::string xJust;       // cancellation
    std::string xNome;       // driver inclusion
    std::string CPF;         // driver inclusion
    int cMunCarrega = 0;     // DF-e inclusion
    std::string xMunCarrega;
    TInfDocCollection infDoc;
    TInfViagens infViagens;  // payment of the operation
    TinfPagCollection infPag;  // payment of the operation and payment change
    TIndicador indEncPorTerceiro = TIndicador::tiNao;  // closing by a third party
};

// The event.
class TInfEvento {
public:
    std::string Id;  // "ID" + code + key digits + sequence, set by the writer
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string CNPJCPF;  // the author's document; "" takes the issuer's from the key
    std::string chMDFe;
    TDateTime dhEvento;
    TREVuTipoEvento tpEvento = TREVuTipoEvento::teNaoMapeado;
    int nSeqEvento = 0;
    std::string versaoEvento;
    TDetEvento detEvento;

    // The receiving authority: the stored value, or, while that is 0, the state digits that begin
    // chMDFe (0 when they are not two digits).
    int cOrgao() const;
    void SetcOrgao(int valor) noexcept { m_cOrgao = valor; }
    // The short description of tpEvento (DescEventoMDFe).
    std::string DescEvento() const { return DescEventoMDFe(tpEvento); }
    // The six-digit code of tpEvento; "" for a value outside the shared table.
    std::string TipoEvento() const;
    // The long description of `tipo` (DescricaoTipoEventoMDFe).
    static std::string DescricaoTipoEvento(TREVuTipoEvento tipo) { return DescricaoTipoEventoMDFe(tipo); }

private:
    int m_cOrgao = 0;
};

// The authority's registration of one event.
class TRetInfEvento {
public:
    std::string Id;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    int cOrgao = 0;
    int cStat = 0;
    std::string xMotivo;
    std::string chMDFe;
    TREVuTipoEvento tpEvento = TREVuTipoEvento::teNaoMapeado;
    std::string xEvento;
    int nSeqEvento = 0;
    std::string CNPJDest;
    std::string emailDest;
    TDateTime dhRegEvento;
    std::string nProt;
    std::string XML;          // the answer's infEvento element as read
    std::string NomeArquivo;  // full name of the saved processed-event file
};

}  // namespace mdfe
