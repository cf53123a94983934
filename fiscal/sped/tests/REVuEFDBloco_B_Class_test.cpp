#include "fiscal/sped/efd/REVuEFDBloco_B_Class.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Block B as the EFD component sets it, for a taxpayer of `uf`.
struct TBlocoB : TBloco_B {
    TBloco_0 Zero;

    explicit TBlocoB(const char* uf = "DF")
    {
        Delimitador = "|";
        CurMascara = "#0.00";
        TrimString = true;
        DT_INI = EncodeDate(2023, 1, 1);
        Bloco_0 = &Zero;
        Zero.Registro0000().UF = uf;
    }

    void ComDados() { RegistroB001New().IND_MOV = TREVuIndMov::imComDados; }

    std::vector<std::string> Linhas() const
    {
        std::vector<std::string> linhas;
        for (const std::string& l : Conteudo) linhas.push_back(l);
        return linhas;
    }
    std::vector<std::string> Escreve()
    {
        WriteRegistroB001();
        WriteRegistroB990();
        return Linhas();
    }
    int Contadores() const
    {
        return RegistroB020Count + RegistroB025Count + RegistroB030Count + RegistroB035Count + RegistroB350Count +
               RegistroB420Count + RegistroB440Count + RegistroB460Count + RegistroB470Count + RegistroB500Count +
               RegistroB510Count;
    }
};

// A record in every list of the block.
void PreencheTudo(TBloco_B& b)
{
    b.RegistroB020New();
    b.RegistroB025New();
    b.RegistroB030New();
    b.RegistroB035New();
    b.RegistroB350New();
    b.RegistroB420New();
    b.RegistroB440New();
    b.RegistroB460New();
    b.RegistroB470New();
    b.RegistroB500New();
    b.RegistroB510New();
}

std::vector<std::string> Do(const std::vector<std::string>& linhas, const std::string& codigo)
{
    std::vector<std::string> r;
    for (const std::string& l : linhas)
        if (l.rfind("|" + codigo + "|", 0) == 0) r.push_back(l);
    return r;
}

TEST(EFDBlocoB, ANewBlockWritesItsOpeningAndClosing)
{
    TBlocoB b;
    EXPECT_EQ(b.Escreve(), (std::vector<std::string>{"|B001|1|", "|B990|2|"}));
}

TEST(EFDBlocoB, OutsideTheDistritoFederalOnlyTheOpeningAndClosingAreWritten)
{
    for (const char* uf : {"SP", "df", ""}) {
        TBlocoB b(uf);
        b.ComDados();
        PreencheTudo(b);
        EXPECT_EQ(b.Escreve(), (std::vector<std::string>{"|B001|0|", "|B990|2|"})) << uf;
        EXPECT_EQ(b.RegistroB001().IND_MOV, TREVuIndMov::imSemDados) << uf;
        EXPECT_EQ(b.Contadores(), 0) << uf;
    }
}

TEST(EFDBlocoB, ServiceDocumentsOfTheDistritoFederal)
{
    TBlocoB b;
    b.ComDados();
    TRegistroB020& nota = b.RegistroB020New();
    nota.IND_OPER = TREVuIndOper::tpSaidaPrestacao;
    nota.COD_PART = "C1";
    nota.COD_MOD = "01";
    nota.SER = "A";
    nota.NUM_DOC = "10";
    nota.DT_DOC = EncodeDate(2023, 1, 5);
    nota.COD_MUN_SERV = "5300108";
    nota.VL_CONT = Currency(300);
    nota.VL_BC_ISS = Currency(300);
    nota.VL_ISS = Currency(15);
    for (const char* servico : {"0701", "0702"}) {
        TRegistroB025& parte = b.RegistroB025New();
        parte.VL_CONT_P = Currency(150);
        parte.ALIQ_ISS = Currency(5);
        parte.COD_SERV = servico;
    }
    TRegistroB030& resumo = b.RegistroB030New();
    resumo.COD_MOD = "03";
    resumo.NUM_DOC_INI = "1";
    resumo.NUM_DOC_FIN = "9";
    resumo.VL_ISS = Currency(2);
    b.RegistroB035New().COD_SERV = "0701";
    b.WriteRegistroB001();
    EXPECT_EQ(b.RegistroB990().QTD_LIN_B, 6);
    b.WriteRegistroB990();
    EXPECT_EQ(b.Linhas(), (std::vector<std::string>{
                              "|B001|0|",
                              "|B020|1|0|C1|01|00|A|10||05012023|5300108|300,00|0,00|0,00|0,00|0,00|300,00|0,00|0,00|"
                              "15,00||",
                              "|B025|150,00|0,00|5,00|0,00|0,00|0701|",
                              "|B025|150,00|0,00|5,00|0,00|0,00|0702|",
                              "|B030|03||1|9||0,00||||2,00||",
                              "|B035|0,00|0,00|0,00|0,00|0,00|0701|",
                              "|B990|7|",
                          }));
    EXPECT_EQ(b.RegistroB020Count, 1);
    EXPECT_EQ(b.RegistroB025Count, 2);
    EXPECT_EQ(b.RegistroB030Count, 1);
    EXPECT_EQ(b.RegistroB035Count, 1);
    // The documents are gone once written; their counters keep what was written.
    EXPECT_EQ(b.RegistroB001().RegistroB020.Count(), 0);
    EXPECT_EQ(b.RegistroB001().RegistroB030.Count(), 0);
}

