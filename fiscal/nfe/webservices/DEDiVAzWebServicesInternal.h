#pragma once
// Rules of the NF-e services worth testing on their own, free of the component.

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>

class TDEDiVAz;
class NotaFiscal;
namespace xml {
class TXmlNode;
}

namespace nfe_webservices {

// Whether `data` (a wall time of state `uf`) falls in a Brazilian summer time: only for MT, MS, GO,
// MG, ES, RJ, SP, PR, SC, RS and DF, from the third Sunday of October (in 2018 the first Sunday of
// November) to the third Sunday of February (a week later when that Sunday is the carnival Sunday).
// No summer time began after 2018.
bool EhHorarioDeVerao(TDateTime data, std::string_view uf);

// Whether `url` lies on the host of the shared authority of the southern region (svrs.rs.gov.br).
bool UrlDaSVRS(std::string_view url);

// The receipt time a status reply shows: the shared southern authority answers an hour ahead, so
// when `url` is its host, `dhRecbto` is more than 50 whole minutes away from `agora` (either way)
// and state `uf` is not in summer time then, the reply's time less one hour; otherwise `dhRecbto`.
TDateTime AjustarDhRecbtoSVRS(std::string_view url, TDateTime dhRecbto, TDateTime agora, std::string_view uf);

// `xml` without its leading XML declaration.
std::string SemDeclaracaoXml(const std::string& xml);

// Saves an invoice brought up to date: its own file (NomeArq) when it exists, then under its
// computed name when that is another. Throws as NotaFiscal::GravarXML.
void GravarNotaAtualizada(TDEDiVAz& nfe, NotaFiscal& nota);

// The trimmed text, the integer and the environment of child `nome` of `no` (any namespace); "",
// 0 and `atual` when absent (or, for the environment, unreadable). The integer is read with nothing
// guessed (ObterValorElemento): a text that is not one ("10A", "1.03", "-5") throws EConvertError
// naming the element.
std::string TextoTag(const xml::TXmlNode& no, std::string_view nome);
int InteiroTag(const xml::TXmlNode& no, std::string_view nome);
TREVuTipoAmbiente AmbienteTag(const xml::TXmlNode& no, TREVuTipoAmbiente atual);

// What a service does with the verdict of its reply reader: nothing when the reply was read (`lido`)
// or was not there to read (no `motivo`); a reply the reader refused, with `motivo` naming the
// element, throws EDEDiVAzException "Resposta do serviço <servico> recusada: <motivo>", so that a
// code the reader could not take is never taken for another.
void ExigirResposta(bool lido, const std::string& motivo, std::string_view servico);

} // namespace nfe_webservices
