#pragma once
// The XML reader of the MDF-e: reads one manifest, the bare MDFe (signed or not) or the processed
// document (mdfeProc, or MDFeProc, with the authority's protMDFe), back into a TMDFe.
//
// It fills the model in place and never empties it first: a group the document lacks leaves what the
// model held; inside a group that is there, a missing element is stored as its empty value, and
// every list is emptied and refilled in document order. It checks nothing (sizes, check digits, the
// key against the fields): what the layout allows it reads, what it does not know it ignores.
//
// Text is UTF-8 throughout: Arquivo goes to the parser as it stands, so accented texts come back
// unchanged.

#include "fiscal/mdfe/model/REVuMDFeClasses.h"

#include "fiscal/common/dfe/REVuXmlReader.h"

namespace mdfe {

class TMDFeXmlReader : public TREVuXmlReader {
public:
    // A reader that fills `aOwner` (not owned; it must outlive the reader, or be null, which LerXml
    // refuses).
    explicit TMDFeXmlReader(TMDFe* aOwner);

    // The model to fill.
    TMDFe* MDFe = nullptr;

    // Reads Arquivo into MDFe; returns true when it gets to the end. Throws Exception with
    // "Destino não informado, informe a classe [TMDFe] de destino." without a model, "Arquivo xml da
    // MDFe não carregado." for an empty Arquivo, "Arquivo xml incorreto." when the document element
    // has no infMDFe, "Não encontrei o atributo: Id" / "Não encontrei o atributo: versao" for an
    // infMDFe without them; xml::EXmlError for a text that is not well-formed; EConvertError for a
    // versao or an infNF/nNF that is not a number; EREVuException "Valor string inválido para
    // TREVuTipoAmbiente: <text>" for a protocol tpAmb other than "1" or "2". What was read before a
    // failure stays in the model.
    bool LerXml() override;
};

}  // namespace mdfe
