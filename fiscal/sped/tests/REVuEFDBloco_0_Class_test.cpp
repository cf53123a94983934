#include "fiscal/sped/efd/REVuEFDBloco_0_Class.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using V = TREVuVersaoLeiauteSPEDFiscal;

// Block 0 as the EFD component sets it, for a period, with a taxpayer whose identification passes
// every check and the failed checks collected.
struct TBloco0 : TBloco_0 {
    std::vector<std::string> Erros;

    explicit TBloco0(TDateTime ini = EncodeDate(2023, 1, 1), TDateTime fin = EncodeDate(2023, 1, 31))
    {
        Delimitador = "|";
        CurMascara = "#0.00";
        TrimString = true;
        OnError = [this](const std::string& m) { Erros.push_back(m); };
        DT_INI = ini;
        DT_FIN = fin;
        TRegistro0000& r = Registro0000New();
        r.DT_INI = ini;
        r.DT_FIN = fin;
        r.COD_VER = V::vlVersao116;
        r.NOME = "EMPRESA MODELO LTDA";
        r.CNPJ = "11222333000181";
        r.UF = "SP";
        r.IE = "110042490114";
        r.COD_MUN = 3550308;
        r.IND_PERFIL = TREVuIndPerfil::pfPerfilA;
        r.IND_ATIV = TREVuIndAtiv::atOutros;
    }

    void ComDados() { Registro0001New().IND_MOV = TREVuIndMov::imComDados; }

    // The block's writers in the component's order.
    std::vector<std::string> Escreve()
    {
        WriteRegistro0000();
        WriteRegistro0001();
        WriteRegistro0990();
        std::vector<std::string> linhas;
        for (const std::string& l : Conteudo) linhas.push_back(l);
        return linhas;
    }
};

const std::string kLinha0000 =
    "|0000|017|0|01012023|31012023|EMPRESA MODELO LTDA|11222333000181||SP|110042490114|3550308|||A|1|";

// The lines of `linhas` that begin with "|<codigo>|".
std::vector<std::string> Do(const std::vector<std::string>& linhas, const std::string& codigo)
{
    std::vector<std::string> r;
    for (const std::string& l : linhas)
        if (l.rfind("|" + codigo + "|", 0) == 0) r.push_back(l);
    return r;
}

TEST(EFDBloco0, WithoutDataOnlyTheHeaderOpeningAndClosing)
{
    TBloco0 b;
    b.Registro0150New().COD_PART = "C1";  // not looked at without data
    EXPECT_EQ(b.Escreve(), (std::vector<std::string>{kLinha0000, "|0001|1|", "|0990|3|"}));
    EXPECT_EQ(b.Erros, std::vector<std::string>{});
    EXPECT_EQ(b.Registro0150Count, 0);
}

TEST(EFDBloco0, Registro0002ForAnIndustrialTaxpayerFrom2020)
{
    const std::string mensagem =
        "(0-0002) Contribuinte Industrial ou equiparado a industrial deve ser informada a classificação do "
        "estabelecimento conforme tabela 4.5.5!";
    const struct {
        const char* Caso;
        TDateTime Inicio;
        TREVuIndAtiv Atividade;
        const char* Classificacao;
        std::vector<std::string> Linhas0002;
        const char* Fechamento;
        bool Erro;
    } cases[] = {
        {"industrial from 2020, no class", EncodeDate(2020, 1, 1), TREVuIndAtiv::atIndustrial, "", {"|0002||"},
         "|0990|4|", true},
        {"industrial from 2020, class 05", EncodeDate(2021, 6, 1), TREVuIndAtiv::atIndustrial, "05", {"|0002|05|"},
         "|0990|4|", false},
        {"industrial before 2020", EncodeDate(2019, 12, 1), TREVuIndAtiv::atIndustrial, "", {}, "|0990|3|", false},
        {"other activity from 2020", EncodeDate(2020, 1, 1), TREVuIndAtiv::atOutros, "", {}, "|0990|3|", false},
    };
    for (const auto& c : cases) {
        TBloco0 b(c.Inicio, c.Inicio + 27);
        b.Registro0000().IND_ATIV = c.Atividade;
        b.Registro0002New().CLAS_ESTAB_IND = c.Classificacao;
        const std::vector<std::string> linhas = b.Escreve();  // without data
        EXPECT_EQ(Do(linhas, "0002"), c.Linhas0002) << c.Caso;
        ASSERT_GE(linhas.size(), 2u);
        EXPECT_EQ(linhas[1], "|0001|1|") << c.Caso << ": 0002 follows 0001";
        EXPECT_EQ(linhas.back(), c.Fechamento) << c.Caso;
        EXPECT_EQ(b.Erros, c.Erro ? std::vector<std::string>{mensagem} : std::vector<std::string>{}) << c.Caso;
    }
}

