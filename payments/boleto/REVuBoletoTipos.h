#pragma once
// The boleto failure class, the owning object list the boleto records use, and every boleto
// enumeration with its values in their fixed order (the ordinals are stored in INI texts and in
// the wallet table, so the order never changes).

#include "platform/rtl/Exception.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Every failure of the boleto records, the bank layouts and the titles. Callers catch this one
// class to catch them all; failures of the validators are raised again as this class.
class EREVuBoleto : public Exception {
public:
    using Exception::Exception;
};

// A list that owns its entries: removing an entry or destroying the list frees it.
template <class T>
class TREVuObjectList {
public:
    // Appends `item` (taking it) and returns its index.
    int Add(std::unique_ptr<T> item) {
        m_items.push_back(std::move(item));
        return Count() - 1;
    }
    // The entry at `index`; throws EREVuBoleto when the index is outside the list.
    T& Objects(int index) const { return *m_items.at(Check(index)); }
    T& GetObject(int index) const { return Objects(index); }
    // Replaces (and frees) the entry at `index`; throws EREVuBoleto when outside the list.
    void SetObject(int index, std::unique_ptr<T> item) { m_items.at(Check(index)) = std::move(item); }
    // Frees and removes the entry at `index`; throws EREVuBoleto when outside the list.
    void Delete(int index) { m_items.erase(m_items.begin() + Check(index)); }
    int Count() const noexcept { return static_cast<int>(m_items.size()); }
    // Frees every entry.
    void Clear() noexcept { m_items.clear(); }

private:
    std::size_t Check(int index) const {
        if (index < 0 || index >= Count())
            throw EREVuBoleto("Índice fora da lista: " + std::to_string(index));
        return static_cast<std::size_t>(index);
    }
    std::vector<std::unique_ptr<T>> m_items;
};

// A text that most records of a kind never get: it takes one pointer until it holds a value, and
// reads everywhere as the std::string it holds ("" when it holds none). A title is made by the
// hundred thousand when a return file is read, and such a title gets few of its texts. A copy
// copies the text; an empty value frees it.
class TREVuTextoAdiado {
public:
    TREVuTextoAdiado() = default;
    TREVuTextoAdiado(const TREVuTextoAdiado& outro) { *this = outro.Texto(); }
    TREVuTextoAdiado& operator=(const TREVuTextoAdiado& outro) {
        if (this != &outro) *this = outro.Texto();
        return *this;
    }
    TREVuTextoAdiado(TREVuTextoAdiado&&) noexcept = default;
    TREVuTextoAdiado& operator=(TREVuTextoAdiado&&) noexcept = default;

    TREVuTextoAdiado& operator=(std::string valor);
    TREVuTextoAdiado& operator=(std::string_view valor) { return *this = std::string(valor); }
    TREVuTextoAdiado& operator=(const char* valor) { return *this = std::string(valor); }

    // The text held; a shared empty one when none is.
    const std::string& Texto() const noexcept;
    operator const std::string&() const noexcept { return Texto(); }
    operator std::string_view() const noexcept { return Texto(); }

    // As std::string's own members.
    bool empty() const noexcept { return !m_texto; }
    std::size_t size() const noexcept { return m_texto ? m_texto->size() : 0; }
    std::size_t length() const noexcept { return size(); }
    const char* c_str() const noexcept { return Texto().c_str(); }
    void clear() noexcept { m_texto.reset(); }
    TREVuTextoAdiado& operator+=(std::string_view mais) { return *this = Texto() + std::string(mais); }

    friend bool operator==(const TREVuTextoAdiado& a, std::string_view b) noexcept {
        return std::string_view(a.Texto()) == b;
    }
    friend std::string operator+(const TREVuTextoAdiado& a, std::string_view b) { return a.Texto() + std::string(b); }
    friend std::string operator+(std::string_view a, const TREVuTextoAdiado& b) { return std::string(a) + b.Texto(); }
    friend std::string operator+(const TREVuTextoAdiado& a, const TREVuTextoAdiado& b) { return a.Texto() + b.Texto(); }
    friend std::ostream& operator<<(std::ostream& saida, const TREVuTextoAdiado& texto);

private:
    std::unique_ptr<std::string> m_texto;  // never an empty text
};

// A text that many records of a kind hold alike: records made from one default share one copy of
// it until one is given a value of its own. It reads everywhere as the std::string it holds ("" when
// it holds none); a copy shares the text, and a change never reaches the others.
class TREVuTextoPartilhado {
public:
    TREVuTextoPartilhado() = default;
    // Shares `texto` (nothing when it is null or empty).
    static TREVuTextoPartilhado Partilhando(std::shared_ptr<const std::string> texto) noexcept;

