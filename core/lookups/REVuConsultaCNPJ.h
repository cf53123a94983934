#pragma once
// The CNPJ lookup: a company's registration data (names, address, activities, status, contact,
// capital, Simples Nacional and MEI) from one of the outside CNPJ services.

#include "core/lookups/REVuHTTP.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// The component's failures: an invalid CNPJ, a captcha asked without a service.
class EREVuConsultaCNPJException : public Exception {
public:
    using Exception::Exception;
};
// A service's failures: its error message or status, a reply that cannot be read.
class EREVuConsultaCNPJWSException : public Exception {
public:
    using Exception::Exception;
};

// The services, in stored order.
enum class TREVuCNPJProvedorWS { cwsNenhum, cwsBrasilAPI, cwsReceitaWS, cwsCNPJWS, cwsMinhaReceita };

// A company's registration as a service gives it. Dates are 0 when missing or unreadable.
struct TREVuConsultaCNPJDados {
    std::string CNPJ;            // as the service writes it
    std::string RazaoSocial;
    std::string Fantasia;
    std::string EmpresaTipo;     // head office or branch
    TDateTime Abertura;
    std::string Porte;
    std::string NaturezaJuridica;
    std::string CNAE1;           // code, one blank, description
    std::vector<std::string> CNAE2;
    std::string Endereco;        // the street with its type
    std::string Numero;
    std::string Complemento;
    std::string Bairro;
    std::string CEP;             // eight digits
    std::string Cidade;
    std::string UF;
    std::string Situacao;
    std::string SituacaoEspecial;
    TDateTime DataSituacao;
    TDateTime DataSituacaoEspecial;
    std::string MotivoSituacaoCad;
    std::string EndEletronico;
    std::string Telefone;        // as the service writes it
    std::string EFR;
    std::string InscricaoEstadual;
    double CapitalSocial = 0;
    bool Simples = false;
    TDateTime DataOpcaoSimples;
    TDateTime DataExclusaoSimples;
    bool Mei = false;
    TDateTime DataOpcaoMei;
    TDateTime DataExclusaoMei;
};

// The services' hosts (scheme, name and port), each a setting; CNPJ.ws has a commercial host for
// requests with a token and a public one for those without.
struct TREVuConsultaCNPJHosts {
    std::string BrasilAPI = "https://brasilapi.com.br";
    std::string ReceitaWS = "https://receitaws.com.br";
    std::string CNPJWS = "https://comercial.cnpj.ws";
    std::string CNPJWSPublico = "https://publica.cnpj.ws";
    std::string MinhaReceita = "https://minhareceita.org";
};

// The lookup component. The result fields are those of the last lookup that reached a service's
// reply; Consulta writes them, callers read them. Main thread only.
class TREVuConsultaCNPJ : public TREVuHTTPConexao, public TREVuConsultaCNPJDados {
public:
    TREVuConsultaCNPJ();

    TREVuCNPJProvedorWS Provedor = TREVuCNPJProvedorWS::cwsNenhum;
    // The API token of ReceitaWS and CNPJ.ws (empty: access without one) and its password (sent by
    // no request). Kept in the settings through the secret store.
    std::string Usuario;
    std::string Senha;
    // ReceitaWS: the oldest data in days the service may return; sent only with a token.
    int DefasagemMaximo = 999;
    // Not used by the lookups; kept as a setting of the form.
    bool PesquisarIBGE = false;
    TREVuConsultaCNPJHosts Hosts;

    // The services file: the one set, else "REVuConsultaCNPJServicos.ini" in the executable's folder.
    // The web-service lookups do not read it.
    std::string IniServicos() const;
    void SetIniServicos(std::string valor) { m_iniServicos = std::move(valor); }

    // Results besides the registration data.
    std::string IBGE_Municipio;
    // The first two characters of IBGE_Municipio.
    std::string IBGE_UF() const;
    std::string HTTPResponse;   // the body of the last reply
    int HTTPResultCode = 0;     // its status; 0 when no reply came

    // Looks ACNPJ (with or without its mask) up in Provedor's service. True when the reply held the
    // company. Throws EREVuConsultaCNPJException with the validator's message for an invalid CNPJ
    // (nothing is sent) and EREVuConsultaCNPJWSException for a service's error or an unreadable
    // reply; the results then stay as they were. With cwsNenhum nothing is sent and false is
    // returned. A service that cannot be reached gives false with the results emptied and
    // HTTPResultCode 0. ACaptcha and ARemoverEspacosDuplos are not used.
    bool Consulta(std::string_view ACNPJ, std::string_view ACaptcha = {}, bool ARemoverEspacosDuplos = false);
    // Throws EREVuConsultaCNPJException "Utilize comunicação via WebServices." with cwsNenhum;
    // nothing otherwise (the services ask no captcha).
    void Captcha(std::ostream& AStream) const;
    // Empties CNPJ, the text results (not HTTPResponse), Abertura, DataSituacao, DataSituacaoEspecial
    // and CNAE2; the Simples and MEI fields, CapitalSocial, HTTPResponse and HTTPResultCode stay.
    void Clear();

private:
    std::string m_iniServicos;
};
