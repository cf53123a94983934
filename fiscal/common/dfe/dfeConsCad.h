#pragma once
// The taxpayer register consult: the request for the records of a state registration, CNPJ or
// CPF in one state, and the reply with each record's situation, credit indicators, activity dates
// and address. The envelope and transport belong to the web-service base.

#include "fiscal/common/dfe/dfeConsStatServ.h"

#include "platform/rtl/DateTime.h"

#include <string>

// The register consult request.
class TConsCad {
public:
    std::string UF;
    std::string IE;
    std::string CNPJ;
    std::string CPF;
    std::string Versao;

    // The request text, in the NF-e namespace whatever the caller's document kind, with exactly one
    // identifier: IE when given, otherwise CNPJ when given, otherwise CPF (also when empty). The
    // values are XML-escaped.
    std::string GerarXML() const;
};

// One register record (infCad).
class TInfCadCollectionItem {
public:
    std::string IE;
    std::string CNPJ;
    std::string CPF;
    std::string UF;
    int cSit = 0;  // situation
    int indCredNFe = 0;
    int indCredCTe = 0;
    std::string xNome;
    std::string xFant;
    std::string xRegApur;  // tax regime
    int CNAE = 0;
    TDateTime dIniAtiv;
    TDateTime dUltSit;
    TDateTime dBaixa;
    std::string IEUnica;
    std::string IEAtual;
    std::string xLgr;
    std::string nro;
    std::string xCpl;
    std::string xBairro;
    int cMun = 0;
    std::string xMun;
    std::string CEP;
};
using TInfCadCollection = TDFeMsgLista<TInfCadCollectionItem>;

// The register consult reply.
class TRetConsCad {
public:
    std::string versao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    std::string UF;
    std::string IE;
    std::string CNPJ;  // left-filled with zeros to 14 when shorter
    std::string CPF;   // left-filled with zeros to 11 when shorter
    TDateTime dhCons;
    int cUF = 0;
    TInfCadCollection InfCad;
    std::string XmlRetorno;  // the reply text to read
    std::string MsgErro;     // why the last LerXML gave false (the element named); "" otherwise

    // Reads XmlRetorno; the records replace those of an earlier reading. Numbers and dates are read
    // with nothing guessed (ObterValorElemento: "10A" is no cStat); the activity code CNAE keeps
    // its digits, as states send it with its mask. False for an empty or malformed text or a value
    // not of its kind, with the reason in MsgErro; values read so far are kept.
    bool LerXML();
};