    TREVuTextoPartilhado& operator=(std::string valor);
    TREVuTextoPartilhado& operator=(std::string_view valor) { return *this = std::string(valor); }
    TREVuTextoPartilhado& operator=(const char* valor) { return *this = std::string(valor); }

    // The text held; a shared empty one when none is.
    const std::string& Texto() const noexcept;
    operator const std::string&() const noexcept { return Texto(); }
    operator std::string_view() const noexcept { return Texto(); }

    // As std::string's own members.
    bool empty() const noexcept { return !m_texto; }
    std::size_t size() const noexcept { return m_texto ? m_texto->size() : 0; }
    std::size_t length() const noexcept { return size(); }
    const char* c_str() const noexcept { return Texto().c_str(); }
    void clear() noexcept { m_texto.reset(); }

    friend bool operator==(const TREVuTextoPartilhado& a, std::string_view b) noexcept {
        return std::string_view(a.Texto()) == b;
    }
    friend std::string operator+(const TREVuTextoPartilhado& a, std::string_view b) { return a.Texto() + std::string(b); }
    friend std::string operator+(std::string_view a, const TREVuTextoPartilhado& b) { return std::string(a) + b.Texto(); }
    friend std::ostream& operator<<(std::ostream& saida, const TREVuTextoPartilhado& texto);

private:
    std::shared_ptr<const std::string> m_texto;  // never an empty text
};

// CNAB file layout of a remittance.
enum class TREVuLayoutRemessa : uint8_t { c400, c240 };
// Who issues and posts the boleto.
enum class TREVuResponEmissao : uint8_t {
    tbCliEmite, tbBancoEmite, tbBancoReemite, tbBancoNaoReemite, tbBancoPreEmite
};
// Characteristic of a title.
enum class TREVuCaracTitulo : uint8_t {
    tcSimples, tcVinculada, tcCaucionada, tcDescontada, tcVendor, tcDireta, tcSimplesRapComReg,
    tcCaucionadaRapComReg, tcDiretaEspecial
};
// Kind of person of a payer or guarantor.
enum class TREVuPessoa : uint8_t { pFisica, pJuridica, pOutras, pNenhum };
// Kind of person of a beneficiary: only pFisica and pJuridica are used.
using TREVuPessoaCedente = TREVuPessoa;
// Acceptance flag of a title.
enum class TREVuAceiteTitulo : uint8_t { atSim, atNao };
// Protest and negativação days counted as calendar or working days.
enum class TREVuTipoDiasIntrucao : uint8_t { diCorridos, diUteis };
// Carnê or normal boleto.
enum class TREVuTipoImpressao : uint8_t { tipCarne, tipNormal };
// Simple, registered or electronic collection.
enum class TREVuTipoCarteira : uint8_t { tctSimples, tctRegistrada, tctEletronica };
// Who distributes the boleto.
enum class TREVuCarteiraEnvio : uint8_t { tceCedente, tceBanco, tceBancoEmail };
// Discount kind code.
enum class TREVuCodigoDesconto : uint8_t { cdSemDesconto, cdValorFixo, cdPercentual };
// Interest kind.
enum class TREVuCodigoJuros : uint8_t { cjValorDia, cjTaxaMensal, cjIsento, cjValorMensal, cjTaxaDiaria };
// Fine kind.
enum class TREVuCodigoMulta : uint8_t { cmValorFixo, cmPercentual, cmIsento };
// Protest or negativação instruction.
enum class TREVuCodigoNegativacao : uint8_t {
    cnNenhum, cnProtestarCorrido, cnProtestarUteis, cnNaoProtestar, cnNegativar, cnNaoNegativar,
    cnCancelamento, cnNegativarUteis
};
// Kind of a discount: none; fixed value up to a date; percentage up to a date; value per calendar
// day of early payment; value per working day; percentage of the face value per calendar day;
// the same per working day; cancel the discount.
enum class TREVuTipoDesconto : uint8_t {
    tdNaoConcederDesconto, tdValorFixoAteDataInformada, tdPercentualAteDataInformada,
    tdValorAntecipacaoDiaCorrido, tdValorAntecipacaoDiaUtil, tdPercentualSobreValorNominalDiaCorrido,
    tdPercentualSobreValorNominalDiaUtil, tdCancelamentoDesconto
};
// Who distributes the boleto (beneficiary setting).
enum class TREVuIdentDistribuicao : uint8_t { tbBancoDistribui, tbClienteDistribui };
// Which other datum an occurrence that changes other data of a title carries.
enum class TREVuComplementoOcorrenciaOutrosDados : uint8_t {
    TCompDesconto, TCompJurosDia, TCompDescontoDiasAntecipacao, TCompDataLimiteDesconto,
    TCompCancelaProtestoAutomatico, TCompCarteiraCobranca, TCompCancelaNegativacaoAutomatica
};
// Integrator the boletos go through, if any.
enum class TREVuIntegradoraBoleto : uint8_t { tibNenhum, tibKobana };
// Print layout of the printing component.
enum class TREVuBolLayOut : uint8_t {
    lPadrao, lCarne, lFatura, lPadraoEntrega, lReciboTopo, lPadraoEntrega2, lFaturaDetal,
    lTermica80mm, lPadraoPIX, lPrestaServicos, lCarneA5
};
// Output filter of the printing component.
enum class TREVuBoletoFCFiltro : uint8_t { fiNenhum, fiPDF, fiHTML, fiJPG };
// Which paid amounts the bank accepts.
enum class TTipo_Pagamento : uint8_t {
    tpAceita_Qualquer_Valor, tpAceita_Valores_entre_Minimo_Maximo, tpNao_Aceita_Valor_Divergente,
    tpSomente_Valor_Minimo
};
// Web-service operation.
enum class TOperacao : uint8_t {
    tpInclui, tpAltera, tpBaixa, tpConsulta, tpConsultaDetalhe, tpPIXCriar, tpPIXCancelar,
    tpPIXConsultar, tpCancelar, tpTicket
};
// Web-service environment.
enum class TTipoAmbienteWS : uint8_t { tawsProducao, tawsHomologacao, tawsSandBox };
// HTTP verb of a web-service request.
enum class TMetodoHTTP : uint8_t { htPOST, htGET, htPATCH, htPUT, htDELETE };
// Status filter of a web-service query.
enum class TREVuIndicadorSituacaoBoleto : uint8_t { isbNenhum, isbAberto, isbBaixado, isbCancelado };
// Overdue filter of a web-service query.
enum class TREVuIndicadorBoletoVencido : uint8_t { ibvNenhum, ibvNao, ibvSim };
// Document type of the beneficiary, written by the layouts as "1" or "2".
enum class TREVuTipoDocumento : uint8_t { Tradicional = 1, Escritural = 2 };

