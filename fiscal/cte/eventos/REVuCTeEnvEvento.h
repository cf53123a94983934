#pragma once
// The CT-e event writer: the first event of its list written as the eventoCTe document that is
// signed and sent to the authority's event service (infEvento with the group of its type inside
// detEvento, and the Signature when the event holds one). The same class loads events back from an
// event XML (eventoCTe, procEventoCTe) and from the INI text with which callers describe the events
// to send.
//
// The writer never stops at a bad value: every broken rule is one line of ListaDeAlertas and the
// element is written all the same; the caller reads the alerts, the schema and the authority judge.

#include "fiscal/cte/eventos/REVuCTeEventoClass.h"

#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/common/dfe/REVuXmlWriter.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cte {

// One event of the list with what came back for it.
class TInfEventoCollectionItem {
public:
    TInfEvento InfEvento;
    TSignature signature;        // written when its URI is set; filled when read back
    TRetInfEvento RetInfEvento;  // the authority's registration, when read back
    std::string XML;             // the event text as read (LerXMLFromString)
};
using TInfEventoCollection = TNFeLista<TInfEventoCollectionItem>;

class TEventoCTe : public TREVuXmlWriter {
public:
    // An empty list, no version, the base writer's options.
    TEventoCTe();
    ~TEventoCTe() override;

    int64_t idLote = 0;          // the batch number of the file names; read from INI
    TInfEventoCollection Evento;  // the events; only the first is written
    std::string Versao;          // "2.00", "3.00" or "4.00": the versao and versaoEvento attributes
    TVersaoCTe VersaoDF = TVersaoCTe::ve200;  // set by GerarXml from Versao
    std::string XmlEnvio;        // the document of the last GerarXml, without line breaks

    // Writes the first event of Evento into Document() and XmlEnvio, clearing both and the alerts
    // first. Stores the event's Id: "ID" + the six-digit code + the digits of chCTe + nSeqEvento in
    // two digits (layouts 2.00 and 3.00) or three (4.00); an Id under 54 characters is noted ("HP07").
    // The author is CNPJ's digits, or the issuer's document from the key when they are empty. Dates
    // with offset take the zone of Opcoes().FusoHorario with the state of cOrgao (dhEvento) or of
    // detEvento.UF (the others). Requires at least one event; returns true; throws nothing for a bad
    // value.
    bool GerarXml() override;

    // The file name of an event file of type `tipo`: idLote + "-cce.xml" (correction letter),
    // "-can-eve.xml" (cancellations) or "-man-des.xml" (recipient manifestations); the key of the
    // first event as stored + "-ped-epec.xml", "-ped-prorr.xml", "-can-prorr.xml", "-comp-entr.xml"
    // or "-can-entr.xml". Throws EventoException "Obter nome do arquivo de Evento não Implementado!"
    // for any other type, and when a name needs the key and the list is empty.
    std::string ObterNomeArquivo(TREVuTipoEvento tipo) const;

    // Appends one event read from an event text (eventoCTe, evento, procEventoCTe or retEventoCTe;
    // a leading UTF-8 mark is dropped): its identification and details, the Signature, the first
    // answer into RetInfEvento and the unchanged text into XML. The event is appended also when the
    // text cannot be read (its fields stay as far as they were read). Returns the reply reader's
    // result: false for an empty or malformed text. Never throws.
    bool LerXMLFromString(const std::string& texto);
    // LerXMLFromString of the file's text. Throws EFOpenError for a file that cannot be read.
    bool LerXML(const std::string& arquivo);
    // Clears the list and reads the events of an INI description, given as its text or as the path
    // of its file: idLote of section EVENTO, then sections EVENTO001, EVENTO002 ... until one
    // without chCTe (or with "FIM"). Decimals take "," or "." (the last separator counts); dates are
    // day/month/year with "/", "-" or "." and an optional time hh:nn[:ss]; a value that is not one
    // reads as the default. Throws Exception "String INI informada não é válida." for a text that is
    // neither an INI nor a file name, and "Arquivo: <path> não encontrado." for a missing file.
    // Returns true. `CCe` has no effect.
    bool LerFromIni(const std::string& textoOuArquivo, bool CCe = false);

private:
    xml::TXmlNode GerarInfEvento(xml::TXmlNode raiz, TInfEvento& ev);
    void GerarDetEvento(xml::TXmlNode infEvento, const TInfEvento& ev);
    void GerarDescEvento(xml::TXmlNode grupo, std::string_view id, const TInfEvento& ev);

    void GerarEvCCeCTe(xml::TXmlNode det, const TInfEvento& ev);
    void GerarInfCorrecao(xml::TXmlNode grupo, const TInfCorrecaoCollection& lista);
    void GerarEvCancCTe(xml::TXmlNode det, const TInfEvento& ev);
    void GerarEvEPECCTe(xml::TXmlNode det, const TInfEvento& ev);
    void GerarEvEPECToma4(xml::TXmlNode grupo, const TDetEvento& d);
    void GerarEvRegMultimodal(xml::TXmlNode det, const TInfEvento& ev);
    void GerarEvPrestDesacordo(xml::TXmlNode det, const TInfEvento& ev);
    void GerarEvCancPrestDesacordo(xml::TXmlNode det, const TInfEvento& ev);
    void GerarEvGTV(xml::TXmlNode det, const TInfEvento& ev);
    void GerarInfGTV(xml::TXmlNode grupo, const TInfGTVCollectionItem& gtv);
    void GerarInfEspecieGTV(xml::TXmlNode infGTV, const TInfEspecieCollection& lista);
    void GerarRemGTV(xml::TXmlNode infGTV, const TInfRemDest& rem);
    void GerarDestGTV(xml::TXmlNode infGTV, const TInfRemDest& dest);
    void GerarEvCECTe(xml::TXmlNode det, const TInfEvento& ev);
    void GerarInfEntrega(xml::TXmlNode grupo, const TInfEntregaCollection& lista);
    void GerarEvCancCECTe(xml::TXmlNode det, const TInfEvento& ev);
    void GerarEvIECTe(xml::TXmlNode det, const TInfEvento& ev);
    void GerarEvCancIECTe(xml::TXmlNode det, const TInfEvento& ev);
    void GerarEvVincPgto(xml::TXmlNode det, const TInfEvento& ev);
    void GerarPgtoEvento(xml::TXmlNode grupo, const Tpgto& pgto);
    void GerarEvCancVincPgto(xml::TXmlNode det, const TInfEvento& ev);

    // What the groups share: the IE of a party ("ISENTO" as it stands, else its digits; checked for
    // `uf`), a state abbreviation with its check, the alert of a list past its maximum, and a date
    // with the UTC offset of state `uf` ("" for the zero date).
    void GerarIE(xml::TXmlNode grupo, std::string_view id, const std::string& ie, const std::string& uf);
    void GerarUF(xml::TXmlNode grupo, std::string_view id, std::string_view tag, const std::string& uf);
    void AlertaOcorrencias(int quantidade, int maximo, std::string_view tag);
    std::string DataHoraComFuso(TDateTime data, const std::string& uf, std::string_view tag);
};

}  // namespace cte
