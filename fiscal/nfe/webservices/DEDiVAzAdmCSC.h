#pragma once
// The NFC-e security-code (CSC) administration messages: the request admCscNFCe and the reader of
// its reply retAdmCscNFCe.

#include "fiscal/nfe/conversions/dfeConversaoNFe.h"
#include "fiscal/common/dfe/NFeLista.h"

#include "platform/rtl/DateTime.h"

#include <string>

class TAdmCSCNFCe {
public:
    std::string Versao;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taHomologacao;
    TdfeIndOperacao indOP = TdfeIndOperacao::ioConsultaCSC;
    std::string raizCNPJ;   // written unchanged
    int idCsc = 0;
    std::string codigoCsc;

    // The request text; only a revocation names the code (idCsc as six digits).
    std::string GerarXML() const;
    // The current time as "yyyymmddhhnnss" + "-ped-csc.xml".
    std::string ObterNomeArquivo() const;
};

class TRetdadosCscCollectionItem : public TNFeObjeto<TRetdadosCscCollectionItem> {
public:
    int idCsc = 0;
    std::string codigoCsc;
};
using TRetdadosCscCollection = TNFeLista<TRetdadosCscCollectionItem>;

class TRetAdmCSCNFCe {
public:
    std::string versao;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taHomologacao;
    TdfeIndOperacao indOP = TdfeIndOperacao::ioConsultaCSC;
    int cStat = 0;
    std::string xMotivo;
    TRetdadosCscCollection dadosCsc;  // in reply order
    std::string XmlRetorno;           // the text to read
    std::string MsgErro;              // why the last LerXml gave false (the element named); "" otherwise

    // Reads XmlRetorno; the codes replace those of an earlier reading; numbers with nothing guessed
    // ("10A" is no cStat). False for an empty or unreadable text or a value not of its kind, with the
    // reason in MsgErro; values read so far are kept. Never throws.
    bool LerXml();
};