TEST(EFDBloco0, TheTaxpayersChecksReportAndTheLineIsWrittenAllTheSame)
{
    const struct {
        const char* Caso;
        void (*Muda)(TRegistro0000&);
        std::vector<std::string> Erros;
    } cases[] = {
        {"CNPJ", [](TRegistro0000& r) { r.CNPJ = "11222333000180"; },
         {"(0-0000) ENTIDADE: O CNPJ \"11222333000180\" digitado é inválido!"}},
        {"CPF", [](TRegistro0000& r) { r.CPF = "11144477700"; },
         {"(0-0000) ENTIDADE: O CPF \"11144477700\" digitado é inválido!"}},
        {"IE", [](TRegistro0000& r) { r.IE = "110042490115"; },
         {"(0-0000) ENTIDADE: A inscrição estadual \"110042490115\" digitada é inválida!"}},
        {"municipality", [](TRegistro0000& r) { r.COD_MUN = 1234567; },
         {"(0-0000) ENTIDADE: O código do município \"1234567\" digitado é inválido!"}},
        {"UF", [](TRegistro0000& r) { r.UF = "XX"; },
         {"(0-0000) ENTIDADE: A UF \"XX\" digitada é inválida!",
          "(0-0000) ENTIDADE: A inscrição estadual \"110042490114\" digitada é inválida!"}},
    };
    for (const auto& c : cases) {
        TBloco0 b;
        c.Muda(b.Registro0000());
        b.WriteRegistro0000();
        EXPECT_EQ(b.Erros, c.Erros) << c.Caso;
        EXPECT_EQ(b.Conteudo.Count(), 1) << c.Caso;
        EXPECT_EQ(b.Registro0990().QTD_LIN_0, 1) << c.Caso;
    }
}

