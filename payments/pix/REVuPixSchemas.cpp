#include "payments/pix/REVuPixSchemas.h"

#include "fiscal/common/dfe/REVuJsonLeitor.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<TREVuPIXStatusCobranca, std::string_view>, 4> kStatusCobranca{{
    {TREVuPIXStatusCobranca::stcATIVA, "ATIVA"},
    {TREVuPIXStatusCobranca::stcCONCLUIDA, "CONCLUIDA"},
    {TREVuPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR, "REMOVIDA_PELO_USUARIO_RECEBEDOR"},
    {TREVuPIXStatusCobranca::stcREMOVIDA_PELO_PSP, "REMOVIDA_PELO_PSP"},
}};

constexpr std::array<std::pair<TREVuPIXStatusDevolucao, std::string_view>, 3> kStatusDevolucao{{
    {TREVuPIXStatusDevolucao::stdEM_PROCESSAMENTO, "EM_PROCESSAMENTO"},
    {TREVuPIXStatusDevolucao::stdDEVOLVIDO, "DEVOLVIDO"},
    {TREVuPIXStatusDevolucao::stdNAO_REALIZADO, "NAO_REALIZADO"},
}};

template <typename E, std::size_t N>
std::string ParaTexto(const std::array<std::pair<E, std::string_view>, N>& tabela, E valor) {
    for (const auto& [e, t] : tabela)
        if (e == valor) return std::string(t);
    return {};
}

template <typename E, std::size_t N>
E DeTexto(const std::array<std::pair<E, std::string_view>, N>& tabela, std::string_view texto, E padrao) {
    for (const auto& [e, t] : tabela)
        if (t == texto) return e;
    return padrao;
}

// A JSON string; quotes, backslashes and control characters are escaped so that no text of ours can
// close the string or break the reply a log shows.
std::string JsonTexto(std::string_view s) {
    std::string saida = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            saida += '\\';
            saida += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            saida += "\\u00" + IntToHex(c, 2);
        } else {
            saida += static_cast<char>(c);
        }
    }
    return saida + "\"";
}

Currency LerValor(const TREVuJsonValor& v) {
    Currency c;
    return Currency::TryParse(v.AsTexto(), c) ? c : Currency();
}

} // namespace

std::string StatusCobrancaToStr(TREVuPIXStatusCobranca status) { return ParaTexto(kStatusCobranca, status); }

TREVuPIXStatusCobranca StrToStatusCobranca(std::string_view texto) {
    return DeTexto(kStatusCobranca, texto, TREVuPIXStatusCobranca::stcNENHUM);
}

std::string StatusDevolucaoToStr(TREVuPIXStatusDevolucao status) { return ParaTexto(kStatusDevolucao, status); }

TREVuPIXStatusDevolucao StrToStatusDevolucao(std::string_view texto) {
    return DeTexto(kStatusDevolucao, texto, TREVuPIXStatusDevolucao::stdNENHUM);
}

std::string ValorPixToStr(Currency valor) {
    const int64_t centavos = valor.ToScaled(2, TRoundingMode::HalfEven);
    const int64_t inteiro = centavos / 100;
    const int64_t resto = centavos % 100;
    const bool negativo = centavos < 0;
    return std::string(negativo ? "-" : "") + std::to_string(negativo ? -inteiro : inteiro) + "." +
           PadLeft(std::to_string(negativo ? -resto : resto), 2, '0');
}

std::string TREVuPixCobSolicitada::AsJSON() const {
    std::string j = "{";
    if (calendario.expiracao > 0) j += "\"calendario\":{\"expiracao\":" + std::to_string(calendario.expiracao) + "},";
    if (!devedor.nome.empty() || !devedor.cpf.empty() || !devedor.cnpj.empty()) {
        std::string d;
        if (!devedor.cpf.empty()) d += "\"cpf\":" + JsonTexto(devedor.cpf) + ",";
        if (!devedor.cnpj.empty()) d += "\"cnpj\":" + JsonTexto(devedor.cnpj) + ",";
        if (!devedor.nome.empty()) d += "\"nome\":" + JsonTexto(devedor.nome) + ",";
        d.pop_back();
        j += "\"devedor\":{" + d + "},";
    }
    j += "\"valor\":{\"original\":" + JsonTexto(ValorPixToStr(valor.original)) +
         ",\"modalidadeAlteracao\":" + (valor.modalidadeAlteracao ? "1" : "0") + "},";
    j += "\"chave\":" + JsonTexto(chave) + "}";
    return j;
}

