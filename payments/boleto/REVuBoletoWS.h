#pragma once
// The entry points of the boletos' web services: the engine that registers, alters, writes off
// and queries titles at the bank's web service and asks for authentication tokens. The engine
// itself lives with the web services; the component reaches it through the factory registered
// here, one engine per operation.

#include "payments/boleto/REVuBoletoTipos.h"

#include "platform/rtl/DateTime.h"

#include <functional>
#include <memory>
#include <string>

class TREVuBoleto;

// The last reply of the bank to a web-service request.
class TRetornoEnvioClass {
public:
    int CodRetorno = 0;
    std::string Msg;
    int HTTPResultCode = 0;
};

// The web-service engine of one operation, bound to a component that outlives it.
class TBoletoWS {
public:
    virtual ~TBoletoWS() = default;
    // Sends each title of the component (or, with no titles and tpConsulta, runs one query) and
    // reads the replies into the titles' RetornoWeb or ListaConsultaRetornoWeb. Returns success;
    // throws the failure.
    virtual bool Enviar() = 0;
    // Clears `AToken` and asks the bank for a new authentication token and its expiry; returns success.
    virtual bool NovoTokenAutenticacao(std::string& AToken, TDateTime& AValidadeToken) = 0;
    // The last reply of the bank, or nullptr (owned by the engine).
    virtual const TRetornoEnvioClass* RetornoBanco() const = 0;
};

// Builds the engine for a component.
using TBoletoWSFactory = std::function<std::unique_ptr<TBoletoWS>(TREVuBoleto&)>;

// Installs the engine factory (an empty one removes it) and returns the one it replaces.
TBoletoWSFactory RegistrarBoletoWS(TBoletoWSFactory factory);
// A new engine for `owner`, owned by the caller. Throws EREVuBoleto "Web services de boleto não
// disponíveis" while no engine is registered.
std::unique_ptr<TBoletoWS> CriarBoletoWS(TREVuBoleto& owner);
