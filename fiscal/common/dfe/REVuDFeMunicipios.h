#pragma once
// The completion of an address's municipality from the IBGE table kept in a folder, as the document
// writers do it when their NormatizarMunicipios option is on: a code found by name, or a name and
// state found by code. Only the table in the folder is read; nothing is fetched while a document is
// written, so a state or city the table lacks is simply not found.

#include <memory>
#include <string>

class TREVuIBGE;

class TDFeMunicipiosIBGE {
public:
    TDFeMunicipiosIBGE();
    ~TDFeMunicipiosIBGE();
    TDFeMunicipiosIBGE(const TDFeMunicipiosIBGE&) = delete;
    TDFeMunicipiosIBGE& operator=(const TDFeMunicipiosIBGE&) = delete;

    // With code 0 and a name other than "EXTERIOR": `cMun` becomes the code of that name in state
    // `uf` (names compared without case and accents), 0 when not found. Otherwise, with an empty
    // name and a code other than 9999999: `xMun` and `uf` become the name and state of that code,
    // and a code the table lacks throws EREVuDFeException naming it. Anything else is left as it is.
    // The table is REVuIBGE.txt in `pasta`, read once on first use.
    void Normalizar(int& cMun, std::string& xMun, std::string& uf, const std::string& pasta);

private:
    std::unique_ptr<TREVuIBGE> m_ibge;
};
