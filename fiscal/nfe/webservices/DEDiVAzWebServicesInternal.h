#pragma once
// Rules of the NF-e services worth testing on their own, free of the component.

#include "platform/rtl/DateTime.h"

#include <string_view>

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

} // namespace nfe_webservices
