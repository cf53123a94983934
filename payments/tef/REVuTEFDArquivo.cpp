#include "payments/tef/REVuTEFDArquivo.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

// An answer is a few hundred lines; a file past this is not one.
constexpr std::uintmax_t kMaxArquivo = 1024u * 1024u;

bool Digitos(std::string_view s, std::size_t n) {
    return s.size() == n && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string Tres(int n) { return PadLeft(std::to_string(n), 3, '0'); }

} // namespace

TREVuTEFDArquivo TREVuTEFDArquivo::Ler(std::string_view texto) {
    TREVuTEFDArquivo a;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fim = texto.find('\n', inicio);
        if (fim == std::string_view::npos) fim = texto.size();
        std::string_view linha = texto.substr(inicio, fim - inicio);
        inicio = fim + 1;
        if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);

        const std::size_t igual = linha.find('=');
        if (igual == std::string_view::npos) continue;
        const std::string chave = Trim(linha.substr(0, igual));
        if (chave.size() != 7 || chave[3] != '-' || !Digitos(std::string_view(chave).substr(0, 3), 3) ||
            !Digitos(std::string_view(chave).substr(4), 3))
            continue;
        std::string_view valor = linha.substr(igual + 1);
        // One blank separates "=" from the value; the blanks after it belong to the value (receipt
        // lines are centred with them).
        if (!valor.empty() && valor.front() == ' ') valor.remove_prefix(1);
        const int numero = std::stoi(chave.substr(0, 3));
        const int sequencia = std::stoi(chave.substr(4));
        if (numero == 999) {
            a.m_completo = true;
            break;
        }
        a.m_campos.emplace(std::make_pair(numero, sequencia), std::string(valor));
    }
    return a;
}

TREVuTEFDArquivo TREVuTEFDArquivo::LerArquivo(const std::string& caminho) {
    std::error_code erro;
    const std::uintmax_t tamanho = std::filesystem::file_size(caminho, erro);
    if (erro || tamanho > kMaxArquivo) return {};
    try {
        return Ler(DecodeText(ReadFileBytes(caminho)));
    } catch (const EFOpenError&) {
        // Taken away or still locked by the manager: read again on the next look.
        return {};
    }
}

std::string TREVuTEFDArquivo::LeInformacao(int numero, int sequencia) const {
    const auto it = m_campos.find({numero, sequencia});
    return it == m_campos.end() ? std::string() : it->second;
}

void TREVuTEFDArquivo::GravaInformacao(int numero, int sequencia, std::string_view valor) {
    if (numero == 999) return;
    std::string limpo;
    for (unsigned char c : valor) limpo += (c < 0x20 || c == 0x7F) ? ' ' : static_cast<char>(c);
    m_campos[{numero, sequencia}] = std::move(limpo);
}

std::vector<std::string> TREVuTEFDArquivo::Linhas(int numeroQuantidade, int numeroLinhas) const {
    const int n = StrToIntDef(LeInformacao(numeroQuantidade), 0);
    std::vector<std::string> linhas;
    for (int i = 1; i <= n && i <= 999; ++i) linhas.push_back(LeInformacao(numeroLinhas, i));
    return linhas;
}

void TREVuTEFDArquivo::GravaLinhas(int numeroQuantidade, int numeroLinhas, const std::vector<std::string>& linhas) {
    GravaInformacao(numeroQuantidade, 0, std::to_string(linhas.size()));
    for (std::size_t i = 0; i < linhas.size(); ++i) GravaInformacao(numeroLinhas, static_cast<int>(i + 1), linhas[i]);
}

std::string TREVuTEFDArquivo::AsString() const {
    std::string s;
    for (const auto& [chave, valor] : m_campos) s += Tres(chave.first) + "-" + Tres(chave.second) + " = " + valor + "\r\n";
    return s + "999-999 = 0\r\n";
}

long long TREVuTEFDResp::ID() const { return StrToInt64Def(Trim(LeInformacao(1)), 0); }

bool TREVuTEFDResp::Credito() const { return StartsStr("1", Trim(LeInformacao(11))); }

bool TREVuTEFDResp::Debito() const { return StartsStr("2", Trim(LeInformacao(11))); }

Currency TREVuTEFDResp::ValorTotal() const {
    const std::string centavos = Trim(LeInformacao(3));
    if (centavos.empty() || centavos.size() > 15 || !Digitos(centavos, centavos.size())) return {};
    return Currency::FromScaled(std::stoll(centavos), 2);
}
