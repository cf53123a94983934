#include "fiscal/common/validators/REVuTXTUtils.h"

#include "fiscal/common/validators/REVuValidador.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

// The IBGE municipality list, compiled in from the shared reference data.
extern const std::pair<std::string_view, std::string_view> kMunicipiosIBGE[];
extern const int kMunicipiosIBGECount;

namespace {

bool Em(std::string_view valor, std::initializer_list<std::string_view> lista)
{
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

// The codes of the first column of the list (a header line starts with a letter and is skipped).
std::unordered_set<int> CarregarMunicipios()
{
    std::unordered_set<int> codigos{9999999};
    for (int f = 0; f < kMunicipiosIBGECount; ++f) {
        std::string_view texto = kMunicipiosIBGE[f].second;
        while (!texto.empty()) {
            const std::size_t fim = texto.find('\n');
            const std::string_view linha = texto.substr(0, fim);
            texto = fim == std::string_view::npos ? std::string_view() : texto.substr(fim + 1);
            int codigo = 0, digitos = 0;
            for (char c : linha) {
                if (c < '0' || c > '9') break;
                codigo = codigo * 10 + (c - '0');
                ++digitos;
            }
            if (digitos == 7) codigos.insert(codigo);
        }
    }
    return codigos;
}

} // namespace

bool UFValida(std::string_view uf) { return ValidarUF(uf).empty(); }

bool CodConsValido(std::string_view codModelo, std::string_view codCons)
{
    if (codModelo == "06" || codModelo == "28") return Em(codCons, {"01", "02", "03", "04", "05", "06", "07", "08"});
    if (codModelo == "29")
        return Em(codCons, {"00", "01", "02", "03", "04", "05", "06", "07", "20", "21", "22", "23", "24",
                            "25", "26", "27", "80", "90", "91", "92", "93", "94", "95", "96", "97", "99"});
    return true;
}

bool CodGeneroValido(std::string_view codGenero)
{
    return codGenero.size() == 2 && codGenero[0] >= '0' && codGenero[0] <= '9' && codGenero[1] >= '0' &&
           codGenero[1] <= '9';
}

bool CEPValido(std::string_view cep, std::string_view uf)
{
    return ValidarDocumento(TREVuValTipoDocto::docCEP, cep, uf).empty();
}

bool CNPJValido(std::string_view cnpj) { return cnpj.empty() || ValidarCNPJ(cnpj).empty(); }

bool CPFValido(std::string_view cpf) { return cpf.empty() || ValidarCPF(cpf).empty(); }

bool IEValida(std::string_view ie, std::string_view uf) { return ValidarIE(ie, uf).empty(); }

bool CodMunicipioValido(int codigo)
{
    static const std::unordered_set<int> codigos = CarregarMunicipios();
    return codigos.count(codigo) > 0;
}

std::string CompletarZerosEsquerda(std::string_view texto, int tamanho)
{
    const int falta = tamanho - static_cast<int>(texto.size());
    return falta > 0 ? std::string(static_cast<std::size_t>(falta), '0') + std::string(texto) : std::string(texto);
}

char IfThenChar(bool condicao, char seVerdadeiro, char seFalso) { return condicao ? seVerdadeiro : seFalso; }

Currency IfThenCurrency(bool condicao, Currency seVerdadeiro, Currency seFalso)
{
    return condicao ? seVerdadeiro : seFalso;
}
