#pragma once
// The identification of a manifest (infMDFe's attributes and the ide group, with the loading
// municipalities and the states crossed) and its issuer (emit with its address).

#include "fiscal/mdfe/conversions/dmdfeConversaoMDFe.h"

#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace mdfe {

// The attributes of infMDFe.
class TinfMDFe {
public:
    bool operator==(const TinfMDFe&) const = default;
    std::string Id;     // "MDFe" and the 44-digit access key, set by the writer
    double versao = 0;  // layout version, 1.00 or 3.00
};

// infMunCarrega: a loading municipality.
class TinfMunCarregaCollectionItem {
public:
    bool operator==(const TinfMunCarregaCollectionItem&) const = default;
    int cMunCarrega = 0;  // IBGE code
    std::string xMunCarrega;
};
using TinfMunCarregaCollection = TNFeLista<TinfMunCarregaCollectionItem>;

// infPercurso: a state crossed on the way.
class TinfPercursoCollectionItem {
public:
    bool operator==(const TinfPercursoCollectionItem&) const = default;
    std::string UFPer;
};
using TinfPercursoCollection = TNFeLista<TinfPercursoCollectionItem>;

// ide.
class TIde {
public:
    bool operator==(const TIde&) const = default;
    int cUF = 0;  // IBGE code of the issuer's state
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taProducao;
    TTpEmitenteMDFe tpEmit = TTpEmitenteMDFe::teTransportadora;
    TTransportadorMDFe tpTransp = TTransportadorMDFe::ttNenhum;
    std::string modelo;  // "58"
    int serie = 0;
    int nMDF = 0;
    int cMDF = 0;  // numeric code of the access key, set by the writer
    int cDV = 0;   // check digit of the access key, set by the writer
    // Which of rodo, aereo, aquav and ferrov the manifest carries.
    TModalMDFe modal = TModalMDFe::moRodoviario;
    TDateTime dhEmi;
    TREVuTipoEmissao tpEmis = TREVuTipoEmissao::teNormal;
    TREVuProcessoEmissao procEmi = TREVuProcessoEmissao::peAplicativoContribuinte;
    std::string verProc;
    std::string UFIni, UFFim;
    TinfMunCarregaCollection infMunCarrega;
    TinfPercursoCollection infPercurso;
    TDateTime dhIniViagem;
    TIndicador indCanalVerde = TIndicador::tiNao;        // layout 3.00
    TIndicador indCarregaPosterior = TIndicador::tiNao;  // layout 3.00
};

// enderEmit.
class TenderEmit {
public:
    bool operator==(const TenderEmit&) const = default;
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;  // IBGE code
    std::string xMun;
    int CEP = 0;
    std::string UF, fone, email;
};

// emit.
class Temit {
public:
    bool operator==(const Temit&) const = default;
    std::string CNPJCPF;  // digits of the CNPJ or the CPF
    std::string IE, xNome, xFant;
    TenderEmit enderEmit;
};

}  // namespace mdfe
