#pragma once
// The envEvento writer: one batch of NF-e events (TInfEventoCollection) written as the envEvento
// message of the published NF-e event schema. Every evento carries its own namespace declaration
// and no prefix, so the event service can cut each one out of XmlEnvio and sign its infEvento
// alone. The writer never stops at a bad value: every broken rule is one line in ListaDeAlertas and
// the element is written all the same; the schema check and the authority judge the message.

#include "fiscal/nfe/events/DEDiVAzEventoClass.h"

#include "fiscal/common/dfe/REVuXmlWriter.h"

#include <cstdint>
#include <string>
#include <string_view>

class TEventoNFe : public TREVuXmlWriter {
public:
    // An empty batch: no events, no version, the base writer's default options.
    TEventoNFe();
    ~TEventoNFe() override;

    int64_t idLote = 0;          // the batch number
    TInfEventoCollection Evento;  // the events, written in list order
    std::string Versao;          // the layout version ("1.00"): every versao attribute and verEvento
    std::string XmlEnvio;        // the message of the last GerarXml, without line breaks

    // Writes the batch into the writer's document and XmlEnvio, clearing both and the alerts first.
    // Stores into every event its Id: "ID" + the six-digit type code + the digits of the key + the
    // sequence number in at least two digits. The correction-letter texts keep or lose their accents
    // by Opcoes().RetirarAcentos; the interested-party, reconciliation-cancellation and tax-reform
    // details (bar the generic cancellation) always keep theirs, and none of them changes the
    // options for the events after it. Returns true; throws nothing for bad values.
    bool GerarXml() override;

    // The file name of a batch of events of type `tipo`: idLote + "-cce.xml", "-can-eve.xml"
    // (cancellations) or "-man-des.xml" (recipient manifestations); the key of the first event as
    // stored + "-ped-epec.xml", "-ped-prorr.xml", "-can-prorr.xml", "-comp-entr.xml",
    // "-can-entr.xml" or "-ator-inter.xml". Throws EventoException "Obter nome do arquivo de Evento
    // não Implementado!" for any other type.
    std::string ObterNomeArquivo(TREVuTipoEvento tipo) const;

    // Appends one event read from an event document (envEvento, procEventoNFe, NFeDFe, evento or
    // retEnvEvento): its infEvento with the detail, the Signature found right under the root, the
    // first result, and the whole text in the event's XML. The event is appended also when the
    // text cannot be parsed (it then stays empty). True when the text was parsed; never throws.
    bool LerXMLFromString(const std::string& texto);
    // LerXMLFromString of the file's text; a file that cannot be read counts as an empty text.
    bool LerXML(const std::string& arquivo);
    // Clears the list and reads the events of an INI description (sections EVENTO001, EVENTO002 ...
    // until one without chNFe), given as its text or as the path of its file; with `CCe` every
    // event is a correction letter. Decimals take "," or "." (the last separator counts); date-times
    // are "dd/mm/yyyy hh:nn:ss" with "/", "-" or "." between the date's parts. Throws Exception
    // "String INI informada não é válida." or "Arquivo: <path> não encontrado.", and the conversion
    // errors of the CSC-credit and acceptance codes (the events read before stay). Returns true.
    bool LerFromIni(const std::string& textoOuArquivo, bool CCe = false);
    // Clears the list and reads the events of a JSON description ({"envEvento": {"idLote": ...,
    // "evento": [...]}}), given as its text or as the path of its file. Throws Exception "String
    // JSON informada não é válida", "Objeto JSON incorreto ou inválido" or "Objeto JSON incorreto.
    // Chave \"envEvento\"|\"evento\" não encontrada" before touching the list, and the conversion
    // errors of the codes (the events read before stay). Returns true.
    bool LerFromJSON(const std::string& textoOuArquivo);

private:
    void GerarEvento(xml::TXmlNode envEvento, TInfEventoCollectionItem& item);
    void GerarAutor(xml::TXmlNode infEvento, const TInfEvento& ev);
    void GerarDetEvento(xml::TXmlNode infEvento, const TInfEvento& ev);

    // The document events.
    void GerarCCe(xml::TXmlNode det, const TDetEvento& d);
    void GerarCancelamento(xml::TXmlNode det, const TDetEvento& d);
    void GerarManifestacao(xml::TXmlNode det, const TDetEvento& d, TREVuTipoEvento tipo);
    void GerarEPEC(xml::TXmlNode det, const TInfEvento& ev);
    void GerarDocumentoDest(xml::TXmlNode dest, const TDestinatario& d);
    void GerarPedProrrog(xml::TXmlNode det, const TDetEvento& d);
    void GerarCanPedProrrog(xml::TXmlNode det, const TDetEvento& d);
    void GerarCancSubst(xml::TXmlNode det, const TDetEvento& d);
    void GerarComprEntrega(xml::TXmlNode det, const TDetEvento& d);
    void GerarCancComprEntrega(xml::TXmlNode det, const TDetEvento& d);
    void GerarAtorInteressado(xml::TXmlNode det, const TDetEvento& d);
    void GerarInsucessoEntrega(xml::TXmlNode det, const TDetEvento& d);
    void GerarCancInsucessoEntrega(xml::TXmlNode det, const TDetEvento& d);
    void GerarConcFinanceira(xml::TXmlNode det, const TDetEvento& d);
    void GerarCancConcFinanceira(xml::TXmlNode det, const TDetEvento& d);

    // The tax-reform events (EventoNFeReforma).
    void GerarDetEventoReforma(xml::TXmlNode det, const TDetEvento& d, TREVuTipoEvento tipo);

    // Shared pieces: cOrgaoAutor, tpAutor `tpAutor` (none when "") and verAplic; `data` with the UTC
    // offset of state `uf` ("" for no date; a bad fixed offset is noted under `tag` and left out).
    void GerarOrgaoAutorVerAplic(xml::TXmlNode det, const TDetEvento& d, std::string_view tpAutor);
    std::string DataHoraComFuso(TDateTime data, std::string_view uf, std::string_view tag);
};

// The state abbreviation whose zone the date-times of authority `cOrgao` are written in: the IBGE
// table, with 90 and 91 (the national environment) as "DF".
std::string UFDoOrgaoEvento(int cOrgao);
