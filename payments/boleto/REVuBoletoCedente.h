#pragma once
// The records around a title: the beneficiary (the company that issues the boleto and holds the
// bank account) with its web-service credentials and PIX key, the payer with its guarantor, the
// settlement data of a paid title and the NF-e documents behind it.

#include "payments/boleto/REVuBoletoTipos.h"

#include "payments/pix/REVuPIXQRCode.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <string>

class TREVuBoleto;

// The beneficiary's credentials at the bank's web service.
class TREVuCedenteWS {
public:
    std::string ClientID;
    std::string ClientSecret;
    std::string KeyUser;
    std::string Scope;
    bool IndicadorPix = false;
    bool IndicadorSMS = false;
    bool IndicadorEmail = false;
};

// The beneficiary's PIX key.
class TREVuBoletoChavePIX {
public:
    TREVuPIXTipoChave TipoChavePIX = TREVuPIXTipoChave::tchNenhuma;
    std::string Chave;
};

// The beneficiary, owned by the boleto component. CNPJCPF, Agencia and Conta carry rules; the
// other fields are stored as given.
class TREVuCedente {
public:
    // A beneficiary of `owner` (which outlives it): a company (pJuridica) that issues its own
    // boletos (tbCliEmite) and distributes them (tbClienteDistribui), simple titles and collection.
    explicit TREVuCedente(TREVuBoleto& owner);
    TREVuCedente(const TREVuCedente&) = delete;
    TREVuCedente& operator=(const TREVuCedente&) = delete;

    std::string CodigoTransmissao;
    std::string Logradouro;
    std::string Bairro;
    std::string NumeroRes;
    std::string CEP;
    std::string Cidade;
    std::string CodigoCedente;
    std::string Complemento;
    std::string Telefone;
    std::string Nome;
    std::string FantasiaCedente;
    std::string AgenciaDigito;
    std::string ContaDigito;
    std::string Modalidade;
    std::string Convenio;
    TREVuTipoDocumento TipoDocumento = TREVuTipoDocumento::Tradicional;
    TREVuResponEmissao ResponEmissao = TREVuResponEmissao::tbCliEmite;
    TREVuCaracTitulo CaracTitulo = TREVuCaracTitulo::tcSimples;
    TREVuPessoaCedente TipoInscricao = TREVuPessoa::pJuridica;
    std::string UF;
    TREVuTipoCarteira TipoCarteira = TREVuTipoCarteira::tctSimples;
    std::string DigitoVerificadorAgenciaConta;
    TREVuIdentDistribuicao IdentDistribuicao = TREVuIdentDistribuicao::tbClienteDistribui;
    std::string Operacao;
    std::string CodigoFlash;
    TREVuIntegradoraBoleto IntegradoraBoleto = TREVuIntegradoraBoleto::tibNenhum;

    // The branch number. A new value that differs is stored; when it then reads as a non-zero
    // integer it is written again zero-filled to the selected bank's TamanhoAgencia (a longer
    // number keeps its first digits). Other values ("123-4", "0") stay as given. A later change
    // of bank does not fill it again.
    const std::string& Agencia() const noexcept { return m_agencia; }
    void SetAgencia(const std::string& value);
    // The account number, by the same rule with the bank's TamanhoConta.
    const std::string& Conta() const noexcept { return m_conta; }
    void SetConta(const std::string& value);
    // The CNPJ or CPF, stored formatted ("123.456.789-09", "12.345.678/0001-95"). A new value
    // that differs is reduced to its letters and digits; nothing left stores "". It is a CPF
    // when TipoInscricao is pFisica or 11 characters are left (the last 11 are checked), else a
    // CNPJ (the last 14). An invalid document throws EREVuBoleto with the validator's message
    // ("CPF inválido.", "CNPJ inválido.") and keeps the stored value.
    const std::string& CNPJCPF() const noexcept { return m_cnpjcpf; }
    void SetCNPJCPF(const std::string& value);

    // The owning component.
    TREVuBoleto& REVuBoleto() const noexcept { return m_boleto; }
    // The web-service credentials (owned).
    TREVuCedenteWS& CedenteWS() noexcept { return m_cedenteWS; }
    const TREVuCedenteWS& CedenteWS() const noexcept { return m_cedenteWS; }
    // The PIX key (owned).
    TREVuBoletoChavePIX& PIX() noexcept { return m_pix; }
    const TREVuBoletoChavePIX& PIX() const noexcept { return m_pix; }

private:
    TREVuBoleto& m_boleto;
    std::string m_agencia;
    std::string m_conta;
    std::string m_cnpjcpf;
    TREVuCedenteWS m_cedenteWS;
    TREVuBoletoChavePIX m_pix;
};

// The guarantor of a payer.
class TREVuSacadoAvalista {
public:
    TREVuPessoa Pessoa = TREVuPessoa::pFisica;
    std::string NomeAvalista, CNPJCPF, Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP,
        Email, Fone, InscricaoNr;
};

// The payer of a title, with its guarantor (owned).
class TREVuSacado {
public:
    TREVuSacadoAvalista SacadoAvalista;
    TREVuPessoa Pessoa = TREVuPessoa::pFisica;
    std::string NomeSacado;
    std::string CNPJCPF;  // stored as given
    std::string Logradouro, Numero, Complemento, Bairro, Cidade, UF, CEP;
    std::string Email;
    std::string Fone;
    std::string Mensagem;

    // The guarantor's name.
    const std::string& Avalista() const noexcept { return SacadoAvalista.NomeAvalista; }
    void SetAvalista(const std::string& value) { SacadoAvalista.NomeAvalista = value; }
};

// Where and how a title was paid, as a return file tells.
class TREVuTituloLiquidacao {
public:
    int Banco = 0;
    std::string Agencia;
    TREVuTextoAdiado Origem;
    TREVuTextoAdiado FormaPagto;
};

// One NF-e behind a title.
class TREVuDadosNFe {
public:
    std::string ChaveNFe;
    TDateTime EmissaoNFe;
    std::string NumNFe;
    Currency ValorNFe;
};

// The NF-e documents of a title, owned.
using TREVuListadeNFes = TREVuObjectList<TREVuDadosNFe>;
