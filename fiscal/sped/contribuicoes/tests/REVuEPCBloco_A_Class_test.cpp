#include "fiscal/sped/contribuicoes/REVuEPCBloco_A_Class.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace contribuicoes;
using Linhas = std::vector<std::string>;

// Block A as the file component sets it, marked with data, the failed checks collected.
struct TBlocoA : TBloco_A {
    Linhas Erros;

    TBlocoA()
    {
        Delimitador = "|";
        CurMascara = "#0.00";
        TrimString = true;
        OnError = [this](const std::string& m) { Erros.push_back(m); };
        DT_INI = EncodeDate(2023, 1, 1);
        DT_FIN = EncodeDate(2023, 1, 31);
    }

    // One pass; returns the lines it added.
    Linhas Passagem()
    {
        WriteRegistroA001();
        return Novas();
    }
    Linhas Fecha()
    {
        WriteRegistroA990();
        return Novas();
    }
    Linhas Novas()
    {
        if (m_escritas > Conteudo.Count()) m_escritas = 0;  // emptied by LimpaRegistros
        Linhas r(Conteudo.begin() + m_escritas, Conteudo.end());
        m_escritas = Conteudo.Count();
        return r;
    }

    // A regular service document numbered `numero`, rendered by kDocumento.
    TRegistroA100& Documento(const char* numero)
    {
        TRegistroA100& r = RegistroA100New();
        r.IND_OPER = TREVuIndOper::itoPrestado;
        r.COD_PART = "C1";
        r.SER = "1";
        r.NUM_DOC = numero;
        r.DT_DOC = EncodeDate(2023, 1, 10);
        r.DT_EXE_SERV = EncodeDate(2023, 1, 10);
        r.VL_DOC = Currency(100);
        r.VL_BC_PIS = Currency(100);
        r.VL_PIS = Currency::FromDouble(0.65);
        r.VL_BC_COFINS = 100.0;
        r.VL_COFINS = 3;
        r.VL_ISS = 5.0;
        return r;
    }

private:
    int m_escritas = 0;
};

std::string Documento(const std::string& numero)
{
    return "|A100|1|0|C1|00|1||" + numero + "||10012023|10012023|100,00|0|0,00|100,00|0,65|100,00|3,00|0,00|0,00|5,00|";
}

TEST(EPCBlocoA, WithoutDataTwoLinesWhateverItHolds)
{
    TBlocoA b;
    b.RegistroA001New().IND_MOV = TREVuIndMov::imSemDados;
    b.RegistroA010New().CNPJ = "11222333000181";
    b.Documento("1");
    EXPECT_EQ(b.Passagem(), Linhas{"|A001|1|"});
    EXPECT_EQ(b.Fecha(), Linhas{"|A990|2|"});
    EXPECT_EQ(b.RegistroA010Count + b.RegistroA100Count, 0);
}

TEST(EPCBlocoA, PassesWriteOnlyWhatWasAddedSinceAndFreeTheDocuments)
{
    TBlocoA b;
    b.RegistroA010New().CNPJ = "11222333000181";
    b.Documento("101");
    b.Documento("102");
    EXPECT_EQ(b.Passagem(), (Linhas{"|A001|0|", "|A010|11222333000181|", Documento("101"), Documento("102")}));
    EXPECT_EQ(b.RegistroA001().RegistroA010.Items(0).RegistroA100.Count(), 0);

    b.Documento("103");  // the same establishment
    EXPECT_EQ(b.Passagem(), Linhas{Documento("103")});
    EXPECT_EQ(b.RegistroA010Count, 1);
    EXPECT_EQ(b.RegistroA100Count, 3);

    b.RegistroA010New();  // a new establishment, without CNPJ
    b.Documento("201");
    EXPECT_EQ(b.Passagem(), (Linhas{"|A010|00000000000000|", Documento("201")}));
    EXPECT_EQ(b.RegistroA010Count, 2);
    EXPECT_EQ(b.RegistroA100Count, 4);
    EXPECT_EQ(b.Passagem(), Linhas{}) << "nothing new";
    EXPECT_EQ(b.Fecha(), Linhas{"|A990|8|"});
    EXPECT_EQ(b.RegistroA001().RegistroA010.Count(), 2) << "the establishments stay";
    EXPECT_EQ(b.Erros, Linhas{});

    // The next file starts afresh: its first establishment and the opening line are written again.
    b.LimpaRegistros();
    EXPECT_EQ(b.RegistroA010Count + b.RegistroA100Count + b.RegistroA111Count + b.RegistroA170Count, 0);
    EXPECT_EQ(b.RegistroA990().QTD_LIN_A, 0);
    b.Novas();
    b.RegistroA010New().CNPJ = "11222333000181";
    b.Documento("301");
    EXPECT_EQ(b.Passagem(), (Linhas{"|A001|0|", "|A010|11222333000181|", Documento("301")}));
}

