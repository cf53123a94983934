#pragma once
// The XML reader of the CT-e family: fills one TCTe from the text of a CT-e, CT-e OS, GTV-e or
// simplified CT-e of layout 2.00, 3.00 or 4.00, bare or inside its distribution wrapper (cteProc,
// cteOSProc, GTVeProc, cteSimpProc) with the authority's protocol. It reads back what the XML writer
// writes, element by element into the same properties; elements are found by their local name among
// the direct children of their group, so a namespace prefix (cte:ide) makes no difference.
//
// The reader does not clear the document first: a group that is absent leaves its properties as they
// were, a group that is present sets every property it reads (an absent element giving the empty
// value of its kind). Most lists are emptied before being filled; the remarks (ObsCont, ObsFisco),
// the air flow's passes, the insurance (seg), the linked GTV-e and the linked payments are appended
// to, so reading the same text twice doubles them.
//
// A failure leaves in the document whatever was read before it: nothing is rolled back.

#include "fiscal/cte/model/REVuCTeClasses.h"

#include "fiscal/common/dfe/REVuXmlReader.h"

#include <string_view>

namespace cte {

class TCTeXmlReader : public TREVuXmlReader {
public:
    // A reader that fills `cte` (not owned; it must outlive the reader). A null document is accepted
    // here and refused by LerXml.
    explicit TCTeXmlReader(TCTe* cte) : m_cte(cte) {}

    // The document being filled (null when none was given).
    TCTe* CTe() const noexcept { return m_cte; }

    // Parses Arquivo (UTF-8; a DOCTYPE is refused by the parser) and reads it into CTe(). Returns true.
    // Throws EREVuException "Destino não informado, informe a classe [TCTe] de destino." without a
    // document, "Arquivo Xml do CTe não carregado." for an empty Arquivo, "Arquivo Xml incorreto."
    // when the document element or its infCte is missing, "Não encontrei o atributo: Id." and
    // "Não encontrei o atributo: versão." for infCte without them; xml::EXmlError (or EXmlRefused) for a
    // text that is not well-formed or not safe; EREVuException "Valor string inválido para <type>:
    // <code>" from the strict code conversions; EConvertError for a version, date, time or whole-text
    // integer that is not one, and for a pgto without its nPag.
    bool LerXml() override;

private:
    // --- Frame (REVuCTeXmlReader.cpp) -------------------------------------------------------------
    void LerProtCTe(xml::TXmlNode protCTe);
    void LerInfCte(xml::TXmlNode infCte);
    void LerCTe(xml::TXmlNode infCte);
    void LerCTeOS(xml::TXmlNode infCte);
    void LerGTVe(xml::TXmlNode infCte);
    void LerCTeSimp(xml::TXmlNode infCte);
    void LerInfCTeSupl(xml::TXmlNode infCTeSupl);
    void LerAssinatura(xml::TXmlNode signature);

    // --- Identification and complement (REVuCTeXmlReaderIde.cpp) -----------------------------------
    void LerIde(xml::TXmlNode ide);
    void LerToma3(xml::TXmlNode ide);
    void LerToma4(xml::TXmlNode ide);
    void LerInfPercurso(xml::TXmlNode ide);
    void LerGCompraGov(xml::TXmlNode ide);
    void LerCompl(xml::TXmlNode grupo);
    void LerFluxo(xml::TXmlNode fluxo);
    void LerEntrega(xml::TXmlNode entrega);
    void LerObsCont(xml::TXmlNode grupo, std::string_view tag, TObsContCollection& lista);

    // --- Parties, values, taxes and closing groups (REVuCTeXmlReaderPartes.cpp) -------------------
    void LerEmit(xml::TXmlNode emit);
    void LerRem(xml::TXmlNode rem);
    void LerExped(xml::TXmlNode exped);
    void LerReceb(xml::TXmlNode receb);
    void LerDest(xml::TXmlNode dest);
    void LerToma(xml::TXmlNode toma);
    void LerEnderEmit(xml::TXmlNode ender, TEnderEmit& e);
    void LerEndereco(xml::TXmlNode ender, TEndereco& e);
    void LerVPrest(xml::TXmlNode vPrest);
    void LerComp(xml::TXmlNode parent, TCompCollection& lista);
    void LerImp(xml::TXmlNode imp);
    void LerICMS(xml::TXmlNode icms);
    void LerICMSUFFim(xml::TXmlNode icmsUFFim);
    void LerInfTribFed(xml::TXmlNode infTribFed);
    void LerIBSCBS(xml::TXmlNode ibscbs);
    void LerPgtoVinc(xml::TXmlNode pgtoVinc);
    void LerTotal(xml::TXmlNode total);
    void LerAutXML(xml::TXmlNode infCte);
    void LerInfRespTec(xml::TXmlNode infRespTec);

    // --- Contents, modes, GTV-e and simplified CT-e (REVuCTeXmlReaderNorm.cpp) ---------------------
    void LerInfCTeNorm(xml::TXmlNode infCTeNorm);
    void LerInfCarga(xml::TXmlNode infCarga, TInfCarga& carga);
    void LerInfDoc(xml::TXmlNode infDoc);
    void LerInfNFe(xml::TXmlNode parent, TInfNFeCollection& lista);
    void LerDocAnt(xml::TXmlNode docAnt);
    void LerRodo(xml::TXmlNode rodo, TRodo& r);
    void LerRodoOS(xml::TXmlNode rodoOS);
    void LerAereo(xml::TXmlNode aereo, TAereo& a);
    void LerAquav(xml::TXmlNode aquav, TAquav& a);
    void LerFerrov(xml::TXmlNode ferrov);
    void LerDuto(xml::TXmlNode duto);
    void LerMultimodal(xml::TXmlNode multimodal);
    void LerCobr(xml::TXmlNode cobr, TCobr& c);
    void LerInfCteSub(xml::TXmlNode infCteSub, TInfCteSub& s);
    void LerInfCteComp(xml::TXmlNode infCte);
    void LerInfCteAnu(xml::TXmlNode infCteAnu);
    void LerDetGTV(xml::TXmlNode detGTV);
    void LerDet(xml::TXmlNode infCte);
    void LerInfModal(xml::TXmlNode infModal);

    TCTe* m_cte;
};

}  // namespace cte
