#pragma once
// The payment information of a freight contract (infPag, with its components, instalments and bank),
// held by the road modal's ANTT group and by the payment events and their replies.

#include "fiscal/mdfe/conversions/dmdfeConversaoMDFe.h"

#include "fiscal/common/dfe/NFeLista.h"
#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace mdfe {

// Comp: one component of the payment.
class TCompCollectionItem {
public:
    bool operator==(const TCompCollectionItem&) const = default;
    TComp tpComp = TComp::tcValePedagio;
    Currency vComp;
    std::string xComp;  // what it is, with tcOutros
};
using TCompCollection = TNFeLista<TCompCollectionItem>;

// infPrazo: one instalment.
class TInfPrazoCollectionItem {
public:
    bool operator==(const TInfPrazoCollectionItem&) const = default;
    int nParcela = 0;
    TDateTime dVenc;
    Currency vParcela;
};
using TInfPrazoCollection = TNFeLista<TInfPrazoCollectionItem>;

// infBanc: the bank, or the electronic freight-payment institution, or the PIX key.
class TinfBanc {
public:
    bool operator==(const TinfBanc&) const = default;
    std::string codBanco, codAgencia;
    std::string CNPJIPEF;  // CNPJ of the payment institution
    std::string PIX;
};

// infPag: the payment to one party of the contract.
class TinfPagCollectionItem {
public:
    bool operator==(const TinfPagCollectionItem&) const = default;
    std::string xNome, CNPJCPF, idEstrangeiro;
    TCompCollection Comp;
    Currency vContrato;
    TIndicador indAltoDesemp = TIndicador::tiNao;  // high-performance operation
    TIndPag indPag = TIndPag::ipVista;
    Currency vAdiant;
    TIndicador indAntecipaAdiant = TIndicador::tiNao;  // the advance is anticipated
    TInfPrazoCollection infPrazo;
    TtpAntecip tpAntecip = TtpAntecip::taNenhum;
    TinfBanc infBanc;
};
using TinfPagCollection = TNFeLista<TinfPagCollectionItem>;

}  // namespace mdfe
