#pragma once
// The national distribution service: the request for the documents and events a taxpayer takes part
// in (after the last NSU received, one NSU, or one access key) and the reader of its reply, which
// unpacks every docZip (Base64 + gzip), reads its main data and works out the folder and file name
// each document is stored under.

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TREVuDFe;

// The request.
class TDistDFeInt {
public:
    // `versao` ("1.01"); `nameSpace` the complete namespace attribute placed verbatim
    // ('xmlns="http://www.portalfiscal.inf.br/nfe"'); `tagGrupoMsg` the outer element (empty: none);
    // `tagconsChDFe` and `tagchDFe` the key-query group and key element ("consChNFe", "chNFe");
    // `gerarcUFAutor` whether cUFAutor is written.
    TDistDFeInt(std::string versao, std::string nameSpace, std::string tagGrupoMsg, std::string tagconsChDFe,
                std::string tagchDFe, bool gerarcUFAutor);

    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taHomologacao;
    int cUFAutor = 0;
    std::string CNPJCPF;
    std::string ultNSU;
    std::string NSU;
    std::string Chave;

    // The request text, without whitespace between elements: consNSU when NSU is set, else the key
    // query when Chave is set, else distNSU with ultNSU; NSUs as 15 digits. CNPJCPF is normalised in
    // place first (letters and digits; 1-11 characters left-filled to 11 and sent as CPF, other
    // non-empty lengths filled to 14 and sent as CNPJ). Never throws.
    std::string GerarXML();
    // The current local date and time as yyyymmddhhnnss followed by "-con-dist-dfe.xml".
    std::string ObterNomeArquivo() const;

private:
    std::string m_versao, m_nameSpace, m_tagGrupoMsg, m_tagconsChDFe, m_tagchDFe;
    bool m_gerarcUFAutor;
};

// A document summary (also filled from a complete document).
struct TresDFe {
    std::string chDFe, CNPJCPF, xNome, IE;
    TDateTime dhEmi;
    TTipoNFe tpNF = TTipoNFe::tnEntrada;
    Currency vNF;
    std::string digVal;
    TDateTime dhRecbto;
    std::string nProt;
    TSituacaoDFe cSitDFe = TSituacaoDFe::snAutorizado;
};

// An event summary.
struct TresEvento {
    int cOrgao = 0;
    std::string CNPJCPF, chDFe;
    TDateTime dhEvento;
    TREVuTipoEvento tpEvento = TREVuTipoEvento::teNaoMapeado;
    std::int8_t nSeqEvento = 0;
    std::string xEvento;
    TDateTime dhRecbto;
    std::string nProt;
};

struct TDetEventoCTe {
    std::string chCTe;
    TModal modal = TModal::mdRodoviario;
    TDateTime dhEmi;
    std::string nProt;
    TDateTime dhRecbto;
};
struct TDetEventoEmit {
    std::string CNPJ, IE, xNome;
};
struct TitensAverbadosCollectionItem {
    TDateTime dhEmbarque, dhAverbacao;
    std::string nDue;
    int nItem = 0, nItemDue = 0;
    double qItem = 0;
    int motAlteracao = 0;
};
struct TprocEvento_DetEvento {
    std::string versao, descEvento, nProt, xJust, xCorrecao;
    int tpAutor = 0;
    std::string verAplic;
    TDetEventoCTe CTe;
    TDetEventoEmit emit;
    std::vector<TitensAverbadosCollectionItem> itensAverbados;
};
// The authority's answer to the event.
struct TprocEvento_RetInfEvento {
    std::string Id;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    int cOrgao = 0, cStat = 0;
    std::string xMotivo, chDFe;
    TREVuTipoEvento tpEvento = TREVuTipoEvento::teNaoMapeado;
    std::string xEvento;
    int nSeqEvento = 0;
    std::string CNPJDest, emailDest;
    int cOrgaoAutor = 0;
    TDateTime dhRegEvento;
    std::string nProt;
};
// A processed event.
struct TprocEvento {
    std::string Id;
    int cOrgao = 0;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string CNPJ, chDFe;
    TDateTime dhEvento;
    TREVuTipoEvento tpEvento = TREVuTipoEvento::teNaoMapeado;
    int nSeqEvento = 0;
    std::string verEvento;
    TprocEvento_DetEvento detEvento;
    TprocEvento_RetInfEvento RetinfEvento;
};

