#pragma once
// The situation consult of one CT-e by its access key: the request consSitCTe and the file name it
// is kept under. The SOAP envelope around it is the web-service base's.

#include "fiscal/common/dfe/REVuDFeConversao.h"

#include <string>

namespace cte {

class TConsSitCTe {
public:
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string chCTe;   // the key consulted; only its digits are sent
    std::string Versao;  // the versao attribute ("4.00")

    // The request on one line, without XML declaration: consSitCTe in the CT-e namespace with
    // versao, then tpAmb ("1" production, "2" homologation), xServ "CONSULTAR" and chCTe. The key
    // goes as its digits only and the version escaped, so no typed text can change the message.
    std::string GerarXML() const;
    // The digits of chCTe followed by "-ped-sit.xml".
    std::string ObterNomeArquivo() const;
};

}  // namespace cte
