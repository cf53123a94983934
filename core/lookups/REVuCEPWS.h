#pragma once
// The adapters of the postal-code lookup, one per outside service, and the base they share. Each
// builds its service's request, sends it through the component's HTTP client and reads the reply
// into new addresses of the component's list. The component has emptied the list and reduced the CEP
// to its digits before an adapter is called.

#include "core/lookups/REVuCEP.h"

#include "fiscal/common/dfe/REVuJsonLeitor.h"
#include "platform/xml/XmlDocument.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TREVuIBGE;

// The adapter base; as such it is the adapter of wsNenhum, which serves no lookup.
class TREVuCEPWSClass {
public:
    explicit TREVuCEPWSClass(TREVuCEP& AOwner);
    virtual ~TREVuCEPWSClass();
    TREVuCEPWSClass(const TREVuCEPWSClass&) = delete;
    TREVuCEPWSClass& operator=(const TREVuCEPWSClass&) = delete;

    // The class name the messages show ("TREVuWSViaCEP").
    virtual std::string ClassName() const { return "TREVuCEPWSClass"; }
    // The service's base address: the component's host for the service and the service's path.
    std::string URL() const;

    // Both throw EREVuCEPException "WebService <class> não implementa o método: <operation>" unless
    // the adapter serves the operation.
    virtual void BuscarPorCEP(const std::string& ACEP);
    virtual void BuscarPorLogradouro(const std::string& AMunicipio, const std::string& ATipo_Logradouro,
                                     const std::string& ALogradouro, const std::string& AUF,
                                     const std::string& ABairro);

protected:
    // An adapter of the service named `servico` (a Nome of ServicosCEP) under `caminho`.
    TREVuCEPWSClass(TREVuCEP& AOwner, const char* servico, std::string caminho);

    [[noreturn]] void MetodoNaoImplementado(const std::string& AMetodo) const;
    // "Chave de Autenticação é obrigatório e deve ser informado!" without an access key.
    void ExigirChaveAcesso() const;
    // "Usuario é obrigatório ..." without a user, else "Senha é obrigatório ..." without a password.
    void ExigirUsuarioSenha() const;
    // "CEP é obrigatório e deve ser informado!" for an empty CEP.
    void ExigirCEP(const std::string& ACEP) const;
    // Raises the component's OnBuscaEfetuada with this adapter, when it is set.
    void ConcluirBusca();

    // A new address at the end of the component's list.
    TREVuCEPEndereco& NovoEndereco();
    // The reply as UTF-8 (as the component's HTTP client decodes it).
    std::string Resposta() const;
    // Reads a reply with the safe XML rules (its declaration dropped: the text is already UTF-8).
    // Throws EREVuCEPException naming the service for a text that is not XML.
    xml::TXmlDocument LerXml(std::string_view texto) const;
    // Reads a JSON reply; throws EREVuCEPException naming the service for a text that is not JSON.
    TREVuJsonValor LerJson(std::string_view texto) const;
    // LerJson of a reply that must be one object (else EREVuCEPException naming the service).
    TREVuJsonValor LerObjetoJson(std::string_view texto) const;
    // Throws EREVuCEPException naming the service for a reply of another shape than the expected.
    [[noreturn]] void RespostaInesperada(const std::string& motivo) const;

    TREVuCEP& fOwner;

private:
    const char* m_servico = nullptr;
    std::string m_caminho;
};

// The first element named `nome` (without regard to case, any namespace prefix) at or below `no`,
// depth first; the null handle when there is none.
xml::TXmlNode AcharTagXml(const xml::TXmlNode& no, std::string_view nome);
// The text of that element; "" when there is none.
std::string LerTagXml(const xml::TXmlNode& no, std::string_view nome);
// The text of a JSON value with the HTML character references replaced.
std::string TextoJson(const TREVuJsonValor& valor);

// --- Text replies ---------------------------------------------------------------------------------

// buscarcep: name=value records joined by "&"; key not trimmed. Street search.
class TREVuWSBuscarCEP : public TREVuCEPWSClass {
public:
    explicit TREVuWSBuscarCEP(TREVuCEP& AOwner);
    std::string ClassName() const override { return "TREVuWSBuscarCEP"; }
    void BuscarPorCEP(const std::string& ACEP) override;
    void BuscarPorLogradouro(const std::string& AMunicipio, const std::string& ATipo_Logradouro,
                             const std::string& ALogradouro, const std::string& AUF, const std::string& ABairro) override;

private:
    void ProcessarResposta();
};

