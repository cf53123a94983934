// The events of a batch read back from an event document.
#include "fiscal/nfe/events/DEDiVAzEnvEvento.h"

#include "fiscal/nfe/webservices/DEDiVAzRetEnvEvento.h"

#include "platform/rtl/Paths.h"

bool TEventoNFe::LerXMLFromString(const std::string& texto)
{
    TRetEventoNFe leitor;
    leitor.XmlRetorno = texto;
    const bool lido = leitor.LerXml();
    TInfEventoCollectionItem& item = Evento.New();
    item.XML = texto;
    if (!lido)
        return false;
    item.InfEvento = leitor.InfEvento;
    item.InfEvento.SetcOrgao(leitor.InfEvento.cOrgao());
    item.signature.URI = leitor.signature.URI;
    item.signature.DigestValue = leitor.signature.DigestValue;
    item.signature.SignatureValue = leitor.signature.SignatureValue;
    item.signature.X509Certificate = leitor.signature.X509Certificate;
    if (leitor.retEvento.Count() > 0) {
        item.RetInfEvento = leitor.retEvento[0].RetInfEvento;
        item.RetInfEvento.NomeArquivo.clear();
        item.RetInfEvento.chNFePend.Clear();
    }
    return true;
}

bool TEventoNFe::LerXML(const std::string& arquivo)
{
    std::string texto;
    try {
        texto = ReadTextFile(arquivo);
    } catch (const std::exception&) {
    }
    return LerXMLFromString(texto);
}
