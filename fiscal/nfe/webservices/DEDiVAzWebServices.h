#pragma once
// The NF-e and NFC-e authority web services: the base every NF-e service derives from, the service
// status consult and the container the component calls its services through.

#include "fiscal/common/dfe/REVuDFeWebService.h"
#include "fiscal/common/dfe/dfeConsStatServ.h"
#include "fiscal/nfe/component/DEDiVAzServicos.h"
#include "fiscal/nfe/descriptions/dfeConversaoNFeDescricao.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

class TDEDiVAz;

// The steps every NF-e service shares: URL, namespace, action and version from the component's
// service parameters for `Layout`, no SOAP header at layout 4.00, the component status while the
// call runs, and NF-e always over HTTPS (only NFC-e may go through the Integrador).
class TNFeWebService : public TDFeWebService {
public:
    explicit TNFeWebService(TDEDiVAz& owner);

    // The status the component shows while this service runs.
    TStatusDEDiVAz Status = TStatusDEDiVAz::stIdle;
    // The layout whose URL, version and schema the service uses.
    TLayOut Layout = TLayOut::LayNfeStatusServico;

    void Clear() override;
    // The model of an access key (digits 21-22: "55" NF-e, "65" NFC-e); the configured model for an
    // empty key or any other code.
    TdfeModeloDF ModeloDFeDaChave(std::string_view chave) const;

protected:
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirParamsIntegrador() override;
    void EnviarDados() override;
    void FinalizarServico() override;
    std::string GerarVersaoDadosSoap() override;
    // RetWS = the trimmed content of the first of `elementos` found non-empty in the SOAP reply (any
    // case, any prefix); then VerificarSemResposta. A reply with a DOCTYPE is refused.
    void ExtrairRetorno(std::initializer_list<std::string_view> elementos);

    TDEDiVAz& m_nfe;

private:
    std::string m_headerElementSalvo;
};

// Whether the authority's NF-e (or NFC-e) services of the configured state are in operation.
class TNFeStatusServico : public TNFeWebService {
public:
    explicit TNFeStatusServico(TDEDiVAz& owner);

    std::string versao;
    TREVuTipoAmbiente tpAmb = TREVuTipoAmbiente::taHomologacao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TDateTime dhRecbto;
    int TMed = 0;           // seconds
    TDateTime dhRetorno;    // when the authority expects to be back
    std::string xObs;

    void Clear() override;

protected:
    std::string NomeClasse() const override { return "TNFeStatusServico"; }
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParamsIntegrador() override;
    // True for 107; Msg = xMotivo CR LF xObs.
    bool TratarResposta() override;
    std::string GerarMsgLog() override;
    std::string GerarMsgErro(const std::exception& e) override;
};

// The component's services. Owns them; a service whose kind has not been built yet is absent and
// the call that needs it fails with a component error.
class TWebServicesNFe : public TWebServices {
public:
    // `owner` outlives the container.
    explicit TWebServicesNFe(TDEDiVAz& owner);
    ~TWebServicesNFe() override;

    TDEDiVAz& DEDiVAz;
    TNFeStatusServico StatusServico;

    void LimparEnvio() override {}
    bool Envia(const std::string& lote, bool sincrono, bool zipado) override;
    bool Consulta(const std::string& chave, bool extrairEventos, std::string& protocolo,
                  std::string& chaveConsultada) override;
    // Checks the CNPJ (or CPF) digits before anything is sent: "CNPJ: " + digits + ", inválido.".
    bool Inutiliza(const std::string& cnpj, const std::string& justificativa, int ano, int modelo, int serie,
                   int numInicial, int numFinal) override;
    bool EnviaEvento(int64_t idLote) override;
    std::string MotivoEvento() const override { return {}; }
    bool DistribuicaoDFe(int cUFAutor, const std::string& cnpjCpf, const std::string& ultNSU,
                         const std::string& nsu, const std::string& chNFe) override;
    bool AdministrarCSC(const std::string& raizCNPJ, TdfeIndOperacao indOp, int idCSC,
                        const std::string& codigoCSC) override;
    std::string Msg() const override { return m_msg; }

private:
    [[noreturn]] void ServicoIndisponivel(const char* nome) const;
    std::string m_msg;
};