// CEP Livre: quoted comma-separated records. Street search by street name only.
class TREVuWSCEPLivre : public TREVuCEPWSClass {
public:
    explicit TREVuWSCEPLivre(TREVuCEP& AOwner);
    std::string ClassName() const override { return "TREVuWSCEPLivre"; }
    void BuscarPorCEP(const std::string& ACEP) override;
    void BuscarPorLogradouro(const std::string& AMunicipio, const std::string& ATipo_Logradouro,
                             const std::string& ALogradouro, const std::string& AUF, const std::string& ABairro) override;

private:
    void ProcessarResposta();
};

// ByJG: text parts separated by "|"; user and password required. Street search.
class TREVuWSByJG : public TREVuCEPWSClass {
public:
    explicit TREVuWSByJG(TREVuCEP& AOwner);
    std::string ClassName() const override { return "TREVuWSByJG"; }
    void BuscarPorCEP(const std::string& ACEP) override;
    void BuscarPorLogradouro(const std::string& AMunicipio, const std::string& ATipo_Logradouro,
                             const std::string& ALogradouro, const std::string& AUF, const std::string& ABairro) override;

private:
    void ProcessarRespostaCEP();
    void ProcessarRespostaLogradouro();
    void LerRuaEComplemento(const std::string& parte, TREVuCEPEndereco& e) const;
    void LerRegistro(const std::string& cep, const std::vector<std::string>& campos, std::size_t inicio,
                     TREVuCEPEndereco& e) const;
    std::string FCepBusca;
};

// --- XML replies ----------------------------------------------------------------------------------

// KingHost: one XML address when "resultado" is above 0; the CEP is the one searched.
class TREVuWSKingHost : public TREVuCEPWSClass {
public:
    explicit TREVuWSKingHost(TREVuCEP& AOwner);
    std::string ClassName() const override { return "TREVuWSKingHost"; }
    void BuscarPorCEP(const std::string& ACEP) override;

protected:
    TREVuWSKingHost(TREVuCEP& AOwner, const char* servico);
    void ProcessarResposta();
    std::string FCepBusca;
};

// República Virtual: the KingHost reply, without a key.
class TREVuWSRepublicaVirtual : public TREVuWSKingHost {
public:
    explicit TREVuWSRepublicaVirtual(TREVuCEP& AOwner);
    std::string ClassName() const override { return "TREVuWSRepublicaVirtual"; }
    void BuscarPorCEP(const std::string& ACEP) override;
};

// RN Soluções: "dado" records inside "dados", asked by POST without body. Street search. Every
// failure is raised as EREVuCEPException with its message.
class TREVuWSRNSolucoes : public TREVuCEPWSClass {
public:
    explicit TREVuWSRNSolucoes(TREVuCEP& AOwner);
    std::string ClassName() const override { return "TREVuWSRNSolucoes"; }
    void BuscarPorCEP(const std::string& ACEP) override;
    void BuscarPorLogradouro(const std::string& AMunicipio, const std::string& ATipo_Logradouro,
                             const std::string& ALogradouro, const std::string& AUF, const std::string& ABairro) override;

private:
    void Executar(const std::string& url);
};

// DevMedia: one XML address when "resultado_txt" is "sucesso", else that text is raised.
class TREVuWSDevMedia : public TREVuCEPWSClass {
public:
    explicit TREVuWSDevMedia(TREVuCEP& AOwner);
    std::string ClassName() const override { return "TREVuWSDevMedia"; }
    void BuscarPorCEP(const std::string& ACEP) override;

private:
    std::string FCepBusca;
};

// WSCEP: an XML reply whose root is named "cep" like the element of the CEP.
class TREVuWSWSCEP : public TREVuCEPWSClass {
public:
    explicit TREVuWSWSCEP(TREVuCEP& AOwner);
    std::string ClassName() const override { return "TREVuWSWSCEP"; }
    void BuscarPorCEP(const std::string& ACEP) override;
};

// --- SOAP services --------------------------------------------------------------------------------

