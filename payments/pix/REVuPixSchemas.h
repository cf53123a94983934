#pragma once
// The records the PIX providers exchange with the program, in the JSON of the central bank's API Pix:
// the immediate charge asked for and the one the provider holds, the refund asked for and the one
// made, and the problem a provider answers with.

#include "platform/rtl/Currency.h"

#include <string>
#include <string_view>
#include <vector>

class TREVuJsonValor;

// How a refund is made: ndNENHUMA leaves it to the provider (ORIGINAL).
enum class TREVuPIXNaturezaDevolucao { ndNENHUMA, ndORIGINAL, ndRETIRADA };

// The state of an immediate charge at the provider.
enum class TREVuPIXStatusCobranca {
    stcNENHUM,
    stcATIVA,
    stcCONCLUIDA,
    stcREMOVIDA_PELO_USUARIO_RECEBEDOR,
    stcREMOVIDA_PELO_PSP
};

// The state of a refund at the provider.
enum class TREVuPIXStatusDevolucao { stdNENHUM, stdEM_PROCESSAMENTO, stdDEVOLVIDO, stdNAO_REALIZADO };

// The text the API uses for a status ("ATIVA", "DEVOLVIDO"), and back (stcNENHUM / stdNENHUM for a
// text it does not know).
std::string StatusCobrancaToStr(TREVuPIXStatusCobranca status);
TREVuPIXStatusCobranca StrToStatusCobranca(std::string_view texto);
std::string StatusDevolucaoToStr(TREVuPIXStatusDevolucao status);
TREVuPIXStatusDevolucao StrToStatusDevolucao(std::string_view texto);

// An amount as the API writes it: a point and two decimals ("10.50"), rounded half to even.
std::string ValorPixToStr(Currency valor);

// The immediate charge the program asks a provider for.
struct TREVuPixCobSolicitada {
    struct TCalendario {
        // Seconds the charge may be paid in after its creation; 0 leaves the provider's default.
        int expiracao = 0;
    };
    struct TDevedor {
        std::string nome;
        std::string cpf;
        std::string cnpj;
    };
    struct TValor {
        Currency original;
        // True lets the payer change the amount.
        bool modalidadeAlteracao = false;
    };

    std::string chave;
    TCalendario calendario;
    TDevedor devedor;
    TValor valor;

    // Back to an empty request.
    void Clear() { *this = TREVuPixCobSolicitada(); }
    // The request's JSON. The debtor is written only with a name or a document; CR, LF and other
    // control characters of the texts are escaped, never passed on raw.
    std::string AsJSON() const;
};

// A payment received for a charge.
struct TREVuPixRecebido {
    std::string endToEndId;
    std::string txid;
    Currency valor;
    std::string horario;
};

// An immediate charge as the provider holds it: the one just created (CobGerada) or the one looked
// up (CobCompleta).
struct TREVuPixCob {
    std::string txId;
    int revisao = 0;
    TREVuPIXStatusCobranca status = TREVuPIXStatusCobranca::stcNENHUM;
    // The location of the charge's payload, for a dynamic QR code.
    std::string location;
    // The payload itself, when the provider gives it.
    std::string pixCopiaECola;
    std::string chave;
    std::string criacao;
    int expiracao = 0;
    Currency valorOriginal;
    // The payments received for it (one when paid).
    std::vector<TREVuPixRecebido> pix;

    void Clear() { *this = TREVuPixCob(); }
    // Fills the record from a provider's JSON; false when the text lacks the charge's txid or status.
    bool Ler(const TREVuJsonValor& json);
};

// The refund the program asks for.
struct TREVuPixDevolucaoSolicitada {
    Currency valor;
    TREVuPIXNaturezaDevolucao natureza = TREVuPIXNaturezaDevolucao::ndNENHUMA;
    std::string descricao;

    void Clear() { *this = TREVuPixDevolucaoSolicitada(); }
    // The request's JSON; the nature is written only when chosen.
    std::string AsJSON() const;
};

// A refund as the provider holds it.
struct TREVuPixDevolucao {
    std::string id;
    std::string rtrId;
    Currency valor;
    TREVuPIXStatusDevolucao status = TREVuPIXStatusDevolucao::stdNENHUM;
    std::string motivo;

    void Clear() { *this = TREVuPixDevolucao(); }
    // Fills the record from a provider's JSON; false when the text lacks the refund's id or status.
    bool Ler(const TREVuJsonValor& json);
};

// What a provider answered instead of doing what was asked.
class TREVuPixProblema {
public:
    struct TViolacao {
        std::string razao;
        std::string propriedade;
        std::string valor;
    };

    std::string type;
    std::string title;
    int status = 0;
    std::string detail;
    std::vector<TViolacao> violacoes;

    void Clear() { *this = TREVuPixProblema(); }
    // Takes the provider's JSON reply (`texto`, already read into `json`) with the HTTP status.
    void Ler(const TREVuJsonValor& json, std::string_view texto, int statusHttp);
    // A reply that is not the JSON expected: its HTTP status, and its text (at most 2000 characters,
    // control characters as blanks) as the detail.
    void RespostaInvalida(int statusHttp, std::string_view texto, std::string_view motivo);
    // The provider's JSON text as it came; for a reply that was not JSON, a JSON text of the fields.
    std::string AsJSON() const;

private:
    std::string m_json;
};
