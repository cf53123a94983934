#pragma once
// The providers of the CNPJ lookup, one per service: each sends one GET and reads the reply into its
// result holder. A provider lives for one lookup.

#include "core/lookups/REVuConsultaCNPJ.h"

#include "fiscal/common/dfe/REVuJsonLeitor.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// What a provider read, with the reply's body and status.
struct TREVuConsultaCNPJWSResposta : TREVuConsultaCNPJDados {
    std::string CodigoIBGE;
    std::string ResultString;
    int ResultCode = 0;
};

// The provider base: the CNPJ and the access data of one lookup, its headers and its reply.
class TREVuConsultaCNPJWS {
public:
    TREVuConsultaCNPJWS(std::string ACNPJ, std::string AUsuario, std::string ASenha, int ADefasagemMaxima);
    virtual ~TREVuConsultaCNPJWS();
    TREVuConsultaCNPJWS(const TREVuConsultaCNPJWS&) = delete;
    TREVuConsultaCNPJWS& operator=(const TREVuConsultaCNPJWS&) = delete;

    // The proxy, time-out and certificate check of the requests, and the services' hosts.
    TREVuHTTPConexao Conexao;
    TREVuConsultaCNPJHosts Hosts;

    // Checks the CNPJ again (EREVuConsultaCNPJWSException with the validator's message) and returns
    // false; each provider then asks its service and returns true when the reply held the company.
    virtual bool Executar();
    // Sends `AMethod` to `AURL` with "Accept: application/json" and the header pairs; returns the
    // status and puts the body (UTF-8) in LRetorno and the holder. A service that cannot be reached
    // gives status 0 and an empty body; nothing is thrown.
    int SendHttp(const std::string& AMethod, const std::string& AURL, std::string& LRetorno);
    TREVuConsultaCNPJWS& AddHeaderParam(std::string AParamName, std::string AParamValue);
    void ClearHeaderParams() { FHeaderParamsList.clear(); }

    const TREVuConsultaCNPJWSResposta& Resposta() const noexcept { return FResposta; }

protected:
    // The CNPJ of the request addresses: its letters and digits.
    std::string CNPJRequisicao() const;
    // A reply as JSON; EREVuConsultaCNPJWSException naming `servico` when it is not JSON.
    static TREVuJsonValor LerJson(const std::string& texto, const char* servico);

    std::string FCNPJ;
    std::string FUsuario;
    std::string FSenha;
    int FDefasagemMaxima = 0;
    TREVuConsultaCNPJWSResposta FResposta;
    std::vector<std::pair<std::string, std::string>> FHeaderParamsList;
    // The reply's reason phrase.
    std::string FResultString;
};

class TREVuConsultaCNPJWSBrasilAPI : public TREVuConsultaCNPJWS {
public:
    using TREVuConsultaCNPJWS::TREVuConsultaCNPJWS;
    bool Executar() override;

protected:
    // Asks `url` and reads a reply in BrasilAPI's form; `servico` names the service in messages.
    bool ExecutarFormatoBrasilAPI(const std::string& url, const char* servico);
};

// Minha Receita answers in BrasilAPI's form.
class TREVuConsultaCNPJWSMinhaReceita : public TREVuConsultaCNPJWSBrasilAPI {
public:
    using TREVuConsultaCNPJWSBrasilAPI::TREVuConsultaCNPJWSBrasilAPI;
    bool Executar() override;
};

class TREVuConsultaCNPJWSReceitaWS : public TREVuConsultaCNPJWS {
public:
    using TREVuConsultaCNPJWS::TREVuConsultaCNPJWS;
    bool Executar() override;
};

class TREVuConsultaCNPJWSCNPJWS : public TREVuConsultaCNPJWS {
public:
    using TREVuConsultaCNPJWS::TREVuConsultaCNPJWS;
    bool Executar() override;
};

// A date of a reply: year, month, day with the separator the text uses ("2005-01-03", "2005/01/03");
// with `diaMesAno` day/month/year ("03/01/2005"). 0 when empty or unreadable.
TDateTime LerDataCNPJ(std::string_view texto, bool diaMesAno = false);

// The provider of `provedor` for one lookup (nullptr for cwsNenhum), with the access data the
// service takes.
std::unique_ptr<TREVuConsultaCNPJWS> CriarProvedorCNPJ(TREVuCNPJProvedorWS provedor, const std::string& ACNPJ,
                                                       const std::string& AUsuario, const std::string& ASenha,
                                                       int ADefasagemMaximo);