// Every register of the block once or twice, as a program fills them.
void PreencheTudo(TBloco0& b)
{
    b.ComDados();
    TRegistro0005& r0005 = b.Registro0005New();
    r0005.FANTASIA = "MODELO";
    r0005.CEP = "01310100";
    r0005.ENDERECO = "AV PAULISTA";
    r0005.NUM = "1000";
    r0005.BAIRRO = "BELA VISTA";
    r0005.FONE = "1133334444";
    r0005.EMAIL = "contato@modelo.com.br";
    TRegistro0015& r0015 = b.Registro0015New();
    r0015.UF_ST = "RJ";
    r0015.IE_ST = "99999993";
    TRegistro0100& r0100 = b.Registro0100New();
    r0100.NOME = "JOAO CONTADOR";
    r0100.CPF = "11144477735";
    r0100.CRC = "1SP123456";
    r0100.ENDERECO = "RUA A";
    r0100.NUM = "10";
    r0100.BAIRRO = "CENTRO";
    r0100.EMAIL = "joao@contador.com.br";
    r0100.COD_MUN = 3550308;

    TRegistro0150& cliente = b.Registro0150New();
    cliente.COD_PART = "C1";
    cliente.NOME = "CLIENTE RIO";
    cliente.COD_PAIS = "01058";
    cliente.CNPJ = "11222333000181";
    cliente.IE = "99999993";
    cliente.COD_MUN = 3304557;
    cliente.ENDERECO = "RUA B";
    cliente.NUM = "20";
    cliente.COMPL = "SALA 1";
    cliente.BAIRRO = "CENTRO";
    TRegistro0175& alteracao = b.Registro0175New();
    alteracao.DT_ALT = EncodeDate(2023, 1, 15);
    alteracao.NR_CAMPO = "3";
    alteracao.CONT_ANT = "NOME ANTIGO";
    TRegistro0150& fornecedor = b.Registro0150New();
    fornecedor.COD_PART = "F9";
    fornecedor.NOME = "FORNECEDOR EXTERIOR";
    fornecedor.COD_PAIS = "0249";
    fornecedor.COD_MUN = 3550308;
    fornecedor.ENDERECO = "MAIN STREET";
    fornecedor.NUM = "1";

    b.Registro0190New() = TRegistro0190{"UN", "UNIDADE"};
    b.Registro0190New() = TRegistro0190{"CX", "CAIXA"};

    TRegistro0200& caneta = b.Registro0200New();
    caneta.COD_ITEM = "001";
    caneta.DESCR_ITEM = "CANETA AZUL";
    caneta.COD_BARRA = "7891234567895";
    caneta.UNID_INV = "UN";
    caneta.TIPO_ITEM = TREVuTipoItem::tiMercadoriaRevenda;
    caneta.COD_NCM = "96081000";
    caneta.COD_GEN = "7";
    caneta.ALIQ_ICMS = 18.0;
    caneta.CEST = "1900600";
    TRegistro0205& anterior = b.Registro0205New();
    anterior.DESCR_ANT_ITEM = "CANETA";
    anterior.DT_INI = EncodeDate(2022, 1, 1);
    anterior.DT_FIN = EncodeDate(2022, 12, 31);
    anterior.COD_ANT_ITEM = "A01";
    b.Registro0206New().COD_COMB = "910101001";
    TRegistro0210& componente = b.Registro0210New();
    componente.COD_ITEM_COMP = "TINTA";
    componente.QTD_COMP = 0.5;
    componente.PERDA = 1.25;
    TRegistro0220& conversao = b.Registro0220New();
    conversao.UNID_CONV = "CX";
    conversao.FAT_CONV = 12;
    conversao.COD_BARRA = "17891234567892";
    TRegistro0221& atomico = b.Registro0221New();
    atomico.COD_ITEM_ATOMICO = "002";
    atomico.QTDE_CONTIDA = 2;
    TRegistro0200& servico = b.Registro0200New();
    servico.COD_ITEM = "002";
    servico.DESCR_ITEM = "MANUTENCAO";
    servico.TIPO_ITEM = TREVuTipoItem::tiServicos;
    servico.COD_LST = "14.01";

    TRegistro0300& bem = b.Registro0300New();
    bem.COD_IND_BEM = "BEM01";
    bem.IDENT_MERC = 1;
    bem.DESCR_ITEM = "EMPILHADEIRA";
    bem.COD_CTA = "1.2.3";
    bem.NR_PARC = 48;
    TRegistro0305& uso = b.Registro0305New();
    uso.COD_CCUS = "CC01";
    uso.FUNC = "TRANSPORTE INTERNO";
    uso.VIDA_UTIL = 120;

    b.Registro0400New() = TRegistro0400{"5102", "VENDA DE MERCADORIA"};
    b.Registro0450New() = TRegistro0450{"1", "INFORMACAO COMPLEMENTAR"};
    b.Registro0460New() = TRegistro0460{"OBS1", "OBSERVACAO"};
    TRegistro0500& conta = b.Registro0500New();
    conta.DT_ALT = EncodeDate(2023, 1, 1);
    conta.COD_NAT_CC = "01";
    conta.IND_CTA = "A";
    conta.NIVEL = "5";
    conta.COD_CTA = "1.1.1.01";
    conta.NOME_CTA = "CAIXA";
    TRegistro0600& centro = b.Registro0600New();
    centro.DT_ALT = EncodeDate(2023, 1, 1);
    centro.COD_CCUS = "CC01";
    centro.CCUS = "ADMINISTRACAO";
}

