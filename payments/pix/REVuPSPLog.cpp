#include "payments/pix/REVuPSPLog.h"

#include "fiscal/common/dfe/REVuJsonLeitor.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// A log line carries what a reply of the API may be, and no more.
constexpr std::size_t kMaxCorpo = 1024u * 1024u;
constexpr int kMaxProfundidade = 32;

// How the value of a field known to the log is written.
enum class TCampoLog {
    Mascarado,  // not known to be harmless: "***"
    Estrutura,  // an object or a list whose own fields decide; a plain value under it is masked
    Livre,      // as it came
    Valor,      // an amount ("10.50"): as it came when it is one, else "***" (a problem's "valor"
                // echoes whatever was refused, a document too)
};

// The fields of API Pix and OAuth replies whose values say nothing of a person or a credential.
// Objects and lists under these names are walked; under any other name they are masked whole.
struct TCampoConhecido {
    std::string_view nome;
    TCampoLog campo;
};
constexpr TCampoConhecido kCampos[] = {
    // charges and their location
    {"txid", TCampoLog::Livre},
    {"revisao", TCampoLog::Livre},
    {"status", TCampoLog::Livre},
    {"calendario", TCampoLog::Estrutura},
    {"criacao", TCampoLog::Livre},
    {"expiracao", TCampoLog::Livre},
    {"loc", TCampoLog::Estrutura},
    {"id", TCampoLog::Livre},
    {"location", TCampoLog::Livre},
    {"tipoCob", TCampoLog::Livre},
    {"pixCopiaECola", TCampoLog::Livre},
    {"original", TCampoLog::Valor},
    {"modalidadeAlteracao", TCampoLog::Livre},
    // payments received and refunds
    {"pix", TCampoLog::Estrutura},
    {"endToEndId", TCampoLog::Livre},
    {"valor", TCampoLog::Valor},
    {"horario", TCampoLog::Livre},
    {"solicitacao", TCampoLog::Livre},
    {"liquidacao", TCampoLog::Livre},
    {"devolucoes", TCampoLog::Estrutura},
    {"rtrId", TCampoLog::Livre},
    {"natureza", TCampoLog::Livre},
    {"motivo", TCampoLog::Livre},
    // problems
    {"type", TCampoLog::Livre},
    {"title", TCampoLog::Livre},
    {"detail", TCampoLog::Livre},
    {"violacoes", TCampoLog::Estrutura},
    {"razao", TCampoLog::Livre},
    {"propriedade", TCampoLog::Livre},
    {"error", TCampoLog::Livre},
    {"error_description", TCampoLog::Livre},
    // the token's reply, less every token it holds
    {"token_type", TCampoLog::Livre},
    {"expires_in", TCampoLog::Livre},
    {"scope", TCampoLog::Livre},
};

TCampoLog CampoDe(std::string_view nome) {
    for (const TCampoConhecido& c : kCampos)
        if (c.nome == nome) return c.campo;
    return TCampoLog::Mascarado;
}

bool EhValor(std::string_view s) {
    const std::size_t ponto = s.find('.');
    if (ponto == std::string_view::npos || ponto == 0 || ponto > 15 || s.size() - ponto != 3) return false;
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0 || c == '.'; }) &&
           s.find('.', ponto + 1) == std::string_view::npos;
}

void Texto(std::string& saida, std::string_view s) {
    saida += '"';
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            saida += '\\';
            saida += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", c);
            saida += u;
        } else {
            saida += static_cast<char>(c);
        }
    }
    saida += '"';
}

void Escreve(std::string& saida, const TREVuJsonValor& v, TCampoLog campo) {
    using T = TREVuJsonValor::TTipo;
    switch (v.Tipo()) {
    case T::jtObjeto: {
        if (campo == TCampoLog::Mascarado) break;
        saida += '{';
        bool primeiro = true;
        for (const auto& [nome, membro] : v.Membros()) {
            if (!primeiro) saida += ',';
            primeiro = false;
            Texto(saida, nome);
            saida += ':';
            Escreve(saida, membro, CampoDe(nome));
        }
        saida += '}';
        return;
    }
    case T::jtArray: {
        if (campo != TCampoLog::Estrutura && campo != TCampoLog::Livre) break;
        saida += '[';
        for (std::size_t i = 0; i < v.Itens().size(); ++i) {
            if (i) saida += ',';
            Escreve(saida, v.Itens()[i], campo);
        }
        saida += ']';
        return;
    }
    case T::jtNull:
        saida += "null";
        return;
    case T::jtTexto:
        if (campo == TCampoLog::Livre || (campo == TCampoLog::Valor && EhValor(v.AsTexto()))) {
            Texto(saida, v.AsTexto());
            return;
        }
        break;
    case T::jtNumero:
    case T::jtBoolean:
        if (campo == TCampoLog::Livre || (campo == TCampoLog::Valor && EhValor(v.AsTexto()))) {
            saida += v.AsTexto();
            return;
        }
        break;
    }
    saida += "\"***\"";
}

} // namespace

std::string CorpoPSPParaLog(std::string_view corpo) {
    if (corpo.empty()) return {};
    try {
        const TREVuJsonValor json = TREVuJsonValor::Ler(corpo, kMaxProfundidade, kMaxCorpo);
        std::string saida;
        // The body is walked as an object or list of its own: its fields decide.
        Escreve(saida, json, TCampoLog::Estrutura);
        return saida;
    } catch (const EREVuJsonException&) {
        return "(" + std::to_string(corpo.size()) + " bytes, não JSON)";
    }
}

bool EnderecoPSPSeguro(std::string_view url) { return StartsText("https://", Trim(std::string(url))); }
