#pragma once
// The voiding of a range of invoice numbers: the request inutNFe (writer and reader, also of the
// saved ProcInutNFe that joins request and reply) and the reader of the reply retInutNFe.

#include "fiscal/common/dfe/REVuXmlBase.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace xml {
class TXmlNode;
}

class TRetInutNFe {
public:
    std::string versao;
    std::string Id;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taHomologacao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    std::string xJust;
    int cUF = 0;
    int ano = 0;
    std::string CNPJ;   // the CNPJ or, when the reply names none, the CPF
    int Modelo = 0;
    int Serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    TDateTime dhRecbto;
    std::string nProt;
    std::string XmlRetorno;   // the text to read
    std::string MsgErro;      // why the last LerXml gave false (the element named); "" otherwise

    // Reads XmlRetorno: a retInutNFe, or the retInutNFe inside a ProcInutNFe; numbers with nothing
    // guessed ("10A" is no cStat). False for an empty or unreadable text or a value not of its kind,
    // with the reason in MsgErro; values read so far are kept. Never throws.
    bool LerXml();
};

class TinutNFe {
public:
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taHomologacao;
    int cUF = 0;
    int ano = 0;          // the year; GerarXML keeps two digits of it
    std::string CNPJ;     // the issuer's CNPJ or CPF (its digits count)
    int modelo = 55;
    int serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    std::string xJust;
    std::string ID;
    std::string Versao;
    TRetInutNFe RetInutNFe;
    TSignature signature;  // written back only when it was read from a file (its URI is set)
    std::string XML;       // the text last read

    // The request text; sets ID ("ID" + state + year + document + model + series + first and last
    // number, zero-padded; a CPF of state 51 is padded with "000" in the Id only) and reduces a
    // four-digit ano to two digits.
    std::string GerarXML();
    // The digits of ID + "-ped-inu.xml".
    std::string ObterNomeArquivo() const;
    // Reads an inutNFe or a ProcInutNFe (request and reply) into the fields and RetInutNFe. False
    // when the text cannot be parsed; never throws.
    bool LerXMLFromString(const std::string& texto);
    // LerXMLFromString of the file's text; false also for a file that cannot be read.
    bool LerXML(const std::string& arquivo);

private:
    void LerInfInut(const xml::TXmlNode& inf);
};
