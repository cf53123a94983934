#pragma once
// The CMC7 band of Brazilian cheques: 34 characters carrying bank, branch, clearing house, cheque
// number, type and account, each block closed by a check digit.

#include <string>

// Validates a band and splits it into its fields, builds a band from the fields, and computes the
// check numbers C1, C2 and C3 of the cheque's fields. Starts cleared: every text empty, the four
// single characters blanks, C1, C2 and C3 zero.
class TREVuCMC7 {
public:
    TREVuCMC7();

    const std::string& CMC7() const noexcept { return m_cmc7; }
    // Clears, then takes the trimmed band: empty leaves the component cleared; otherwise throws
    // Exception "Banda CMC7 deve ter 34 caracteres", "Caracter da posição %d da Banda deve ser
    // numérico", "Caracter da posição %d da Banda deve ser %s ou %s" or "CMC7 Inválido" (and stays
    // cleared), else fills every field.
    void SetCMC7(const std::string& AValue);

    const std::string& CMC7Bloco1() const noexcept { return m_bloco1; }
    const std::string& CMC7Bloco2() const noexcept { return m_bloco2; }
    const std::string& CMC7Bloco3() const noexcept { return m_bloco3; }
    const std::string& Banco() const noexcept { return m_banco; }
    const std::string& Agencia() const noexcept { return m_agencia; }
    char DvCCT() const noexcept { return m_dvCCT; }
    const std::string& Comp() const noexcept { return m_comp; }
    const std::string& Numero() const noexcept { return m_numero; }
    char Tipificacao() const noexcept { return m_tipificacao; }
    char DvBcoAg() const noexcept { return m_dvBcoAg; }
    // The account digits: the last 10 − k of the account field, k by bank (2 for 1, 33 and 479;
    // 0 for 41 and 104; 1 for 389; 4 for 341 and 399; 3 for the others).
    const std::string& Conta() const noexcept { return m_conta; }
    char DvCMC7() const noexcept { return m_dvCMC7; }
    // Modulo-11 digits of clearing house + bank + branch, of the account (10 digits) and of the
    // cheque number (6 digits).
    int C1() const noexcept { return m_c1; }
    int C2() const noexcept { return m_c2; }
    int C3() const noexcept { return m_c3; }

    // Builds the band from the fields (each trimmed, padded on the left with "0" and cut to its
    // size) with its three check digits, and assigns it. Throws Exception "Campo Tipificação deve
    // estar na faixa 5..9" (before anything changes) for a type outside 5..9.
    void MontaCMC7(const std::string& pBanco, const std::string& pAgencia, const std::string& pTipificacao,
                   const std::string& pCamaraCompesacao, const std::string& pNrCheque, const std::string& pConta);
    // Builds the band from its three blocks (padded to 8, 10 and 12) and assigns it.
    void MontaCMC7(const std::string& Bloco1, const std::string& Bloco2, const std::string& Bloco3);

private:
    void Limpar();

    std::string m_cmc7, m_bloco1, m_bloco2, m_bloco3, m_banco, m_agencia, m_comp, m_numero, m_conta;
    char m_dvCCT = ' ', m_tipificacao = ' ', m_dvBcoAg = ' ', m_dvCMC7 = ' ';
    int m_c1 = 0, m_c2 = 0, m_c3 = 0;
};

// The band check digit of a digit text: odd positions weighted w1, even ones w2, a product above 9
// counted as the sum of its digits, non-digits counting as positions only; (10 − S mod 10) mod 10.
char DigitoBandaCMC7(const std::string& ADigitos, int w1, int w2);
// Whether the 30 digits of a band (its non-digits ignored) pass the three check digits.
bool BandaCMC7Valida(const std::string& ABanda);
