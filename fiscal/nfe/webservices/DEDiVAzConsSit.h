#pragma once
// The protocol-consult request (consSitNFe) and the reader of its reply (retConsSitNFe), which the
// synchronous batch send reuses.

#include "fiscal/common/dfe/ProcDFe.h"
#include "fiscal/nfe/webservices/DEDiVAzRetEnvEvento.h"

#include <memory>
#include <string>

class TConsSitNFe {
public:
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taHomologacao;
    std::string chNFe;
    std::string Versao;

    // The request text.
    std::string GerarXML() const;
    // The digits of chNFe + "-ped-sit.xml".
    std::string ObterNomeArquivo() const;
};

// The cancellation record of the older layouts.
class TRetCancNFe {
public:
    std::string versao;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    std::string chNFE;
    TDateTime dhRecbto;
    std::string nProt;
};

class TRetConsSitNFe {
public:
    explicit TRetConsSitNFe(const std::string& versao);

    std::string versao;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TDateTime dhRecbto;
    std::string chNfe;
    std::string nRec;
    std::string XMLprotNFe;   // the whole protNFe element
    TProcDFe protNFe;
    TRetCancNFe retCancNFe;
    TRetEventoNFeCollection procEventoNFe;
    std::string XmlRetorno;

    // True when read; false for an empty or unreadable text (no exception).
    bool LerXml();
};
