#pragma once
// The request that voids a range of CT-e numbers never used (inutCTe), written with the text
// generator, with its signature when the request holds one; and the reading back of a stored voiding
// file (the request, its signature and the authority's reply together).

#include "fiscal/cte/mensagens/dcteRetInutCTe.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/common/dfe/dfeGerador.h"
#include "fiscal/common/dfe/dfeLeitor.h"

#include <string>

namespace cte {

class TinutCTe {
public:
    // An empty request; its generator replaces line breaks of texts by ";".
    TinutCTe();

    TLeitor Leitor;    // the reader of LerXMLFromString
    TGerador Gerador;  // the request text (ArquivoFormatoXML) and its alerts
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    int cUF = 0;
    int ano = 0;       // two digits are written
    std::string CNPJ;  // only its digits are written
    int modelo = 0;    // 57 or 67
    int serie = 0;
    int nCTIni = 0;
    int nCTFin = 0;
    std::string xJust;
    std::string ID;    // built by GerarXML, or read back
    TRetInutCTe RetInutCTe;  // the reply found by LerXMLFromString
    std::string Versao;      // the versao attribute, as it stands
    TSignature signature;

    // Builds the request into Gerador (cleared first) and sets ID: "ID" + cUF in 2 digits + the
    // digits of CNPJ + modelo in 2 + serie in 3 + nCTIni in 9 + nCTFin in 9 (41 characters for a
    // CNPJ); an ano above 2000 loses 2000 (the property too). The justification is cleaned (accents,
    // double blanks, line breaks as ";") and escaped. The Signature follows infInut when its URI is
    // set (GerarSignatureGerador). Every problem is an alert: "DP04" ID shorter than 39 characters,
    // "DP07" a state code that is not one, "DP09" a CNPJ that fails its check, "DP13" "O numero final
    // não pode ser menor que o inicial", and the generator's own for empty and out-of-size fields.
    // The request is written in full all the same. True when no alert was recorded; never throws.
    bool GerarXML();
    // LerXMLFromString of the file's text; false for a file that cannot be read.
    bool LerXML(const std::string& arquivo);
    // Fills the request fields from its infInut (ID, Versao of inutCTe, tpAmb, cUF, ano, CNPJ, mod,
    // serie, nCTIni, nCTFin, xJust), the signature from its Signature and RetInutCTe from the reply in
    // the same text (the request's ID and tpAmb taken from the reply when the text has no request).
    // Returns the reply reading's result: false for a text with neither retInutCTe nor infInut and on
    // a value that cannot be read, keeping what was read. Never throws.
    bool LerXMLFromString(const std::string& texto);
};

}  // namespace cte