TEST(EPCBlocoA, ACancelledDocumentKeepsItsIdentityAndItsChildren)
{
    TBlocoA b;
    b.RegistroA010New().CNPJ = "11222333000181";
    TRegistroA100& cancelado = b.Documento("102");
    cancelado.COD_SIT = TREVuCodSit::sdfCancelado;
    cancelado.CHV_NFSE = "CHAVE";
    cancelado.IND_PGTO = TREVuIndPgto::tpPrazo;
    cancelado.VL_DOC = 0.0;
    cancelado.VL_PIS = Variant();
    cancelado.VL_BC_COFINS = Variant();
    cancelado.VL_COFINS = Variant();
    cancelado.VL_ISS = Variant();
    TRegistroA110& a110 = b.RegistroA110New();
    a110.COD_INF = "1";
    a110.TXT_COMPL = "TEXTO";
    TRegistroA100& extemporaneo = b.Documento("103");
    extemporaneo.COD_SIT = TREVuCodSit::sdfExtRegular;
    extemporaneo.VL_ISS = Variant();
    TRegistroA111& a111 = b.RegistroA111New();
    a111.NUM_PROC = "P1";
    a111.IND_PROC = TREVuOrigemProcesso::opNenhum;
    TRegistroA120& a120 = b.RegistroA120New();
    a120.VL_TOT_SERV = Currency(100);
    a120.VL_BC_PIS = Currency(100);
    a120.VL_PIS_IMP = 1.65;
    a120.DT_PAG_PIS = EncodeDate(2023, 1, 20);
    a120.VL_BC_COFINS = Currency(100);
    a120.VL_COFINS_IMP = 7.6;
    a120.LOC_EXE_SERV = TREVuLocalExecServico::lesExecutExterior;
    TRegistroA170& a170 = b.RegistroA170New();  // CST_PIS left at its first value
    a170.NUM_ITEM = 1;
    a170.COD_ITEM = "S1";
    a170.VL_ITEM = Currency(100);
    a170.IND_ORIG_CRED = TREVuIndOrigCred::opcVazio;
    a170.VL_BC_PIS = Currency(100);
    a170.ALIQ_PIS = 1.65;
    a170.VL_PIS = 1.65;
    a170.CST_COFINS = TREVuCstCofins::stcofinsOutrasOperacoes;
    a170.VL_BC_COFINS = Currency(100);
    a170.ALIQ_COFINS = 7.6;
    a170.VL_COFINS = 7.6;
    EXPECT_EQ(b.Passagem(), (Linhas{
                                "|A001|0|",
                                "|A010|11222333000181|",
                                "|A100|1|0|C1|02|1||102|||||||100,00|||||||",
                                "|A110|1|TEXTO|",
                                "|A100|1|0|C1||1||103||10012023|10012023|100,00|0|0,00|100,00|0,65|100,00|3,00|0,00|0,00|0,00|",
                                "|A111|P1||",
                                "|A120|100,00|100,00|1,65|20012023|100,00|7,60||1|",
                                "|A170|1|S1||100,00|0,00|||01|100,00|1,6500|1,65|99|100,00|7,6000|7,60|||",
                            }));
    EXPECT_EQ(b.RegistroA110Count + b.RegistroA111Count + b.RegistroA120Count + b.RegistroA170Count, 4);
}

TEST(EPCBlocoA, EstablishmentsMissingOrWrong)
{
    // With data and no establishment the block says so before anything is written.
    TBlocoA vazio;
    try {
        vazio.Passagem();
        ADD_FAILURE() << "written";
    } catch (const EListError& e) {
        ADD_FAILURE() << e.Message();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "O bloco A está marcado com dados e não existe nenhum registro A010!");
    }
    EXPECT_EQ(vazio.Conteudo.Count(), 0);
    EXPECT_EQ(vazio.RegistroA990().QTD_LIN_A, 0);
    EXPECT_THROW(vazio.RegistroA100New(), EListError);
    vazio.RegistroA010New();
    EXPECT_THROW(vazio.RegistroA170New(), EListError);
    EXPECT_EQ(vazio.RegistroA001().RegistroA010.Items(0).RegistroA100.Count(), 0);

    // A wrong CNPJ is reported and written as it stands, cut or filled to fourteen characters.
    TBlocoA errado;
    errado.RegistroA010New().CNPJ = "112223330001";
    errado.RegistroA010New().CNPJ = "1122233300018100";
    EXPECT_EQ(errado.Passagem(), (Linhas{"|A001|0|", "|A010|00112223330001|", "|A010|11222333000181|"}));
    EXPECT_EQ(errado.Erros, (Linhas{"(A-010) ESTABELECIMENTO: O CNPJ \"112223330001\" digitado é inválido!",
                                    "(A-010) ESTABELECIMENTO: O CNPJ \"1122233300018100\" digitado é inválido!"}));
}

TEST(EPCBlocoA, AnAmountThatIsNoNumberStopsThePass)
{
    TBlocoA b;
    b.RegistroA010New();
    b.Documento("1").VL_DESC = "dez";
    EXPECT_THROW(b.Passagem(), EConvertError);
    EXPECT_EQ(b.RegistroA100Count, 0);
    EXPECT_EQ(b.RegistroA001().RegistroA010.Items(0).RegistroA100.Count(), 1) << "the document is not lost";
}

}  // namespace