// The postal service's SIGEP client interface: SOAP consultaCEP; the IBGE city code found by the
// city's name when PesquisarIBGE is on. Every failure is raised as EREVuCEPException: "CEP Não foi
// encontrado." when the service says so, else the service's error after a line of its own.
class TREVuWSCorreiosSIGEP : public TREVuCEPWSClass {
public:
    explicit TREVuWSCorreiosSIGEP(TREVuCEP& AOwner);
    ~TREVuWSCorreiosSIGEP() override;
    std::string ClassName() const override { return "TREVuWSCorreiosSIGEP"; }
    void BuscarPorCEP(const std::string& ACEP) override;

private:
    void ProcessarResposta();
    std::unique_ptr<TREVuIBGE> m_ibge;  // owned; created with the adapter
};

// Bases4you: SOAP ConsultaCEP. Its reply format is not known to the program: the request is sent
// and the lookup then fails with the not-implemented message.
class TREVuWSBases4you : public TREVuCEPWSClass {
public:
    explicit TREVuWSBases4you(TREVuCEP& AOwner);
    std::string ClassName() const override { return "TREVuWSBases4you"; }
    void BuscarPorCEP(const std::string& ACEP) override;
};

// --- JSON replies ---------------------------------------------------------------------------------

// ViaCEP: one object, or an array of them (street search); always read as UTF-8.
class TREVuWSViaCEP : public TREVuCEPWSClass {
public:
    explicit TREVuWSViaCEP(TREVuCEP& AOwner);
    std::string ClassName() const override { return "TREVuWSViaCEP"; }
    void BuscarPorCEP(const std::string& ACEP) override;
    void BuscarPorLogradouro(const std::string& AMunicipio, const std::string& ATipo_Logradouro,
                             const std::string& ALogradouro, const std::string& AUF, const std::string& ABairro) override;

private:
    void ProcessarResposta();
};

// CEP Aberto: one object with the city and state inside; a token in the Authorization header.
class TREVuWSCEPAberto : public TREVuCEPWSClass {
public:
    explicit TREVuWSCEPAberto(TREVuCEP& AOwner);
    std::string ClassName() const override { return "TREVuWSCEPAberto"; }
    void BuscarPorCEP(const std::string& ACEP) override;
    void BuscarPorLogradouro(const std::string& AMunicipio, const std::string& ATipo_Logradouro,
                             const std::string& ALogradouro, const std::string& AUF, const std::string& ABairro) override;

private:
    void Enviar(const std::string& url);
    void ProcessarResposta();
};

// Where an address field stands in a service's JSON object: the field and the keys down to it.
struct TCampoJson {
    std::string TREVuCEPEndereco::*Campo;
    std::vector<const char*> Chaves;
};
using TCamposJson = std::vector<TCampoJson>;
// Fills `e` from the object `json` by `campos` (a missing key reads as empty), with the HTML
// character references of the values replaced when `entidades` is set.
void PreencherEnderecoJson(const TREVuJsonValor& json, const TCamposJson& campos, bool entidades, TREVuCEPEndereco& e);

// The services whose reply to base + CEP is one JSON object that always becomes one address.
class TREVuCEPWSObjetoJson : public TREVuCEPWSClass {
public:
    void BuscarPorCEP(const std::string& ACEP) override;

protected:
    TREVuCEPWSObjetoJson(TREVuCEP& AOwner, const char* servico, std::string caminho, TCamposJson campos);

private:
    TCamposJson m_campos;
};

class TREVuWSOpenCEP : public TREVuCEPWSObjetoJson {
public:
    explicit TREVuWSOpenCEP(TREVuCEP& AOwner);
    std::string ClassName() const override { return "TREVuWSOpenCEP"; }
};

class TREVuWSBrasilAPI : public TREVuCEPWSObjetoJson {
public:
    explicit TREVuWSBrasilAPI(TREVuCEP& AOwner);
    std::string ClassName() const override { return "TREVuWSBrasilAPI"; }
};

class TREVuWSCepAwesomeAPI : public TREVuCEPWSObjetoJson {
public:
    explicit TREVuWSCepAwesomeAPI(TREVuCEP& AOwner);
    std::string ClassName() const override { return "TREVuWSCepAwesomeAPI"; }
};

// The adapter of `ws` for `owner` (TREVuCEPWSClass itself for wsNenhum).
std::unique_ptr<TREVuCEPWSClass> CriarAdaptadorCEP(TREVuCEPWebService ws, TREVuCEP& owner);
