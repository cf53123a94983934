#pragma once
// The IBGE localities service as the source of states and cities of the city tables: plain HTTPS
// GETs whose JSON replies become states and cities.

#include "fiscal/common/dfe/REVuIBGE.h"

#include "platform/net/Http.h"

#include <string>
#include <string_view>
#include <vector>

// The address of the localities service.
inline constexpr const char* kREVuIBGEUrlBase = "https://servicodados.ibge.gov.br";

// The states of a reply of the state list: "id", "sigla", "nome" and the "regiao"'s "sigla" and
// "nome". Throws EREVuJsonException for a text that is not JSON and EREVuIBGEException "Resposta de
// UFs inválida" when it is not an array.
std::vector<TREVuIBGEUF> IBGELerUFsJSon(std::string_view json);

// The cities of a reply of a city list: "id", "nome" and the state ("id", "sigla" of "UF") from
// "microrregiao"/"mesorregiao", else from "regiao-imediata"/"regiao-intermediaria". MunicipioIdx
// is left empty. Throws as IBGELerUFsJSon ("Resposta de Cidades inválida").
std::vector<TREVuIBGECidade> IBGELerCidadesJSon(std::string_view json);

// The figures of a statistics reply: per indicator ("id"), per place of "res" ("localidade"), the
// value of the last member of its "res" object read as a number (0 for an empty object). Throws
// EREVuJsonException for a text that is not JSON and EREVuIBGEException "Resposta de Estatísticas
// inválida" when it is not an array.
std::vector<TREVuIBGEIndicador> IBGELerEstatisticasJSon(std::string_view json);

// The reply body as UTF-8: kept when the reply declares UTF-8 or no character set (JSON's own
// default), read as Windows-1252 when it names another one.
std::string IBGETextoDaResposta(const net::THttpResponse& resposta);

// A source that downloads from `urlBase` with `opcoes` (the server certificate and host name are
// always checked). Its calls throw the network layer's exceptions (net::ETimeout, net::EHttpStatus,
// ...) and those of the two readers above.
TREVuIBGEFonte IBGEFonteWeb(net::THttpOptions opcoes = {}, std::string urlBase = kREVuIBGEUrlBase);