TEST(EFDBloco0, AWholeBlockLineByLine)
{
    TBloco0 b;
    PreencheTudo(b);
    EXPECT_EQ(b.Escreve(), (std::vector<std::string>{
                               kLinha0000,
                               "|0001|0|",
                               "|0005|MODELO|01310100|AV PAULISTA|1000||BELA VISTA|1133334444||contato@modelo.com.br|",
                               "|0015|RJ|99999993|",
                               "|0100|JOAO CONTADOR|11144477735|1SP123456||00000000|RUA A|10||CENTRO|||joao@contador.com.br|3550308|",
                               "|0150|C1|CLIENTE RIO|01058|11222333000181||99999993|3304557||RUA B|20|SALA 1|CENTRO|",
                               "|0175|15012023|03|NOME ANTIGO|",
                               "|0150|F9|FORNECEDOR EXTERIOR|0249||||9999999||MAIN STREET|1|||",
                               "|0190|UN|UNIDADE|",
                               "|0190|CX|CAIXA|",
                               "|0200|001|CANETA AZUL|7891234567895||UN|00|96081000||07||18,00|1900600|",
                               "|0205|CANETA|01012022|31122022|A01|",
                               "|0206|910101001|",
                               "|0210|TINTA|0,500000|1,2500|",
                               "|0220|CX|12,000000|17891234567892|",
                               "|0221|002|2,000000|",
                               "|0200|002|MANUTENCAO||||09||||14.01|||",
                               "|0300|BEM01|1|EMPILHADEIRA||1.2.3|48|",
                               "|0305|CC01|TRANSPORTE INTERNO|120|",
                               "|0400|5102|VENDA DE MERCADORIA|",
                               "|0450|1|INFORMACAO COMPLEMENTAR|",
                               "|0460|OBS1|OBSERVACAO|",
                               "|0500|01012023|01|A|5|1.1.1.01|CAIXA|",
                               "|0600|01012023|CC01|ADMINISTRACAO|",
                               "|0990|25|",
                           }));
    EXPECT_EQ(b.Erros, std::vector<std::string>{});
    EXPECT_EQ(b.Registro0001().Registro0200.Items(0).COD_GEN, "07") << "the padded genre stays in the record";
    const struct {
        const char* Registro;
        int Count;
        int Expected;
    } contadores[] = {
        {"0005", b.Registro0005Count, 1}, {"0015", b.Registro0015Count, 1}, {"0150", b.Registro0150Count, 2},
        {"0175", b.Registro0175Count, 1}, {"0190", b.Registro0190Count, 2}, {"0200", b.Registro0200Count, 2},
        {"0205", b.Registro0205Count, 1}, {"0206", b.Registro0206Count, 1}, {"0210", b.Registro0210Count, 1},
        {"0220", b.Registro0220Count, 1}, {"0221", b.Registro0221Count, 1}, {"0300", b.Registro0300Count, 1},
        {"0305", b.Registro0305Count, 1}, {"0400", b.Registro0400Count, 1}, {"0450", b.Registro0450Count, 1},
        {"0460", b.Registro0460Count, 1}, {"0500", b.Registro0500Count, 1}, {"0600", b.Registro0600Count, 1},
    };
    for (const auto& c : contadores) EXPECT_EQ(c.Count, c.Expected) << c.Registro;
}

TEST(EFDBloco0, ChildCountersAddUpOverTheirParents)
{
    TBloco0 b;
    b.ComDados();
    for (int i = 1; i <= 3; ++i) {
        b.Registro0150New().COD_PART = "P" + std::to_string(i);
        for (int j = 0; j < i; ++j) b.Registro0175New().DT_ALT = EncodeDate(2023, 1, 10);
    }
    b.Escreve();
    EXPECT_EQ(b.Registro0150Count, 3);
    EXPECT_EQ(b.Registro0175Count, 6);
    EXPECT_EQ(b.Registro0990().QTD_LIN_0, 1 + 1 + 1 + 1 + 3 + 6 + 1) << "0000, 0001, 0005, 0100, the 0150, the 0175, 0990";
}

TEST(EFDBloco0, TheParticipantsMunicipalityIsWrittenOnlyForBrazil)
{
    const struct {
        const char* Pais;
        const char* CodMun;
    } cases[] = {{"01058", "0355030"}, {"1058", "0355030"}, {"0249", "9999999"}, {"", "9999999"}};
    for (const auto& c : cases) {
        TBloco0 b;
        b.ComDados();
        TRegistro0150& r = b.Registro0150New();
        r.COD_PART = "P";
        r.NOME = "N";
        r.COD_PAIS = c.Pais;
        r.COD_MUN = 355030;
        r.ENDERECO = "E";
        EXPECT_EQ(Do(b.Escreve(), "0150"),
                  std::vector<std::string>{"|0150|P|N|" + std::string(c.Pais) + "||||" + c.CodMun + "||E||||"})
            << c.Pais;
    }
}

