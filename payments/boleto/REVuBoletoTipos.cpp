#include "payments/boleto/REVuBoletoTipos.h"

#include <array>
#include <ostream>
#include <string_view>

namespace {

// Indexed by the ordinal.
constexpr std::array<std::string_view, kTipoCobrancaCount> kTiposCobranca = {
    "cobNenhum",
    "cobBancoDoBrasil",
    "cobSantander",
    "cobCaixaEconomica",
    "cobCaixaSicob",
    "cobBradesco",
    "cobItau",
    "cobBancoMercantil",
    "cobSicred",
    "cobBancoob",
    "cobBanrisul",
    "cobBanestes",
    "cobHSBC",
    "cobBancoDoNordeste",
    "cobBRB",
    "cobBicBanco",
    "cobBradescoSICOOB",
    "cobBancoSafra",
    "cobSafraBradesco",
    "cobBancoCECRED",
    "cobBancoDaAmazonia",
    "cobBancoDoBrasilSICOOB",
    "cobUniprime",
    "cobUnicredRS",
    "cobBanese",
    "cobCrediSIS",
    "cobUnicredES",
    "cobBancoCresolSCRS",
    "cobCitiBank",
    "cobBancoABCBrasil",
    "cobDaycoval",
    "cobUniprimeNortePR",
    "cobBancoPine",
    "cobBancoPineBradesco",
    "cobUnicredSC",
    "cobBancoAlfa",
    "cobBancoDoBrasilAPI",
    "cobBancoDoBrasilWS",
    "cobBancoCresol",
    "cobMoneyPlus",
    "cobBancoC6",
    "cobBancoRendimento",
    "cobBancoInter",
    "cobBancoSofisaSantander",
    "cobBS2",
    "cobPenseBankAPI",
    "cobBTGPactual",
    "cobBancoOriginal",
    "cobBancoVotorantim",
    "cobBancoPefisa",
    "cobBancoFibra",
    "cobBancoSofisaItau",
    "cobBancoIndustrialBrasil",
    "cobBancoAthenaBradesco",
    "cobBancoQITechSCD",
    "cobBancoUY3",
    "cobBancoBocomBBM",
    "cobBancoSicoob",
    "cobBancoSisprime",
    "cobBancoAilos",
    "cobBancoCora",
    "cobBancoSulcredi",
    "cobBancoCredisan",
    "cobBancoSofisa",
    "cobBancoVortx",
    "cobBancoAsaas",
};

}  // namespace

std::string TipoCobrancaToStr(TREVuTipoCobranca tipo) {
    const auto i = static_cast<std::size_t>(tipo);
    if (i >= kTiposCobranca.size())
        throw EREVuBoleto("Tipo de cobrança desconhecido: " + std::to_string(i));
    return std::string(kTiposCobranca[i]);
}

TREVuTipoCobranca StrToTipoCobranca(const std::string& nome, bool& ok) {
    for (std::size_t i = 0; i < kTiposCobranca.size(); ++i)
        if (kTiposCobranca[i] == nome) {
            ok = true;
            return static_cast<TREVuTipoCobranca>(i);
        }
    ok = false;
    return TREVuTipoCobranca::cobNenhum;
}

TREVuTipoCobranca TipoCobrancaFromOrdinal(int ordinal) {
    if (ordinal < 0 || ordinal >= kTipoCobrancaCount)
        throw EREVuBoleto("Tipo de cobrança desconhecido: " + std::to_string(ordinal));
    return static_cast<TREVuTipoCobranca>(ordinal);
}

// --- TREVuTextoAdiado ----------------------------------------------------------------------------

TREVuTextoAdiado& TREVuTextoAdiado::operator=(std::string valor) {
    if (valor.empty()) m_texto.reset();
    else if (m_texto) *m_texto = std::move(valor);
    else m_texto = std::make_unique<std::string>(std::move(valor));
    return *this;
}

const std::string& TREVuTextoAdiado::Texto() const noexcept {
    static const std::string kVazio;
    return m_texto ? *m_texto : kVazio;
}

std::ostream& operator<<(std::ostream& saida, const TREVuTextoAdiado& texto) { return saida << texto.Texto(); }

// --- TREVuTextoPartilhado -------------------------------------------------------------------------

TREVuTextoPartilhado TREVuTextoPartilhado::Partilhando(std::shared_ptr<const std::string> texto) noexcept {
    TREVuTextoPartilhado t;
    if (texto && !texto->empty()) t.m_texto = std::move(texto);
    return t;
}

TREVuTextoPartilhado& TREVuTextoPartilhado::operator=(std::string valor) {
    if (valor.empty()) m_texto.reset();
    else m_texto = std::make_shared<const std::string>(std::move(valor));
    return *this;
}

const std::string& TREVuTextoPartilhado::Texto() const noexcept {
    static const std::string kVazio;
    return m_texto ? *m_texto : kVazio;
}

std::ostream& operator<<(std::ostream& saida, const TREVuTextoPartilhado& texto) { return saida << texto.Texto(); }
