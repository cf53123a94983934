#pragma once
// The distribution document of an authorised CT-e family document: the signed document and its
// protocol protCTe side by side in a wrapper, "cteProc", "cteOSProc", "GTVeProc" or "cteSimpProc"
// (chosen from the key's model and the document's element). Built from the two texts the web
// services hand over, or, with both texts empty, from files: the signed CT-e plus a receipt-consult
// reply, a situation-consult reply or the protocol values set on the object. Problems become alerts
// of the generator, never exceptions.

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/dfeGerador.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

namespace cte {

// The namespace of the published CT-e schemas.
inline constexpr std::string_view kCTeNamespace = "http://www.portalfiscal.inf.br/cte";

class TProcCTe {
public:
    // The generator that receives the output (ArquivoFormatoXML) and the alerts (ListaDeAlertas);
    // owned.
    TGerador& Gerador() { return m_gerador; }
    const TGerador& Gerador() const { return m_gerador; }

    std::string PathCTe;             // the signed CT-e (file mode)
    std::string PathRetConsReciCTe;  // a receipt-consult reply (file mode)
    std::string PathRetConsSitCTe;   // a situation-consult reply (file mode)
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    std::string chCTe;
    TDateTime dhRecbto;
    std::string nProt;
    std::string digVal;
    int cStat = 0;
    std::string xMotivo;
    std::string Id;      // infProt's Id of a protocol built from the values (left out when empty)
    std::string Versao;  // written on the wrapper and on a built protCTe ("4.00")
    int cMsg = 0;
    std::string xMsg;
    std::string XML_CTe;   // the signed document (input, or read in file mode)
    std::string XML_prot;  // the whole protCTe element (input, or built in file mode)

    // Builds the distribution document into Gerador().ArquivoFormatoXML: the XML declaration, then
    // the wrapper with versao and the CT-e namespace holding the document element and XML_prot.
    //
    // With XML_CTe and XML_prot both empty they are first built (file mode): XML_CTe from PathCTe, and
    // XML_prot from the receipt reply (the protCTe of the document's key that carries a protocol
    // number), from the situation reply (its infCanc for status 101, else its infProt) or, with no
    // reply file, from the values above. Alerts of file mode: XR04 (the CT-e file is missing), XR01
    // "ID/CTe" (no key in it), XR06 "RECIBO/SITUAÇÃO" (no reply file and neither key nor protocol
    // number), XR06 "PROTOCOLO" or "SITUAÇÃO" (the reply file is missing), XR01 "PROTOCOLO/CTe" (a
    // protCTe of the receipt without protocol number for the key; dropped when a later one matches).
    // XR01 "CTe" when the text holds no document element of the wrapper's kind.
    //
    // The output is written only when there is no alert and both texts are present; otherwise the
    // previous output stays. Returns true when the generator holds no alert. Never throws for
    // missing files or content.
    bool GerarXML();

private:
    TGerador m_gerador;
};

}  // namespace cte
