#include "fiscal/common/validators/REVuValidador.h"

void TREVuCalcDigito::CalculoPadrao()
{
    MultiplicadorInicial = 2;
    MultiplicadorFinal = 9;
    MultiplicadorAtual = 0;
    FormulaDigito = TREVuCalcDigFormula::frModulo11;
}

void TREVuCalcDigito::Calcular()
{
    m_soma = 0;
    m_modulo = 0;
    m_digito = 0;
    const bool ascending = MultiplicadorInicial <= MultiplicadorFinal;
    int weight = (MultiplicadorInicial <= MultiplicadorAtual && MultiplicadorAtual <= MultiplicadorFinal)
                     ? MultiplicadorAtual
                     : MultiplicadorInicial;
    for (auto it = Documento.rbegin(); it != Documento.rend(); ++it) {
        int product = (static_cast<unsigned char>(*it) - 48) * weight;
        if (FormulaDigito == TREVuCalcDigFormula::frModulo10 && product > 9) {
            // The sum of the first two decimal digits of the product (148 counts as 1 + 4).
            const std::string digits = std::to_string(product);
            product = (digits[0] - '0') + (digits[1] - '0');
        }
        m_soma += product;
        if (ascending) {
            if (++weight > MultiplicadorFinal) weight = MultiplicadorInicial;
        } else {
            if (--weight < MultiplicadorFinal) weight = MultiplicadorInicial;
        }
    }
    switch (FormulaDigito) {
    case TREVuCalcDigFormula::frModulo11:
        m_modulo = m_soma % 11;
        m_digito = (m_modulo == 0 || m_modulo == 1) ? 0 : 11 - m_modulo;
        break;
    case TREVuCalcDigFormula::frModulo10PIS:
        m_modulo = m_soma % 11;
        m_digito = 11 - m_modulo;
        if (m_digito > 9) m_digito = 0;
        break;
    case TREVuCalcDigFormula::frModulo10:
        m_modulo = m_soma % 10;
        m_digito = 10 - m_modulo;
        if (m_digito > 9) m_digito = 0;
        break;
    }
}

std::string Modulo11(std::string_view documento, int multiplicadorInicial, int multiplicadorFinal)
{
    TREVuCalcDigito calc;
    calc.Documento = std::string(documento);
    calc.MultiplicadorInicial = multiplicadorInicial;
    calc.MultiplicadorFinal = multiplicadorFinal;
    calc.MultiplicadorAtual = multiplicadorInicial;
    calc.FormulaDigito = TREVuCalcDigFormula::frModulo11;
    calc.Calcular();
    return std::to_string(calc.DigitoFinal());
}
