#include "fiscal/nfe/xml/NFeXmlWriterDet.h"

xml::TXmlNode TNFeXmlDetWriter::GerarDet(xml::TXmlNode, const TDetCollectionItem&, int)
{
    return {};
}

void TNFeXmlDetWriter::GerarTotaisReforma(xml::TXmlNode)
{
}
