#pragma once
// The MDF-e event writer: the first event of its list written as the eventoMDFe document that is
// signed and sent to the authority's event service (infEvento with the group of its type inside
// detEvento, and the Signature when the event holds one; no batch element). The same class loads
// events back from a stored event XML (eventoMDFe, procEventoMDFe) and from the INI text with which
// callers describe the events to send.
//
// The writer never stops at a bad value: every broken rule is one line of ListaDeAlertas and the
// element is written all the same; the caller reads the alerts, the schema and the authority judge.

#include "fiscal/mdfe/eventos/REVuMDFeEventoClass.h"

#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/common/dfe/REVuXmlWriter.h"

#include <cstdint>
#include <string>

namespace mdfe {

// One event of the list with what came back for it.
class TInfEventoCollectionItem {
public:
    TInfEvento InfEvento;
    TSignature signature;        // written when its URI is set; filled when read back
    TRetInfEvento RetInfEvento;  // the authority's registration, when read back
    std::string XML;             // the event text as read (LerXMLFromString)
};
using TInfEventoCollection = TNFeLista<TInfEventoCollectionItem>;

class TEventoMDFe : public TREVuXmlWriter {
public:
    // An empty list, no version, the base writer's options.
    TEventoMDFe();
    ~TEventoMDFe() override;

    int64_t idLote = 0;           // the batch number of the saved files; never written into the XML
    TInfEventoCollection Evento;  // the events; only the first is written (assigning copies the items)
    std::string Versao;           // "3.00": the versao and versaoEvento attributes
    std::string XmlEnvio;         // the document of the last GerarXml, without line breaks

    // Writes the first event of Evento into Document() and XmlEnvio, clearing both and the alerts
    // first (an empty list writes the bare root). Stores the event's Id: "ID" + the six-digit code +
    // the digits of chMDFe + nSeqEvento in at least two digits; an Id under 54 characters is noted
    // ("HP07"). The author is CNPJCPF's digits, or the issuer's document from the key when they are
    // empty; 14 digits of a key of series 910 to 969 give the CPF of characters 4 to 14. With Versao
    // "3.00" dhEvento carries the UTC offset of Opcoes().FusoHorario for the state of cOrgao. Returns
    // true; throws nothing for a bad value.
    bool GerarXml() override;

    // The chMDFe of the first event followed by the suffix of `tipo`: "-can-eve.xml" (cancellation),
    // "-ped-eve.xml" (closing), "-inc-eve.xml" (driver and DF-e inclusion), "-pag-eve.xml" (payment
    // of the operation), "-ser-eve.xml" (service confirmation), "-alt-eve.xml" (payment change).
    // Throws EventoException "Obter nome do arquivo de Evento não Implementado!" for any other type
    // and for an empty list.
    std::string ObterNomeArquivo(TREVuTipoEvento tipo) const;

    // Appends one event read from an eventoMDFe or procEventoMDFe text (a leading UTF-8 mark is
    // dropped): its identification and details, the Signature, the authority's first result into
    // RetInfEvento and the unchanged text into XML. The event is appended also when the text cannot
    // be read (its fields stay as far as they were read). Returns the reply reader's result: false
    // for an empty or malformed text and a value that does not convert (a tpAmb other than "1" or
    // "2"). Never throws.
    bool LerXMLFromString(const std::string& texto);
    // LerXMLFromString of the file's text. Throws EFOpenError for a file that cannot be read.
    bool LerXML(const std::string& arquivo);
    // Clears the list and reads the events of an INI description, given as its text or as the path
    // of its file: idLote of section EVENTO, then sections EVENTO001, EVENTO002 ... until one without
    // chMDFe (or with "FIM"); each event reads the same detail sections (infDoc0001 ..., infViagens,
    // infPag001 ... with Comp001001 ..., infPrazo001001 ... and infBanc001 ...). Decimals take "," or
    // "." (the last separator counts); dates are day/month/year with "/", "-" or "." and an optional
    // time hh:nn[:ss]; a value that is not one reads as the default. Throws Exception "String INI
    // informada não é válida." for a text that is neither an INI nor a file name, and "Arquivo:
    // <path> não encontrado." for a missing file. Returns true.
    bool LerFromIni(const std::string& textoOuArquivo);

private:
    void GerarInfEvento(xml::TXmlNode raiz, TInfEvento& ev);
    void GerarAutor(xml::TXmlNode inf, const TInfEvento& ev);
    void GerarDetEvento(xml::TXmlNode infEvento, const TInfEvento& ev);
    // descEvento and, unless `semProtocolo`, nProt: how every group but the driver inclusion begins.
    xml::TXmlNode GerarGrupo(xml::TXmlNode det, std::string_view nome, const TInfEvento& ev, bool semProtocolo = false);
    void GerarEvEncMDFe(xml::TXmlNode det, const TInfEvento& ev);
    void GerarEvIncCondutorMDFe(xml::TXmlNode det, const TInfEvento& ev);
    void GerarEvIncDFeMDFe(xml::TXmlNode det, const TInfEvento& ev);
    void GerarEvPagtoOperMDFe(xml::TXmlNode det, const TInfEvento& ev);
    void GerarInfPag(xml::TXmlNode grupo, const TinfPagCollection& lista);
    void GerarInfBanc(xml::TXmlNode infPag, const TinfBanc& banco);
};

}  // namespace mdfe
