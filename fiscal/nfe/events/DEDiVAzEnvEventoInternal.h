#pragma once
// What the files of the envEvento writer share: the type rules of the writer and the document
// element of the authors and recipients.

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/REVuXmlWriter.h"

#include <string>
#include <string_view>

// The field kinds the event writer uses.
inline constexpr auto tcStr = TREVuTipoCampo::tcStr;
inline constexpr auto tcInt = TREVuTipoCampo::tcInt;
inline constexpr auto tcInt64 = TREVuTipoCampo::tcInt64;
inline constexpr auto tcDat = TREVuTipoCampo::tcDat;
inline constexpr auto tcDe2 = TREVuTipoCampo::tcDe2;
inline constexpr auto tcDe4 = TREVuTipoCampo::tcDe4;
inline constexpr auto tcDe6 = TREVuTipoCampo::tcDe6;

// Notes that element `tag` occurs more often than `maximo` allows.
void AlertaOcorrencias(TREVuXmlWriter& w, std::string_view id, std::string_view tag, int maximo);

// True for the types whose detEvento the writer knows; any other type gets no detEvento.
bool EventoNFeComDetalhe(TREVuTipoEvento tipo);
// True for the types whose detail always keeps its accents: the interested party, the cancellation
// of a reconciliation and the tax-reform events bar the generic cancellation.
bool EventoNFeMantemAcentos(TREVuTipoEvento tipo);

// A CNPJ element (text 14) for a 14-digit `documento`, a CPF element (text 11) for anything else,
// with "Conteúdo inválido" when its check digits fail.
void GerarCNPJouCPF(TREVuXmlWriter& w, xml::TXmlNode pai, std::string_view idCNPJ, std::string_view idCPF,
                    const std::string& documento);
