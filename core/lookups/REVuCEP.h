#pragma once
// The postal-code lookup: turns a CEP, or a street with its city and state, into addresses by asking
// one outside postal-code service. Each service has an adapter (REVuCEPWS.h); the component holds
// the one its WebService names and asks no other.

#include "core/lookups/REVuHTTP.h"

#include "platform/rtl/Exception.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Every failure of a lookup that is not the network's own: missing input, a service without the
// operation, a service's error text, a reply that cannot be read.
class EREVuCEPException : public Exception {
public:
    using Exception::Exception;
};

// The services, in their stored order (0 to 16). wsCorreios and wsCorreiosSIGEP select the same
// adapter.
enum class TREVuCEPWebService {
    wsNenhum, wsBuscarCep, wsCepLivre, wsRepublicaVirtual, wsBases4you, wsRNSolucoes, wsKingHost, wsByJG,
    wsCorreios, wsDevMedia, wsViaCep, wsCorreiosSIGEP, wsCepAberto, wsWSCep, wsOpenCep, wsBrasilAPI,
    wsCepAwesomeAPI
};

// One address; every field is text as the service writes it, empty where the service gives nothing.
class TREVuCEPEndereco {
public:
    std::string CEP;
    std::string Tipo_Logradouro;
    std::string Logradouro;
    std::string Complemento;
    std::string Bairro;
    std::string Municipio;
    std::string UF;
    std::string IBGE_Municipio;
    std::string Altitude;
    std::string Latitude;
    std::string Longitude;
    // The IBGE state code: the first two characters of IBGE_Municipio ("" without a city code).
    std::string IBGE_UF() const;
};

// The addresses of a lookup; the list owns them.
class TREVuCEPEnderecos {
public:
    // Appends an empty address and returns it (owned by the list).
    TREVuCEPEndereco& New();
    // Appends `endereco` and returns its index.
    int Add(std::unique_ptr<TREVuCEPEndereco> endereco);
    // The address at `indice` (0-based); throws Exception for an index out of the list.
    TREVuCEPEndereco& Objects(int indice) const;
    // Replaces the address at `indice` (the old one is freed); throws as Objects.
    void SetObject(int indice, std::unique_ptr<TREVuCEPEndereco> endereco);
    int Count() const noexcept { return static_cast<int>(m_itens.size()); }
    void Clear() noexcept { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TREVuCEPEndereco>> m_itens;
};

class TREVuCEPWSClass;

// One postal-code service as the settings know it: its value, the name its settings and messages
// use, and the host its requests go to unless a setting says otherwise.
struct TREVuCEPServico {
    TREVuCEPWebService WebService;
    const char* Nome;
    const char* HostPadrao;
};
// The services other than wsNenhum, in stored order (wsCorreios and wsCorreiosSIGEP share a name).
const std::vector<TREVuCEPServico>& ServicosCEP();

// The lookup component. Not shared between threads; one lookup at a time.
class TREVuCEP : public TREVuHTTP {
public:
    // Holds the adapter of wsNenhum.
    TREVuCEP();
    ~TREVuCEP() override;

    TREVuCEPWebService WebService() const noexcept { return m_webService; }
    // Chooses the service: the same value keeps the adapter; another frees it and creates the one of
    // the new value.
    void SetWebService(TREVuCEPWebService valor);
    // The base address of the current service ("" for wsNenhum).
    std::string URL() const;
    // The current adapter (owned by the component; replaced by SetWebService).
    TREVuCEPWSClass& Adaptador() const noexcept { return *m_adaptador; }

    // Access key, user and password of the services that need them. Kept in the settings through the
    // secret store; masked in every message.
    std::string ChaveAcesso;
    std::string Usuario;
    std::string Senha;
    // Lets the postal service's adapter find the IBGE city code by the city's name.
    bool PesquisarIBGE = true;
    // Where that adapter finds the IBGE city lists: the localities service and the local cache file.
    std::string IBGEUrl;
    std::string IBGECacheArquivo = "REVuIBGE.txt";
    // Raised when an adapter has read a reply, with the adapter; before the lookup returns.
    std::function<void(TREVuCEPWSClass& Sender)> OnBuscaEfetuada;

    // The host (scheme, name and port: "https://viacep.com.br") the service named `servico` (a Nome
    // of ServicosCEP) is asked at: the one set, else its default.
    std::string Host(std::string_view servico) const;
    void SetHost(std::string_view servico, std::string host);

    // The addresses of the last lookup (owned by the component). A lookup empties the list first and
    // leaves it empty when it fails.
    TREVuCEPEnderecos& Enderecos() noexcept { return m_enderecos; }

    // Looks the postal code up; only its digits count ("87.020-025" asks for 87020025). Returns the
    // number of addresses. Throws EREVuCEPException "CEP é obrigatório e deve ser informado!" when no
    // digit is left (nothing is sent), the adapter's EREVuCEPException, EREVuHTTPError, or the network
    // layer's exceptions.
    int BuscarPorCEP(std::string_view ACEP);
    // Looks a street up in the city and state; the adapter checks what it needs. Returns the number
    // of addresses; throws as BuscarPorCEP.
    int BuscarPorLogradouro(std::string_view ACidade, std::string_view ATipo_Logradouro, std::string_view ALogradouro,
                            std::string_view AUF, std::string_view ABairro);

protected:
    std::vector<std::string> Segredos() const override;

private:
    template <class F>
    int Buscar(F&& busca);

    TREVuCEPWebService m_webService = TREVuCEPWebService::wsNenhum;
    std::unique_ptr<TREVuCEPWSClass> m_adaptador;
    TREVuCEPEnderecos m_enderecos;
    std::vector<std::pair<std::string, std::string>> m_hosts;
};
