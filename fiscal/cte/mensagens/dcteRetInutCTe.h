#pragma once
// The reader of the authority's reply to a number-voiding request (retInutCTe), also of a stored
// voiding file that holds the request and the reply together. It reads with the text reader: groups
// found by their exact tag, fields inside the selected group whatever their letter case.

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/dfeLeitor.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace cte {

class TRetInutCTe {
public:
    TLeitor Leitor;  // its Arquivo is the text to read, set by the caller
    std::string versao;
    std::string Id;  // the Id of the request's infInut, when the text holds the request
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    std::string xJust;
    int cUF = 0;
    int ano = 0;
    std::string CNPJ;
    int Modelo = 0;
    int Serie = 0;
    int nCTIni = 0;
    int nCTFin = 0;
    TDateTime dhRecbto;
    std::string nProt;

    // Reads retInutCTe (or, without it, the first infInut): versao, tpAmb, verAplic, cStat, xMotivo
    // and cUF; only for cStat 102 (range voided) ano, CNPJ, mod, serie, the range, dhRecbto and
    // nProt; then xJust of the first infInut (the request's, in a stored file). False for a text with
    // neither group and on a value that cannot be read, keeping what was read. Never throws.
    bool LerXml();
};

}  // namespace cte
