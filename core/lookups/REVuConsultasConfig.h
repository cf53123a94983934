#pragma once
// The settings of the outside lookups in the terminal's settings file: section CEP for the
// postal-code lookup and section CNPJ for the CNPJ lookup. Access keys, users, passwords, tokens and
// the proxy passwords are kept there in the secret store's protected form.

#include "core/lookups/REVuCEP.h"
#include "core/lookups/REVuConsultaCNPJ.h"

#include "platform/rtl/IniFile.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kSecaoConfigCEP = "CEP";
inline constexpr const char* kSecaoConfigCNPJ = "CNPJ";

// The plain text of a secret as the settings file stores it; throws what the secret store throws for
// a value it cannot open.
using TRevelarSegredo = std::function<std::string(const std::string& armazenado)>;

// Section CEP into `cep`: CHAVEACESSO, USUARIO, SENHA, PROXYHOST, PROXYPORT, PROXYUSER, PROXYPASS and
// one HOST_<service> per service (HOST_ViaCep=https://viacep.com.br). A key that is absent leaves the
// component's value.
void LerConfigCEP(const TMemIniFile& ini, const TRevelarSegredo& revelar, TREVuCEP& cep);
// Section CNPJ into `cnpj`: USUARIO (the services' token), SENHA, PROXYHOST, PROXYPORT, PROXYUSER,
// PROXYPASS, HOST_BRASILAPI, HOST_RECEITAWS, HOST_CNPJWS, HOST_CNPJWS_PUBLICO and HOST_MINHARECEITA.
void LerConfigCNPJ(const TMemIniFile& ini, const TRevelarSegredo& revelar, TREVuConsultaCNPJ& cnpj);

// (section, key) of every secret of the two sections, for the protection of values written by hand.
const std::vector<std::pair<const char*, const char*>>& SegredosConfigConsultas();
