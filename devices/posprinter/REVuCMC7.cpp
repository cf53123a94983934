#include "devices/posprinter/REVuCMC7.h"

#include "fiscal/common/validators/REVuValidador.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

const char* const kModelo1 = "<99999999<9999999999>999999999999:";
const char* const kModelo2 = "=99999999=9999999999^999999999999/";

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// Left-padded with "0" to n characters, or cut to the first n.
std::string AjustarCampoCMC7(const std::string& s, size_t n)
{
    const std::string t = Trim(s);
    if (t.size() >= n)
        return t.substr(0, n);
    return std::string(n - t.size(), '0') + t;
}

int DigitoModulo11(const std::string& ADigitos, size_t n, const char* mensagem)
{
    if (ADigitos.size() != n)
        throw Exception(mensagem);
    return StrToInt(Modulo11(ADigitos, 2, 9));
}

} // namespace

char DigitoBandaCMC7(const std::string& ADigitos, int w1, int w2)
{
    int soma = 0;
    for (size_t i = 0; i < ADigitos.size(); ++i) {
        if (!EhDigito(ADigitos[i]))
            continue;
        int p = (ADigitos[i] - '0') * ((i % 2 == 0) ? w1 : w2);
        if (p > 9)
            p = p / 10 + p % 10;
        soma += p;
    }
    return static_cast<char>('0' + (10 - soma % 10) % 10);
}

bool BandaCMC7Valida(const std::string& ABanda)
{
    std::string d;
    for (char c : ABanda)
        if (EhDigito(c))
            d += c;
    if (d.size() != 30)
        return false;
    return d[7] == DigitoBandaCMC7(d.substr(8, 10), 1, 2) && d[18] == DigitoBandaCMC7(d.substr(0, 7), 2, 1) &&
           d[29] == DigitoBandaCMC7(d.substr(19, 10), 1, 2);
}

TREVuCMC7::TREVuCMC7() { Limpar(); }

void TREVuCMC7::Limpar()
{
    m_cmc7.clear();
    m_bloco1.clear();
    m_bloco2.clear();
    m_bloco3.clear();
    m_banco.clear();
    m_agencia.clear();
    m_comp.clear();
    m_numero.clear();
    m_conta.clear();
    m_dvCCT = m_tipificacao = m_dvBcoAg = m_dvCMC7 = ' ';
    m_c1 = m_c2 = m_c3 = 0;
}

void TREVuCMC7::SetCMC7(const std::string& AValue)
{
    Limpar();
    const std::string banda = Trim(AValue);
    if (banda.empty())
        return;
    if (banda.size() != 34)
        throw Exception("Banda CMC7 deve ter 34 caracteres");
    for (int i = 0; i < 33; ++i) {
        const char c = banda[static_cast<size_t>(i)];
        if (kModelo1[i] == '9') {
            if (!EhDigito(c))
                throw Exception(Format("Caracter da posição %d da Banda deve ser numérico", {i + 1}));
        } else if (c != kModelo1[i] && c != kModelo2[i]) {
            throw Exception(Format("Caracter da posição %d da Banda deve ser %s ou %s",
                                   {i + 1, std::string(1, kModelo1[i]), std::string(1, kModelo2[i])}));
        }
    }
    if (!BandaCMC7Valida(banda))
        throw Exception("CMC7 Inválido");
    try {
        m_bloco1 = banda.substr(1, 8);
        m_bloco2 = banda.substr(10, 10);
        m_bloco3 = banda.substr(21, 12);
        m_banco = banda.substr(1, 3);
        m_agencia = banda.substr(4, 4);
        m_dvCCT = banda[8];
        m_comp = banda.substr(10, 3);
        m_numero = banda.substr(13, 6);
        m_tipificacao = banda[19];
        m_dvBcoAg = banda[21];
        int k = 3;
        switch (StrToIntDef(m_banco, 0)) {
        case 1: case 33: case 479: k = 2; break;
        case 41: case 104: k = 0; break;
        case 389: k = 1; break;
        case 341: case 399: k = 4; break;
        default: break;
        }
        m_conta = banda.substr(22 + static_cast<size_t>(k), 10 - static_cast<size_t>(k));
        m_dvCMC7 = banda[32];
        m_c1 = DigitoModulo11(m_comp + m_banco + m_agencia, 10, "Parâmetros inválidos para o cálculo do C1.");
        m_c2 = DigitoModulo11(AjustarCampoCMC7(m_conta, 10), 10, "Parâmetros inválidos para o cálculo do C2.");
        m_c3 = DigitoModulo11(AjustarCampoCMC7(m_numero, 6), 6, "Parâmetros inválidos para o cálculo do C3.");
        m_cmc7 = banda;
    } catch (...) {
        Limpar();
        throw;
    }
}

void TREVuCMC7::MontaCMC7(const std::string& pBanco, const std::string& pAgencia, const std::string& pTipificacao,
                          const std::string& pCamaraCompesacao, const std::string& pNrCheque, const std::string& pConta)
{
    const std::string banco = AjustarCampoCMC7(pBanco, 3);
    const std::string agencia = AjustarCampoCMC7(pAgencia, 4);
    const std::string conta = AjustarCampoCMC7(pConta, 10);
    const std::string numero = AjustarCampoCMC7(pNrCheque, 6);
    const std::string comp = AjustarCampoCMC7(pCamaraCompesacao, 3);
    const int tipo = StrToIntDef(Trim(pTipificacao), 0);
    if (tipo < 5 || tipo > 9)
        throw Exception("Campo Tipificação deve estar na faixa 5..9");
    const char d1 = DigitoBandaCMC7(comp + numero + pTipificacao, 1, 2);
    const char d2 = DigitoBandaCMC7(banco + agencia, 2, 1);
    const char d3 = DigitoBandaCMC7(conta, 1, 2);
    SetCMC7("<" + banco + agencia + d1 + "<" + comp + numero + pTipificacao + ">" + d2 + conta + d3 + ":");
}

void TREVuCMC7::MontaCMC7(const std::string& Bloco1, const std::string& Bloco2, const std::string& Bloco3)
{
    SetCMC7("<" + AjustarCampoCMC7(Bloco1, 8) + "<" + AjustarCampoCMC7(Bloco2, 10) + ">" + AjustarCampoCMC7(Bloco3, 12) + ":");
}
