#include "fiscal/sped/efd/REVuEFDBloco_9_Class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TBloco9 : TBloco_9 {
    TBloco9()
    {
        Delimitador = "|";
        CurMascara = "#0.00";
        TrimString = true;
    }
};

std::vector<std::string> Linhas(const TBloco_9& b)
{
    std::vector<std::string> linhas;
    for (const std::string& l : b.Conteudo) linhas.push_back(l);
    return linhas;
}

// The block as the file component drives it: 9001, the 9900 lines, 9990, 9999.
void Escreve(TBloco_9& b)
{
    b.WriteRegistro9001();
    b.WriteRegistro9900();
    b.WriteRegistro9990();
    b.WriteRegistro9999();
}

TEST(EFDBloco9, ThirtyCountLinesCloseTheBlockWith33)
{
    TBloco9 b;
    std::vector<std::string> esperadas{"|9001|0|"};
    for (int i = 1; i <= 30; ++i) {
        TRegistro9900& r = b.Registro9900().New();
        r.REG_BLC = "C" + std::to_string(100 + i);
        r.QTD_REG_BLC = i * 10;
        esperadas.push_back("|9900|C" + std::to_string(100 + i) + "|" + std::to_string(i * 10) + "|");
    }
    b.Registro9999().QTD_LIN = 1234;
    Escreve(b);
    esperadas.push_back("|9990|33|");
    esperadas.push_back("|9999|1234|");
    EXPECT_EQ(Linhas(b), esperadas) << "9999 carries whatever the component set";
}

TEST(EFDBloco9, AnEmptyListWritesNo9900LineAndCountsTheTwoClosingLines)
{
    TBloco9 b;
    b.WriteRegistro9900();
    EXPECT_EQ(b.Conteudo.Count(), 0);
    EXPECT_EQ(b.Registro9990().QTD_LIN_9, 2);
}

TEST(EFDBloco9, LimpaRegistrosStartsTheBlockAfresh)
{
    TBloco9 b;
    b.Registro9001().IND_MOV = TREVuIndMov::imSemDados;
    b.Registro9900().New().REG_BLC = "0000";
    b.Registro9999().QTD_LIN = 50;
    Escreve(b);
    b.LimpaRegistros();
    EXPECT_EQ(b.Conteudo.Count(), 0);
    b.Registro9900().New() = TRegistro9900{"9001", 1};
    Escreve(b);
    EXPECT_EQ(Linhas(b), (std::vector<std::string>{"|9001|0|", "|9900|9001|1|", "|9990|4|", "|9999|0|"}))
        << "9001 with data again, one item, both totals from 0";
}

} // namespace
