#pragma once
// The parties of a CT-e family document: issuer, service taker of the CT-e OS and simplified CT-e,
// sender with its collection place, dispatcher, receiver and addressee with its delivery place, and
// the two address shapes they (and the GTV-e's origin and destination) use.

#include "fiscal/cte/conversions/dcteConversaoCTe.h"
#include "fiscal/cte/model/REVuCTeLacres.h"

#include "fiscal/common/dfe/REVuDFeConversao.h"

#include <string>

namespace cte {

// The address without country: enderEmit, and the GTV-e's origem and destino. The postal code is an
// integer, so a leading zero is not kept; the writer pads it.
class TEnderEmit {
public:
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;  // IBGE municipality code
    std::string xMun;
    int CEP = 0;
    std::string UF, fone;
};

// The address with country: the sender's, dispatcher's, receiver's, addressee's and both takers'.
class TEndereco {
public:
    std::string xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun;
    int CEP = 0;
    std::string UF;
    int cPais = 0;
    std::string xPais;
};

// emit.
class TEmit {
public:
    std::string CNPJ, IE, IEST, xNome, xFant;
    TEnderEmit enderEmit;
    TCRT CRT = TCRT::crtNenhum;  // crtNenhum writes nothing
};

// toma: the taker as a group of its own (CT-e OS, simplified CT-e).
class TToma {
public:
    std::string CNPJCPF, IE, xNome, xFant, fone;
    TEndereco enderToma;
    std::string email;
    TdcteTomador Toma = TdcteTomador::tmRemetente;
    TindIEDest indIEToma = TindIEDest::inContribuinte;
    std::string ISUF;  // SUFRAMA registration
};

// locColeta: where the sender hands over the cargo.
class TLocColeta {
public:
    std::string CNPJCPF, xNome, xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun, UF;
};

// rem.
class TRem {
public:
    std::string CNPJCPF, IE, xNome, xFant, fone;
    TEndereco enderReme;
    std::string email;
    TLocColeta locColeta;
};

// exped.
class TExped {
public:
    std::string CNPJCPF, IE, xNome, fone;
    TEndereco enderExped;
    std::string email;
};

// receb.
class TReceb {
public:
    std::string CNPJCPF, IE, xNome, fone;
    TEndereco enderReceb;
    std::string email;
};

// locEnt: where the cargo is delivered to the addressee.
class TLocEnt {
public:
    std::string CNPJCPF, xNome, xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    std::string xMun, UF;
};

// dest.
class TDest {
public:
    std::string CNPJCPF, IE, xNome, fone, ISUF;
    TEndereco enderDest;
    std::string email;
    TLocEnt locEnt;
};

}  // namespace cte