// One document of the batch.
struct TdocZipCollectionItem {
    std::string NSU;
    TSchemaDFe schema = TSchemaDFe::schresNFe;
    std::string InfZip;  // the compressed content as received (Base64)
    TresDFe resDFe;
    TresEvento resEvento;
    TprocEvento procEvento;
    std::string XML;      // the unpacked document with its XML declaration; empty for an unknown root
    std::string NomeArq;  // folder + "/" + file name; empty when the schema names no file
};

// The reply.
class TRetDistDFeInt {
public:
    // The largest unpacked document accepted (a distributed document is a few hundred KB at most).
    static constexpr std::size_t kTamanhoMaximoDocumento = 16u * 1024u * 1024u;
    // The largest sum of the unpacked documents of one reply (a reply holds at most 50 documents).
    static constexpr std::size_t kTamanhoMaximoRetorno = 64u * 1024u * 1024u;

    // `owner` gives the download folders and the save setting (not owned; may be null: then no
    // folders are made, NomeArq holds the file name alone and nothing is saved); `tpDFe` is the
    // document kind ("NFe", "CTe" or "MDFe").
    TRetDistDFeInt(TREVuDFe* owner, std::string tpDFe);

    std::string versao;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    TDateTime dhResp;
    std::string ultNSU, maxNSU;
    std::vector<TdocZipCollectionItem> docZip;
    std::string XML;         // the last document unpacked
    std::string XmlRetorno;  // the reply text to read
    // The limit on each unpacked document; kTamanhoMaximoDocumento unless a caller lowers it.
    std::size_t TamanhoMaximoDocumento = kTamanhoMaximoDocumento;
    // The limit on all unpacked documents of one reply together; kTamanhoMaximoRetorno unless lowered.
    std::size_t TamanhoMaximoRetorno = kTamanhoMaximoRetorno;

    // Reads XmlRetorno: the reply's values and, for each docZip in order, its NSU, schema, content,
    // data and NomeArq. Returns false for an empty XmlRetorno, true when read (also without a batch).
    // Throws EREVuDFeException naming the NSU and the element for a reply or document that is not
    // well-formed, an unknown schema, damaged Base64 or compressed data, a document larger than
    // TamanhoMaximoDocumento, documents that unpack to more than TamanhoMaximoRetorno together, and
    // a key or event Id that is not the digits a file name may be made of (such as "../x"); the
    // items read before the fault stay in docZip.
    bool LerXml();
    // Loads `caminhoArquivo` into XmlRetorno (kind `tpDFe`), reads it, and, when the owner's save
    // setting is on, saves every item with both XML and NomeArq through the owner's Gravar. Returns
    // LerXml's result. Throws EREVuDFeException "Arquivo: <path> não encontrado." for a missing file,
    // and as LerXml and Gravar.
    bool LerXMLFromFile(const std::string& caminhoArquivo, const std::string& tpDFe);
    // Loads `caminhoArquivo` into XmlRetorno; throws EREVuDFeException "Arquivo: <path> não encontrado.".
    void CarregarArquivo(const std::string& caminhoArquivo);

private:
    void LerDocumento(TdocZipCollectionItem& item, const std::string& texto);
    std::string GerarPathDistribuicao(const TdocZipCollectionItem& item);
    std::string GerarNomeArquivo(const TdocZipCollectionItem& item) const;

    TREVuDFe* m_owner;
    std::string m_tpDFe;
};

// The file name a key gives: `chave` must be the 44 digits of an access key. Throws
// EREVuDFeException naming the text otherwise (remote content never reaches a file name unchecked).
std::string NomeArquivoDaChave(std::string_view chave, std::string_view sufixo);
