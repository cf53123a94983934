#pragma once
// The card-payment messages exchanged with the payment validator through the Integrador: four
// requests written into the Integrador's request frame under the component "VFP-e", and the answers
// read back from the Integrador's answer files.

#include "fiscal/common/dfe/REVuIntegrador.h"

#include "platform/rtl/Currency.h"

#include <string>
#include <string_view>

// A payment request (method "EnviarPagamento").
struct TEnviarPagamento {
    int Identificador = 0;  // the session number, set by the Integrador
    std::string ChaveAcessoValidador;
    std::string ChaveRequisicao;
    std::string Estabelecimento;
    std::string SerialPOS;
    std::string CNPJ;
    Currency IcmsBase;
    Currency ValorTotalVenda;
    bool HabilitarMultiplosPagamentos = false;
    bool HabilitarControleAntiFraude = false;
    std::string CodigoMoeda;
    bool EmitirCupomNFCE = false;
    std::string OrigemPagamento;
    // The validator key whose sale total goes as a plain number with "," ("10,5") instead of "10.50";
    // empty: none (a setting of the counter).
    std::string ChaveValorTotalComVirgula;

    // Resets Identificador, the texts from ChaveAcessoValidador to CNPJ and the two values; the
    // switches, CodigoMoeda and OrigemPagamento keep theirs.
    void Clear();
    // The request frame. Never throws for content.
    std::string AsXMLString() const;
    // Reads a flat request text (elements identificador, chaveAcessoValidador, chaveRequisicao,
    // Estabelecimento, CNPJ, SerialPOS, IcmsBase, ValorTotalVenda) after Clear. Throws EConvertError
    // when identificador is not an integer.
    void SetAsXMLString(std::string_view texto);
};

// The status of a card payment (method "EnviarStatusPagamento").
struct TStatusPagamento {
    int Identificador = 0;
    std::string ChaveAcessoValidador;
    std::string CodigoAutorizacao;
    std::string Bin;
    std::string DonoCartao;
    std::string DataExpiracao;
    std::string InstituicaoFinanceira;
    int Parcelas = 0;
    std::string CodigoPagamento;
    Currency ValorPagamento;
    int IDFila = 0;
    std::string Tipo;
    int UltimosQuatroDigitos = 0;

    void Clear() { *this = {}; }
    // The request frame.
    std::string AsXMLString() const;
};

// A question about the validator's status (method "VerificarStatusValidador").
struct TVerificarStatusValidador {
    int Identificador = 0;
    std::string ChaveAcessoValidador;
    int IDFila = 0;
    std::string CNPJ;

    void Clear() { *this = {}; }
    // The request frame.
    std::string AsXMLString() const;
};

// The fiscal data of the sale for a payment (method "RespostaFiscal").
struct TRespostaFiscal {
    int Identificador = 0;
    std::string ChaveAcessoValidador;
    int IDFila = 0;
    std::string ChaveAcesso;
    std::string Nsu;
    std::string NumerodeAprovacao;
    std::string Bandeira;
    std::string Adquirente;
    std::string CNPJ;
    std::string ImpressaoFiscal;
    std::string NumeroDocumento;

    void Clear() { *this = {}; }
    // The request frame.
    std::string AsXMLString() const;
};

// The answer to a payment request.
struct TRespostaPagamento {
    TIntegradorResposta IntegradorResposta;
    int IDPagamento = 0;
    std::string Mensagem;
    std::string StatusPagamento;
    std::string Retorno;

    // The answer text as received.
    const std::string& XML() const noexcept { return m_xml; }
    // Stores the text and reads IDPagamento, Mensagem, StatusPagamento, retorno and the status part.
    void SetXML(std::string texto);
    // Every member but XML.
    void Clear();

private:
    std::string m_xml;
};

// The answer to a payment status.
struct TRespostaStatusPagamento {
    TIntegradorResposta IntegradorResposta;
    std::string Retorno;

    const std::string& XML() const noexcept { return m_xml; }
    // Stores the text; Retorno is its retorno field, or the whole text when it holds neither a
    // retorno nor an Integrador element.
    void SetXML(std::string texto);
    void Clear();

private:
    std::string m_xml;
};

// The answer about the validator's status: the card payment it holds.
struct TRespostaVerificarStatusValidador {
    TIntegradorResposta IntegradorResposta;
    std::string CodigoAutorizacao;
    std::string Bin;
    std::string DonoCartao;
    std::string DataExpiracao;
    std::string InstituicaoFinanceira;
    int Parcelas = 0;
    int UltimosQuatroDigitos = 0;
    std::string CodigoPagamento;
    Currency ValorPagamento;
    int IDFila = 0;
    std::string Tipo;
    std::string Retorno;

    const std::string& XML() const noexcept { return m_xml; }
    // Stores the text and reads every field from the element of the same name (idFila, retorno).
    void SetXML(std::string texto);
    void Clear();

private:
    std::string m_xml;
};

// The answer to the fiscal data.
struct TRetornoRespostaFiscal {
    TIntegradorResposta IntegradorResposta;
    std::string IdRespostaFiscal;

    const std::string& XML() const noexcept { return m_xml; }
    // As TRespostaStatusPagamento::SetXML, into IdRespostaFiscal.
    void SetXML(std::string texto);
    void Clear();

private:
    std::string m_xml;
};
