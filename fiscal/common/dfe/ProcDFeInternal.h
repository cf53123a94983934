#pragma once
// Text helpers shared by the processed-document builders (TProcDFe, and those of each document
// kind) and the messages that write a signature as text.

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

namespace dfe_proc_internal {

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
// The protocol date-time as yyyy-mm-ddThh:nn:ss, followed by the offset of `uf` when `comFuso`
// (FusoHorarioMinutosUF).
std::string FormatarDhRecbto(TDateTime dhRecbto, std::string_view uf, bool comFuso);

}  // namespace dfe_proc_internal