TEST(EFDBloco0, LayoutsByPeriodAndVersion)
{
    const struct {
        const char* Caso;
        TDateTime Inicio;
        V Versao;
        std::vector<std::string> Esperadas;  // the lines of 0200, 0220, 0221, 0300, 0305, 0500, 0600
    } cases[] = {
        {"before 2010-07-01", EncodeDate(2010, 6, 1), V::vlVersao114,
         {"|0200|I|||||00||||||", "|0220|CX|6,000000|", "|0600|01062010|CC|C|"}},
        {"from 2010-07-01", EncodeDate(2010, 7, 1), V::vlVersao114,
         {"|0200|I|||||00||||||", "|0220|CX|6,000000|", "|0300|B|0||||0|", "|0305|CC|F|0|",
          "|0500|01062010|01|S||||", "|0600|01062010|CC|C|"}},
        {"2016-12-01, layout 015", EncodeDate(2016, 12, 1), V::vlVersao114,
         {"|0200|I|||||00||||||", "|0220|CX|6,000000|", "|0300|B|0||||0|", "|0305|CC|F|0|",
          "|0500|01062010|01|S||||", "|0600|01062010|CC|C|"}},
        {"2017-01-01, layout 016", EncodeDate(2017, 1, 1), V::vlVersao115,
         {"|0200|I|||||00||||||1234567|", "|0220|CX|6,000000|789|", "|0300|B|0||||0|", "|0305|CC|F|0|",
          "|0500|01062010|01|S||||", "|0600|01062010|CC|C|"}},
        {"2017-01-01, layout 017", EncodeDate(2017, 1, 1), V::vlVersao116,
         {"|0200|I|||||00||||||1234567|", "|0220|CX|6,000000|789|", "|0221|A|1,500000|", "|0300|B|0||||0|",
          "|0305|CC|F|0|", "|0500|01062010|01|S||||", "|0600|01062010|CC|C|"}},
    };
    for (const auto& c : cases) {
        TBloco0 b(c.Inicio, c.Inicio + 27);
        b.Registro0000().COD_VER = c.Versao;
        b.ComDados();
        TRegistro0200& item = b.Registro0200New();
        item.COD_ITEM = "I";
        item.CEST = "1234567";
        TRegistro0220& conversao = b.Registro0220New();
        conversao.UNID_CONV = "CX";
        conversao.FAT_CONV = 6;
        conversao.COD_BARRA = "789";
        TRegistro0221& atomico = b.Registro0221New();
        atomico.COD_ITEM_ATOMICO = "A";
        atomico.QTDE_CONTIDA = 1.5;
        b.Registro0300New().COD_IND_BEM = "B";
        b.Registro0305New() = TRegistro0305{"CC", "F", 0};
        TRegistro0500& conta = b.Registro0500New();
        conta.DT_ALT = EncodeDate(2010, 6, 1);
        conta.COD_NAT_CC = "1";
        conta.IND_CTA = "S";
        b.Registro0600New() = TRegistro0600{EncodeDate(2010, 6, 1), "CC", "C"};

        const std::vector<std::string> linhas = b.Escreve();
        std::vector<std::string> vistas;
        for (const char* codigo : {"0200", "0220", "0221", "0300", "0305", "0500", "0600"})
            for (const std::string& l : Do(linhas, codigo)) vistas.push_back(l);
        EXPECT_EQ(vistas, c.Esperadas) << c.Caso;
        // Suppressed lines count nowhere.
        const int escritas = static_cast<int>(c.Esperadas.size());
        EXPECT_EQ(b.Registro0990().QTD_LIN_0, 4 + escritas + 1) << c.Caso << ": 0000, 0001, 0005, 0100 and 0990";
        EXPECT_EQ(b.Registro0221Count, c.Versao >= V::vlVersao116 ? 1 : 0) << c.Caso;
        const bool ativos = c.Inicio >= EncodeDate(2010, 7, 1);
        EXPECT_EQ(b.Registro0300Count, ativos ? 1 : 0) << c.Caso;
        EXPECT_EQ(b.Registro0305Count, ativos ? 1 : 0) << c.Caso;
        EXPECT_EQ(b.Registro0500Count, ativos ? 1 : 0) << c.Caso;
        EXPECT_EQ(b.Registro0600Count, 1) << c.Caso;
    }
}

