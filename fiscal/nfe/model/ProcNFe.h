#pragma once
// The processed NF-e (nfeProc): the signed NFe element followed by the authority's protocol
// protNFe. Built from the texts the web-service layer hands over, or from files: the signed NF-e
// plus a batch-receipt reply, a status-consult reply or the protocol values set on the object.
// Problems become alerts of the generator, never exceptions.

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/dfeGerador.h"
#include "platform/rtl/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

class TProcNFe {
public:
    TProcNFe() = default;
    // Copies every property but the generator (the copy keeps its own output and alerts).
    TProcNFe(const TProcNFe& other) { Assign(other); }
    TProcNFe& operator=(const TProcNFe& other)
    {
        Assign(other);
        return *this;
    }
    // Copies every property of `source` except Gerador.
    void Assign(const TProcNFe& source);

    // The generator that receives the output text (ArquivoFormatoXML) and the alerts; owned.
    TGerador& Gerador() { return m_gerador; }
    const TGerador& Gerador() const { return m_gerador; }

    std::string PathNFe;             // file with the signed NF-e (file mode)
    std::string PathRetConsReciNFe;  // file with a batch-receipt reply
    std::string PathRetConsSitNFe;   // file with a status-consult reply
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    std::string chNFe;
    TDateTime dhRecbto;
    // The offset dhRecbto was read with, minutes east of UTC; none when unknown (then the protocol
    // state's legal time, as FormatarDhRecbto writes it).
    std::optional<int> FusoRecbto;
    std::string nProt;
    std::string digVal;
    int cStat = 0;
    std::string xMotivo;
    std::string Versao;  // written on nfeProc and protNFe ("4.00")
    int cMsg = 0;
    std::string xMsg;
    std::string XML_NFe;   // the signed document text (input, or loaded in file mode)
    std::string XML_prot;  // the protNFe element text (input, or built)

    // Builds the processed document into Gerador().ArquivoFormatoXML. With XML_NFe and XML_prot both
    // empty they are first built from the files (alerts XR01 "Nenhum valor informado", XR04 and XR06
    // "Arquivo não encontrado"). Writes the output only when there is no alert and both texts are
    // present; otherwise the previous output stays. Returns true when the generator holds no alert.
    // Never throws for missing files or content.
    bool GerarXML();

private:
    TGerador m_gerador;
};

// The namespace of the published NF-e schema.
inline constexpr std::string_view kNFeNamespace = "http://www.portalfiscal.inf.br/nfe";

// The offset, minutes east of UTC, of the dhRecbto of a protNFe text; none when it has none or the
// text cannot be read.
std::optional<int> FusoDoProtocolo(std::string_view protNFe);