bool TREVuPixCob::Ler(const TREVuJsonValor& json) {
    Clear();
    txId = json["txid"].AsTexto();
    revisao = static_cast<int>(json["revisao"].AsInteiro());
    status = StrToStatusCobranca(json["status"].AsTexto());
    location = json["location"].AsTexto();
    if (location.empty()) location = json["loc"]["location"].AsTexto();
    pixCopiaECola = json["pixCopiaECola"].AsTexto();
    chave = json["chave"].AsTexto();
    criacao = json["calendario"]["criacao"].AsTexto();
    expiracao = static_cast<int>(json["calendario"]["expiracao"].AsInteiro());
    valorOriginal = LerValor(json["valor"]["original"]);
    for (const TREVuJsonValor& p : json["pix"].Itens())
        pix.push_back({p["endToEndId"].AsTexto(), p["txid"].AsTexto(), LerValor(p["valor"]), p["horario"].AsTexto()});
    return !txId.empty() && status != TREVuPIXStatusCobranca::stcNENHUM;
}

std::string TREVuPixDevolucaoSolicitada::AsJSON() const {
    std::string j = "{\"valor\":" + JsonTexto(ValorPixToStr(valor));
    if (natureza != TREVuPIXNaturezaDevolucao::ndNENHUMA)
        j += std::string(",\"natureza\":") + (natureza == TREVuPIXNaturezaDevolucao::ndORIGINAL ? "\"ORIGINAL\"" : "\"RETIRADA\"");
    if (!descricao.empty()) j += ",\"descricao\":" + JsonTexto(descricao);
    return j + "}";
}

bool TREVuPixDevolucao::Ler(const TREVuJsonValor& json) {
    Clear();
    id = json["id"].AsTexto();
    rtrId = json["rtrId"].AsTexto();
    valor = LerValor(json["valor"]);
    status = StrToStatusDevolucao(json["status"].AsTexto());
    motivo = json["motivo"].AsTexto();
    return !id.empty() && status != TREVuPIXStatusDevolucao::stdNENHUM;
}

void TREVuPixProblema::Ler(const TREVuJsonValor& json, std::string_view texto, int statusHttp) {
    Clear();
    m_json = std::string(texto);
    type = json["type"].AsTexto();
    title = json["title"].AsTexto();
    // OAuth servers answer {"error": ..., "error_description": ...} instead of a problem.
    if (title.empty()) title = json["error"].AsTexto();
    status = static_cast<int>(json["status"].AsInteiro(statusHttp));
    detail = json["detail"].AsTexto();
    if (detail.empty()) detail = json["error_description"].AsTexto();
    for (const TREVuJsonValor& v : json["violacoes"].Itens())
        violacoes.push_back({v["razao"].AsTexto(), v["propriedade"].AsTexto(), v["valor"].AsTexto()});
}

void TREVuPixProblema::RespostaInvalida(int statusHttp, std::string_view texto, std::string_view motivo) {
    Clear();
    status = statusHttp;
    title = std::string(motivo);
    for (char32_t c : Utf8ToCodePoints(texto.substr(0, 2000))) detail += c < 0x20 ? std::string(" ") : CodePointToUtf8(c);
    m_json = "{\"title\":" + JsonTexto(title) + ",\"status\":" + std::to_string(status) + ",\"detail\":" + JsonTexto(detail) + "}";
}

std::string TREVuPixProblema::AsJSON() const { return m_json; }