TEST(EFDBloco0, A0305WithoutItsFunctionOrCentreIsNotWritten)
{
    const TRegistro0305 cases[] = {{"CC", "", 10}, {"", "F", 10}};
    for (const TRegistro0305& c : cases) {
        TBloco0 b;
        b.ComDados();
        b.Registro0300New().COD_IND_BEM = "B";
        b.Registro0305New() = c;
        const std::vector<std::string> linhas = b.Escreve();
        EXPECT_EQ(Do(linhas, "0300").size(), 1u);
        EXPECT_EQ(Do(linhas, "0305"), std::vector<std::string>{}) << c.COD_CCUS << "/" << c.FUNC;
        EXPECT_EQ(b.Registro0305Count, 0);
    }
}

TEST(EFDBloco0, ChecksOfTheReferenceRegisters)
{
    TBloco0 b;
    b.ComDados();
    b.Registro0005New().FANTASIA = "MODELO";  // empty CEP
    b.Registro0100New().NOME = "";
    TRegistro0150& semNome = b.Registro0150New();
    semNome.COD_PART = "P1";
    semNome.CNPJ = "11222333000180";
    semNome.CPF = "11144477700";
    b.Registro0175New().DT_ALT = EncodeDate(2023, 2, 1);
    TRegistro0200& item = b.Registro0200New();
    item.COD_BARRA = "789";
    item.DESCR_ITEM = "Caneta";
    item.COD_GEN = "123";
    TRegistro0500& conta = b.Registro0500New();
    conta.IND_CTA = "X";
    const std::vector<std::string> linhas = b.Escreve();
    EXPECT_EQ(b.Erros, (std::vector<std::string>{
                           "(0-0005) COMPLEMENTO DA ENTIDADE \"MODELO\": O CEP \"\" digitado é inválido para a unidade de "
                           "federação \"SP\"!",
                           "(0-0100) CONTADOR: , o código do município \"0\" digitado é inválido!",
                           "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!",
                           "(0-0150) P1-, o CNPJ \"11222333000180\" digitado é inválido!",
                           "(0-0150) P1-, o CPF \"11144477700\" digitado é inválido!",
                           "(0-0150) O nome do participante com CPF/CNPJ 1122233300018011144477700 é obrigatório!",
                           "(0-150) O Endereço do participante \"P1 -  - CPF/CNPJ 1122233300018011144477700\" é "
                           "obrigatório!",
                           "(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da alteração deve estar no "
                           "intervalo de: 01/01/2023 a 31/01/2023!",
                           "(0-0200) O código do gênero \"123\" digitado é inválido! Produto 789 Caneta",
                           "(0-0500) O código da natureza da conta/grupo de contas \"\" digitado é inválido!",
                           "(0-0500) O indicador \"X\" do tipo de conta, deve ser informado  S ou A!",
                       }));
    // Every line is written as its values stand.
    EXPECT_EQ(Do(linhas, "0005"), std::vector<std::string>{"|0005|MODELO|00000000||||||||"});
    EXPECT_EQ(Do(linhas, "0100"), std::vector<std::string>{"|0100|||||00000000||||||||0000000|"});
    EXPECT_EQ(Do(linhas, "0175"), std::vector<std::string>{"|0175|01022023|00||"});
    EXPECT_EQ(Do(linhas, "0500"), std::vector<std::string>{"|0500||00|X||||"});
    EXPECT_EQ(b.Registro0001().Registro0200.Items(0).COD_GEN, "123");
}

