#pragma once
// Text helpers shared by the two processed-document builders (TProcNFe and TProcDFe).

#include "fiscal/common/dfe/REVuDFeConversao.h"

#include <string>
#include <string_view>

namespace nfe_proc_internal {

// The text from `inicio` (included) to the first `fim` after it (included); "" when either is missing.
std::string RecortarTexto(std::string_view texto, std::string_view inicio, std::string_view fim);
// The content of the first element `nome` of `texto`, unchanged; "" when absent.
std::string PrimeiroElementoTexto(std::string_view texto, std::string_view nome);
// `s` with &, <, > and " written as entities.
std::string EscaparTexto(std::string_view s);
// The characters after the first `Id="` + `prefixo` up to the next quote; "" when absent.
std::string ChaveDoXml(std::string_view xml, std::string_view prefixo);
// The protocol element `nomeProt` built from a status-consult reply.
std::string ProtocoloDaConsulta(std::string_view reply, std::string_view versao, std::string_view nomeProt,
                                std::string_view nomeCh);
// The protocol element `nomeProt` built from values (texts escaped, dhRecbto already formatted).
std::string ProtocoloDosValores(std::string_view versao, std::string_view nomeProt, std::string_view nomeCh,
                                std::string_view id, TREVuTipoAmbiente tpAmb, std::string_view verAplic,
                                std::string_view chave, std::string_view dhRecbto, std::string_view nProt,
                                std::string_view digVal, int cStat, std::string_view xMotivo, int cMsg,
                                std::string_view xMsg);
// "SV" when verAplic starts with it, otherwise the state of the key's first two digits.
std::string UFDoProtocolo(std::string_view verAplic, std::string_view chave);

}  // namespace nfe_proc_internal
