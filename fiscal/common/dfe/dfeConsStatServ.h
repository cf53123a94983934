#pragma once
// The message bodies NF-e, CT-e and MDF-e share for four steps of their web-service cycle: the
// service status request and its reply, the reply to a batch sent for authorisation, and the
// batch-receipt request and its reply with one protocol per document. Each class only writes or
// reads the body; the envelope and transport belong to the web-service base. The document kind
// is given at construction: the version, the namespace declaration of its published schema (a
// whole attribute text, placed as it stands) and the suffix of the element names ("NFe", "CTe").

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/dfeGerador.h"
#include "fiscal/common/dfe/dfeLeitor.h"

#include "platform/rtl/DateTime.h"

#include <memory>
#include <string>
#include <vector>

// An owning list of message items, in the order they were added.
template <class T>
class TDFeMsgLista {
public:
    // Appends a new empty item and returns it.
    T& New()
    {
        m_itens.push_back(std::make_unique<T>());
        return *m_itens.back();
    }
    // Item `i` (0-based), to read or change; throws std::out_of_range outside the list.
    T& Items(int i) { return *m_itens.at(static_cast<std::size_t>(i)); }
    const T& Items(int i) const { return *m_itens.at(static_cast<std::size_t>(i)); }
    // The number of items.
    int Count() const noexcept { return static_cast<int>(m_itens.size()); }
    // Removes every item.
    void Clear() noexcept { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<T>> m_itens;
};

// The service status request.
class TConsStatServ {
public:
    // `versao` and `nameSpace` go on the root start tag, `tagGrupoMsg` follows its name, and
    // `gerarcUF` tells whether cUF is written.
    TConsStatServ(std::string versao, std::string nameSpace, std::string tagGrupoMsg, bool gerarcUF);

    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    int cUF = 0;

    // The request text, with no whitespace between the elements.
    std::string GerarXML() const;
    // The name for saving the request: the local date and time as yyyymmddhhnnss + "-ped-sta.xml".
    std::string ObterNomeArquivo() const;

private:
    std::string m_versao, m_nameSpace, m_tagGrupoMsg;
    bool m_gerarcUF;
};

// The service status reply.
class TRetConsStatServ {
public:
    // `tagGrupoMsg` is kept for the callers; reading does not use it.
    explicit TRetConsStatServ(std::string tagGrupoMsg = {});

    std::string versao;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TDateTime dhRecbto;
    int tMed = 0;          // average processing time, in seconds
    TDateTime dhRetorno;   // when the service is expected back
    std::string xObs;
    std::string XmlRetorno;  // the reply text to read
    std::string MsgErro;     // why the last LerXml gave false (the element named); "" otherwise

    // The suffix given at construction.
    const std::string& TagGrupoMsg() const noexcept { return m_tagGrupoMsg; }
    // Reads XmlRetorno (the root's direct children, in any namespace), numbers and dates with nothing
    // guessed (ObterValorElemento: "10A" is no cStat). False for an empty text, a text that is not
    // well-formed, a missing or unknown tpAmb, or a value not of its kind, with the reason in
    // MsgErro; values read so far are kept.
    bool LerXml();

private:
    std::string m_tagGrupoMsg;
};

// The receipt of a batch accepted for processing.
class TInfRec {
public:
    std::string nRec;  // receipt number
    TDateTime dhRecbto;
    int tMed = 0;
};

// The reply to a batch sent for authorisation.
class TretEnvDFe {
public:
    std::string versao;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TInfRec infRec;
    std::string XmlRetorno;  // the reply text to read
    std::string MsgErro;     // why the last LerXml gave false (the element named); "" otherwise

    // Reads XmlRetorno as the status reply is read, then infRec when present. False for an empty
    // or malformed text, a missing or unknown tpAmb, or a value not of its kind, with the reason in
    // MsgErro; values read so far are kept.
    bool LerXml();
};

// The batch-receipt request.
class TConsReciDFe {
public:
    // `versao` and `nameSpace` go on the root start tag, `tagGrupoMsg` follows its name.
    TConsReciDFe(std::string versao, std::string nameSpace, std::string tagGrupoMsg);

    // The generator that receives the request text and its alerts.
    TGerador& Gerador() noexcept { return m_gerador; }
    const TGerador& Gerador() const noexcept { return m_gerador; }
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string nRec;

    // Writes the request into Gerador (its output cleared first, its alerts kept). True when the
    // generator holds no alert; a receipt number that is not 15 digits is an alert.
    bool GerarXML();
    // The digits of nRec followed by "-ped-rec.xml".
    std::string ObterNomeArquivo() const;

private:
    std::string m_versao, m_nameSpace, m_tagGrupoMsg;
    TGerador m_gerador;
};

// The protocol of one document in a batch-receipt reply.
class TProtDFeCollectionItem {
public:
    std::string Id;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    std::string chDFe;  // access key
    TDateTime dhRecbto;
    std::string nProt;
    std::string digVal;
    int cStat = 0;
    std::string xMotivo;
    std::string XMLprotDFe;  // the protocol element's text, for the processed document
    int cMSg = 0;
    std::string xMsg;
};
using TProtDFeCollection = TDFeMsgLista<TProtDFeCollectionItem>;

// The batch-receipt reply.
class TRetConsReciDFe {
public:
    // `tagGrupoMsg` follows the names retConsReci, prot and ch.
    explicit TRetConsReciDFe(std::string tagGrupoMsg);

    // The tag reader; the caller puts the reply text into its Arquivo.
    TLeitor& Leitor() noexcept { return m_leitor; }
    std::string versao;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    std::string nRec;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    int cMsg = 0;
    std::string xMsg;
    TProtDFeCollection ProtDFe;
    std::string MsgErro;  // why the last LerXML gave false (the element named); "" otherwise

    // Reads the reply from Leitor, numbers and dates with nothing guessed (TLeitor::rValor); the
    // protocols only when cStat is 104 (batch processed). False when the reply group is missing or a
    // value is not of its kind, with the reason in MsgErro; values read so far are kept.
    bool LerXML();

private:
    std::string m_tagGrupoMsg;
    TLeitor m_leitor;
};