TEST(EFDBloco0, TheRateOfAnItemIsAnOptionalNumber)
{
    const struct {
        const char* Caso;
        Variant Aliquota;
        const char* Campo;
    } cases[] = {
        {"unset", Variant(), ""},
        {"zero", Variant(0), "0,00"},
        {"a double", Variant(17.5), "17,50"},
        {"money", Variant(Currency::FromRaw(120050)), "12,01"},
    };
    for (const auto& c : cases) {
        TBloco0 b;
        b.ComDados();
        TRegistro0200& item = b.Registro0200New();
        item.COD_ITEM = "I";
        item.ALIQ_ICMS = c.Aliquota;
        EXPECT_EQ(Do(b.Escreve(), "0200"),
                  std::vector<std::string>{"|0200|I|||||00|||||" + std::string(c.Campo) + "||"})
            << c.Caso;
    }

    TBloco0 b;
    b.ComDados();
    b.Registro0200New().ALIQ_ICMS = "dezoito";
    try {
        b.Escreve();
        FAIL() << "a text went into the rate";
    } catch (const EREVuTXTClassErro& e) {
        EXPECT_EQ(e.Message(), "Parâmetro \"Value\" não possui um valor numérico.");
    }
}

TEST(EFDBloco0, AChildWithoutItsParentIsRefused)
{
    const struct {
        const char* Filho;
        const char* Pai;
        void (*Adiciona)(TBloco_0&);
    } cases[] = {
        {"0175", "0150", [](TBloco_0& b) { b.Registro0175New(); }},
        {"0205", "0200", [](TBloco_0& b) { b.Registro0205New(); }},
        {"0206", "0200", [](TBloco_0& b) { b.Registro0206New(); }},
        {"0210", "0200", [](TBloco_0& b) { b.Registro0210New(); }},
        {"0220", "0200", [](TBloco_0& b) { b.Registro0220New(); }},
        {"0221", "0200", [](TBloco_0& b) { b.Registro0221New(); }},
        {"0305", "0300", [](TBloco_0& b) { b.Registro0305New(); }},
    };
    for (const auto& c : cases) {
        TBloco0 b;
        b.Registro0190New();  // a first-level record of another register does not stand in
        try {
            c.Adiciona(b);
            ADD_FAILURE() << c.Filho << " attached without a " << c.Pai;
        } catch (const EREVuSPEDFiscalException& e) {
            EXPECT_EQ(e.Message(), "O registro " + std::string(c.Filho) + " deve ser filho do registro " + c.Pai +
                                       ", e não existe nenhum " + c.Pai + " pai!");
        }
        EXPECT_EQ(b.Registro0001().Registro0150.Count() + b.Registro0001().Registro0200.Count() +
                      b.Registro0001().Registro0300.Count(),
                  0)
            << c.Filho;
    }
}

TEST(EFDBloco0, WriteEvents)
{
    TBloco0 b;
    b.ComDados();
    for (const char* codigo : {"A", "B"}) {
        b.Registro0200New().COD_ITEM = codigo;
        b.Registro0206New().COD_COMB = std::string("C") + codigo;
    }
    b.Registro0500New() = TRegistro0500{TDateTime(), "01", "S", "", "", ""};
    b.Registro0600New();
    auto marca = [](const char* texto) { return [texto](std::string& linha) { linha = texto; }; };
    b.OnBeforeWriteRegistro0000 = marca("|ANTES 0000");
    b.OnAfterWriteRegistro0000 = marca("|DEPOIS 0000");
    b.OnBeforeWriteRegistro0200 = marca("|ANTES 0200");
    b.OnWriteRegistro0200 = [](std::string& linha) { linha += "|*"; };
    b.OnAfterWriteRegistro0200 = marca("|DEPOIS 0200");
    b.OnBeforeWriteRegistro0206 = marca("|ANTES 0206");
    b.OnAfterWriteRegistro0206 = marca("|DEPOIS 0206");
    b.OnWriteRegistro0500 = [](std::string& linha) { linha.clear(); };
    b.OnBeforeWriteRegistro0600 = marca("|ANTES 0600");
    b.OnWriteRegistro0990 = [](std::string& linha) { linha += "|fim"; };
    b.OnAfterWriteRegistro0990 = marca("|DEPOIS 0990");
    EXPECT_EQ(b.Escreve(), (std::vector<std::string>{
                               "|ANTES 0000|", kLinha0000, "|DEPOIS 0000|", "|0001|0|",
                               "|0005||00000000||||||||", "|0100|||||00000000||||||||0000000|",
                               "|ANTES 0200|",
                               "|0200|A|||||00|||||||*|", "|ANTES 0206|", "|0206|CA|", "|DEPOIS 0206|",
                               "|0200|B|||||00|||||||*|", "|ANTES 0206|", "|0206|CB|", "|DEPOIS 0206|",
                               "|DEPOIS 0200|",
                               "|ANTES 0600|", "|0600||||",
                               "|0990|11|fim|", "|DEPOIS 0990|",
                           }))
        << "the emptied 0500 is dropped";
    EXPECT_EQ(b.Registro0500Count, 1) << "the emptied 0500 is still counted";
}