TEST(EFDBlocoB, ASecondPassWritesNoSecondOpeningLine)
{
    TBlocoB b;
    b.ComDados();
    b.RegistroB020New();
    b.WriteRegistroB001();
    b.RegistroB020New();
    b.RegistroB420New();
    b.WriteRegistroB001();
    b.WriteRegistroB990();
    std::vector<std::string> codigos;
    for (const std::string& l : b.Linhas()) codigos.push_back(l.substr(1, 4));
    EXPECT_EQ(codigos, (std::vector<std::string>{"B001", "B020", "B020", "B420", "B990"}));
    EXPECT_EQ(b.RegistroB020Count, 2);
    EXPECT_EQ(Do(b.Linhas(), "B990"), std::vector<std::string>{"|B990|5|"});
}

TEST(EFDBlocoB, FieldFormsOfTheServiceAndDeductionRegisters)
{
    const struct {
        const char* Caso;
        void (*Preenche)(TBloco_B&);
        const char* Codigo;
        const char* Linha;
    } cases[] = {
        {"account and service filled",
         [](TBloco_B& b) {
             TRegistroB350& r = b.RegistroB350New();
             r.CTA_COSIF = "1234";
             r.COD_SERV = "701";
         },
         "B350", "|B350|||00001234|0,00|0701|0,00|0,00|0,00|0,00||"},
        {"a long account cut",
         [](TBloco_B& b) {
             TRegistroB350& r = b.RegistroB350New();
             r.CTA_COSIF = "1234567890";
             r.COD_SERV = "070112";
         },
         "B350", "|B350|||12345678|0,00|0701|0,00|0,00|0,00|0,00||"},
        {"other deduction, other process",
         [](TBloco_B& b) {
             TRegistroB460& r = b.RegistroB460New();
             r.IND_DED = TREVuIndicadorDeducao::tidOutros;
             r.IND_PROC = TREVuIndicadorProcesso::tipOutros;
             r.IND_OBR = TREVuIndicadorObrigacao::tioISSUniprofissionais;
         },
         "B460", "|B460|9|0,00||9|||2|"},
        {"retained ISS of a purchase",
         [](TBloco_B& b) { b.RegistroB440New().IND_OPER = TREVuIndOper::tpEntradaAquisicao; }, "B440",
         "|B440|0||0,00|0,00|0,00|"},
        {"a professional of the society",
         [](TBloco_B& b) {
             b.RegistroB500New().QTD_PROF = Currency(2);
             TRegistroB510& p = b.RegistroB510New();
             p.IND_PROF = "0";
             p.CPF = "11144477735";
             p.NOME = "ANA";
         },
         "B510", "|B510|0|||11144477735|ANA|"},
    };
    for (const auto& c : cases) {
        TBlocoB b;
        b.ComDados();
        c.Preenche(b);
        EXPECT_EQ(Do(b.Escreve(), c.Codigo), std::vector<std::string>{c.Linha}) << c.Caso;
    }
}

TEST(EFDBlocoB, AChildWithoutItsParentIsRefusedAndNothingIsAttached)
{
    const struct {
        const char* Filho;
        void (*Adiciona)(TBloco_B&);
        const char* Mensagem;
    } cases[] = {
        {"B025", [](TBloco_B& b) { b.RegistroB025New(); },
         "O registro B025 deve ser filho do registro B020, e não existe nenhum B020 pai!"},
        {"B035", [](TBloco_B& b) { b.RegistroB035New(); },
         "O registro B035 deve ser filho do registro B030, e não existe nenhum B030 pai!"},
        {"B510", [](TBloco_B& b) { b.RegistroB510New(); },
         "O registro B510 deve ser filho do registro B500, e não existe nenhum B500 pai!"},
    };
    for (const auto& c : cases) {
        TBlocoB b;
        b.ComDados();
        b.RegistroB350New();
        try {
            c.Adiciona(b);
            ADD_FAILURE() << c.Filho << ": attached without a parent";
        } catch (const EREVuSPEDFiscalException& e) {
            EXPECT_EQ(e.Message(), c.Mensagem) << c.Filho;
        }
        EXPECT_EQ(b.Escreve().size(), 3u) << c.Filho << ": only B001, B350 and B990";
        EXPECT_EQ(b.Contadores(), 1) << c.Filho;
    }
}

TEST(EFDBlocoB, LimpaRegistrosStartsTheBlockAfresh)
{
    TBlocoB b;
    b.ComDados();
    PreencheTudo(b);
    b.Escreve();
    b.LimpaRegistros();
    EXPECT_EQ(b.Conteudo.Count(), 0);
    EXPECT_EQ(b.Contadores() + b.RegistroB990().QTD_LIN_B, 0);
    EXPECT_EQ(b.RegistroB001().IND_MOV, TREVuIndMov::imSemDados);
    EXPECT_EQ(b.RegistroB001().RegistroB350.Count(), 0);
    EXPECT_EQ(b.Escreve(), (std::vector<std::string>{"|B001|1|", "|B990|2|"})) << "the opening line again";
}

} // namespace
