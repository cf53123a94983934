#include "fiscal/common/dfe/REVuXmlReader.h"

#include "platform/rtl/Encoding.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

#include <iterator>

bool TREVuXmlReader::CarregarArquivo(const std::string& caminho)
{
    TStringList linhas;
    linhas.LoadFromFile(caminho);
    Arquivo = linhas.Text();
    return true;
}

bool TREVuXmlReader::CarregarArquivo(std::istream& stream)
{
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
    Arquivo = IsValidUtf8(bytes) ? bytes : Win1252ToUtf8(bytes);
    return true;
}

void TREVuXmlReader::CarregarDocumento() { m_document = xml::TXmlDocument::Parse(Arquivo); }

Variant TREVuXmlReader::ObterConteudo(xml::TXmlNode node, TREVuTipoCampo tipo, bool floatIsIntString) const
{
    return ObterConteudoTag(node, tipo, floatIsIntString);
}

TREVuDataHoraXml TREVuXmlReader::ObterDataHora(xml::TXmlNode node) const { return ObterDataHoraTag(node); }

std::string TREVuXmlReader::ObterCNPJCPF(xml::TXmlNode node) const { return ObterCNPJCPFTag(node); }