// The bank layout a boleto component works with (the selector's TipoCobranca).
enum class TREVuTipoCobranca : uint8_t {
    cobNenhum, cobBancoDoBrasil, cobSantander, cobCaixaEconomica, cobCaixaSicob, cobBradesco,
    cobItau, cobBancoMercantil, cobSicred, cobBancoob, cobBanrisul, cobBanestes, cobHSBC,
    cobBancoDoNordeste, cobBRB, cobBicBanco, cobBradescoSICOOB, cobBancoSafra, cobSafraBradesco,
    cobBancoCECRED, cobBancoDaAmazonia, cobBancoDoBrasilSICOOB, cobUniprime, cobUnicredRS,
    cobBanese, cobCrediSIS, cobUnicredES, cobBancoCresolSCRS, cobCitiBank, cobBancoABCBrasil,
    cobDaycoval, cobUniprimeNortePR, cobBancoPine, cobBancoPineBradesco, cobUnicredSC,
    cobBancoAlfa, cobBancoDoBrasilAPI, cobBancoDoBrasilWS, cobBancoCresol, cobMoneyPlus,
    cobBancoC6, cobBancoRendimento, cobBancoInter, cobBancoSofisaSantander, cobBS2,
    cobPenseBankAPI, cobBTGPactual, cobBancoOriginal, cobBancoVotorantim, cobBancoPefisa,
    cobBancoFibra, cobBancoSofisaItau, cobBancoIndustrialBrasil, cobBancoAthenaBradesco,
    cobBancoQITechSCD, cobBancoUY3, cobBancoBocomBBM, cobBancoSicoob, cobBancoSisprime,
    cobBancoAilos, cobBancoCora, cobBancoSulcredi, cobBancoCredisan, cobBancoSofisa,
    cobBancoVortx, cobBancoAsaas
};
// The count of TREVuTipoCobranca values (ordinals 0 .. count - 1).
inline constexpr int kTipoCobrancaCount = 66;

// The value name of a collection type ("cobSicred"); throws EREVuBoleto for an ordinal outside
// the enumeration.
std::string TipoCobrancaToStr(TREVuTipoCobranca tipo);
// The collection type named `nome` (exact name); `ok` tells whether the name was known, and an
// unknown name gives cobNenhum.
TREVuTipoCobranca StrToTipoCobranca(const std::string& nome, bool& ok);
// The collection type of an ordinal as stored in a wallet or INI text; throws EREVuBoleto for an
// ordinal outside 0..65.
TREVuTipoCobranca TipoCobrancaFromOrdinal(int ordinal);
