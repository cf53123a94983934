#include "core/routines/uValidacoes.h"

#include "core/routines/uFuncoes.h"

#include "fiscal/common/validators/REVuValidador.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Mask characters that take one character of the text.
bool IsInputPosition(char c) { return std::string_view("09#LlAaCc").find(c) != std::string_view::npos; }

} // namespace

bool ValidaCPF(std::string_view texto)
{
    if (texto.size() < 11) return false;
    const std::string_view cpf = texto.substr(0, 11);
    if (!std::all_of(cpf.begin(), cpf.end(), IsDigit)) return false;
    return ValidarCPF(cpf).empty();
}

std::string SomenteAlfanumericos(std::string_view texto)
{
    std::string r;
    for (char c : UpperCase(texto))
        if (IsDigit(c) || (c >= 'A' && c <= 'Z')) r += c;
    return r;
}

int DigitoCNPJ(std::string_view texto, int quantidade)
{
    TREVuCalcDigito calc;
    calc.CalculoPadrao();
    calc.Documento = std::string(texto.substr(0, static_cast<std::size_t>(quantidade)));
    calc.Calcular();
    return calc.DigitoFinal();
}

bool ValidaCNPJ(std::string_view texto)
{
    const std::string cnpj = SomenteAlfanumericos(texto);
    if (cnpj.size() != 14 || !IsDigit(cnpj[12]) || !IsDigit(cnpj[13])) return false;
    if (cnpj.find_first_not_of(cnpj[0]) == std::string::npos) return false;
    return ValidarCNPJ(cnpj).empty();
}

bool ValidaInscricaoEstadual(std::string_view inscricao, std::string_view uf)
{
    const std::string ie = UpperCase(inscricao);
    const std::string valor = Trim(ie) == "ISENTO" ? std::string("ISENTO") : SomenteNumeros(ie);
    if (!ValidarIE(valor, UpperCase(uf)).empty()) throw EAbort("Inscrição estadual inválida!");
    return true;
}

bool ValidaChaveAcesso(std::string_view chave)
{
    if (Length(chave) != 44) return false;
    const std::string semBrancos = StringReplace(chave, " ", "", rfReplaceAll);
    if (semBrancos.size() < 44) return false;
    const std::string digitos = semBrancos.substr(0, 44);
    if (!std::all_of(digitos.begin(), digitos.end(), IsDigit)) return false;
    // Weights 4, 3, 2, 9 ... 2 from the left are the standard 2..9 cycle from the right.
    TREVuCalcDigito calc;
    calc.CalculoPadrao();
    calc.Documento = digitos.substr(0, 43);
    calc.Calcular();
    if (calc.SomaDigitos() == 0) return false;
    return calc.DigitoFinal() == digitos[43] - '0';
}

std::string FormataCPFCNPJ(std::string_view d)
{
    if (d.size() == 11)
        return std::string(d.substr(0, 3)) + "." + std::string(d.substr(3, 3)) + "." + std::string(d.substr(6, 3)) + "-" +
               std::string(d.substr(9, 2));
    if (d.size() == 14)
        return std::string(d.substr(0, 2)) + "." + std::string(d.substr(2, 3)) + "." + std::string(d.substr(5, 3)) + "/" +
               std::string(d.substr(8, 4)) + "-" + std::string(d.substr(12, 2));
    return {};
}

std::string MascaraTelefone(std::string_view texto)
{
    const std::string d = SomenteNumeros(texto);
    if (d.empty()) return {};
    switch (d.size()) {
    case 8: return "9999-9999;0;_";
    case 9: return "9 9999-9999;0;_";
    case 10: return "(99) 9999-9999;0;_";
    case 11: return "(99)9 9999-9999;0;_";
    case 12: return "(999)9 9999-9999;0;_";
    case 13: return "9 (999)9 9999-9999;0;_";
    case 14: return "99 (999)9 9999-9999;0;_";
    default: return "(999) 9999-9999;0;_";
    }
}

std::string FormataTelefone(std::string_view texto)
{
    const std::string d = SomenteNumeros(texto);
    if (d.empty()) return {};
    if (d.size() < 8 || d.size() > 14) return std::string(texto);
    return FormataMascara(MascaraTelefone(d), d);
}

std::string FormataMascara(std::string_view mascara, std::string_view texto)
{
    const std::vector<std::string> partes = SplitString(mascara, ';');
    const std::string& m = partes[0];
    const bool guardaLiterais = partes.size() > 1 && partes[1] != "0";
    if (guardaLiterais) return std::string(texto);
    std::string r;
    std::size_t next = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        if (m[i] == '\\' && i + 1 < m.size()) {
            r += m[++i];
        } else if (IsInputPosition(m[i])) {
            r += next < texto.size() ? texto[next++] : ' ';
        } else {
            r += m[i];
        }
    }
    return r;
}
