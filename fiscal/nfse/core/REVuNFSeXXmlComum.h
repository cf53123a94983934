#pragma once
// What the NFS-e writer and reader bases share: the service-list table, the municipality lookup in
// the provider table and the general decimal text of the service description.

#include "fiscal/nfse/core/REVuNFSeXProvider.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StringList.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <typeinfo>

namespace nfse {

// Fills an empty `tabela` with the service-list table: the file the provider's
// ConfigGeral().IniTabServicos names (trimmed) when it exists and has content, else the built-in
// table (empty in this build). Bytes that are not UTF-8 are read as Windows-1252.
void CarregarTabelaServicos(IREVuNFSeXProvider& provider, TStringList& tabela);
// The description of item `codigo` (its digits): the outside "TabServicos.txt" when the provider's
// ConfigGeral().TabServicosExt, otherwise key "Descricao" of the section of the digits in `tabela`,
// which is loaded into `ini` first. "" when absent.
std::string DescricaoServicoTabela(IREVuNFSeXProvider& provider, const TStringList& tabela, TMemIniFile& ini,
                                   std::string_view codigo);
// Key "Nome" of section `codigo` of `iniParams`, its key "UF" into `uf`; both "" when absent or
// when `iniParams` is null.
std::string NomeMunicipioUFTabela(const TMemIniFile* iniParams, int codigo, std::string& uf);
// The shortest general decimal text of `v` (up to 15 significant digits, no thousands) with
// `separador` as the decimal separator.
std::string DecimalGeral(double v, char separador);
std::string DecimalGeral(Currency v, char separador);

// The class name of `objeto` without its namespace, as the "not implemented" messages name it.
template <class T>
std::string NomeDaClasse(const T& objeto)
{
    const char* bruto = typeid(objeto).name();
    int status = 0;
    char* nome = abi::__cxa_demangle(bruto, nullptr, nullptr, &status);
    std::string texto = status == 0 && nome ? nome : bruto;
    std::free(nome);
    const auto pos = texto.rfind("::");
    return pos == std::string::npos ? texto : texto.substr(pos + 2);
}

}  // namespace nfse