TEST(EFDBloco0, Finders)
{
    TBloco0 b;
    TRegistro0150& p = b.Registro0150New();
    p.COD_PART = "12345678901";  // eleven characters: looked for among the CPFs
    p.CNPJ = "11222333000181";
    TRegistro0150& q = b.Registro0150New();
    q.COD_PART = "Q";
    q.CPF = "11144477735";
    b.Registro0450New() = TRegistro0450{"10", "texto a"};
    b.Registro0450New() = TRegistro0450{"20", "texto b"};
    b.Registro0460New() = TRegistro0460{"O1", "obs"};
    b.Registro0200New().COD_ITEM = "001";
    const TRegistro0001& r = b.Registro0001();
    const struct {
        const char* Caso;
        bool Got;
        bool Expected;
    } cases[] = {
        {"0150 by CNPJ", r.Registro0150.LocalizaRegistro("11222333000181"), true},
        {"0150 by CPF", r.Registro0150.LocalizaRegistro("11144477735"), true},
        {"0150 an eleven-character code is a CPF", r.Registro0150.LocalizaRegistro("12345678901"), false},
        {"0150 by code", r.Registro0150.LocalizaRegistro("Q"), true},
        {"0150 a code is not a CNPJ", r.Registro0150.LocalizaRegistro("11222333000180"), false},
        {"0200 exact", r.Registro0200.LocalizaRegistro("001"), true},
        {"0200 no trimming", r.Registro0200.LocalizaRegistro("001 "), false},
        {"0450 by code", r.Registro0450.LocalizaRegistro("20"), true},
        {"0460 by code, case", r.Registro0460.LocalizaRegistro("o1"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Got, c.Expected) << c.Caso;
    EXPECT_EQ(r.Registro0450.LocalizaRegistro("texto b", true), "2");
    EXPECT_EQ(r.Registro0450.LocalizaRegistro("10", false), "1");
    EXPECT_EQ(r.Registro0450.LocalizaRegistro("texto b", false), "");
    EXPECT_EQ(r.Registro0460.LocalizaRegistro("obs", true), "1");
    EXPECT_EQ(r.Registro0460.LocalizaRegistro("nada", true), "");
}

TEST(EFDBloco0, LimpaRegistrosStartsTheBlockAfresh)
{
    TBloco0 b;
    PreencheTudo(b);
    b.Escreve();
    b.LimpaRegistros();
    b.LimpaRegistros();
    EXPECT_EQ(b.Conteudo.Count(), 0);
    EXPECT_EQ(b.Registro0000().DT_INI, TDateTime()) << "the period of 0000 goes with the record";
    EXPECT_EQ(b.Registro0000().NOME, "");
    EXPECT_EQ(b.Registro0001().IND_MOV, TREVuIndMov::imSemDados);
    EXPECT_EQ(b.Registro0001().Registro0150.Count(), 0);
    EXPECT_EQ(b.Registro0001().Registro0005.FANTASIA, "");
    EXPECT_EQ(b.Registro0990().QTD_LIN_0, 0);
    EXPECT_EQ(b.Registro0150Count + b.Registro0175Count + b.Registro0200Count + b.Registro0305Count, 0);
    EXPECT_EQ(b.DT_INI, EncodeDate(2023, 1, 1)) << "the block's own period stays";
    b.WriteRegistro0001();
    EXPECT_EQ(b.Conteudo[0], "|0001|1|");
}

} // namespace
