// The NFS-e writer base: item codes in each format, rates, the provider parameters that change the
// defaults, identifiers, the CNPJ/CPF elements, the three forms of the folded service description
// (the JSON one checked by Python's own parser with the program's Brazilian settings), the totals
// filled only where empty, the municipality lookup and the base's refusal to write.
#include "fiscal/nfse/core/REVuNFSeXGravarXml.h"

#include "fiscal/nfse/core/REVuNFSeXConfiguracoes.h"
#include "fiscal/nfse/testing/NFSeProvedorTeste.h"

#include "platform/rtl/Paths.h"
#include "platform/testing/OutsideTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace nfse_gravar_teste {

using namespace nfse;
using nfse_teste::TNFSeWTeste;
using nfse_teste::TProvedorNFSeTeste;

namespace {

// A provider without the services table: its records as made, the line-break text "|".
struct TAmbiente {
    TREVuNFSeX componente;
    TProvedorNFSeTeste provedor{componente};
    TNFSe nfse;
    TAmbiente() { provedor.ConfigGeral().QuebradeLinha = "|"; }
    std::unique_ptr<TNFSeWClass> Escritor() { return CriarEscritorNFSe<TNFSeWClass>(provedor, nfse); }
};

TItemServicoCollectionItem& Item(TNFSe& n, const std::string& descricao, const std::string& codigo, double qtd,
                                 const char* unitario, const char* total, double aliquota)
{
    TItemServicoCollectionItem& it = n.Servico.ItemServico.New();
    it.Descricao = descricao;
    it.ItemListaServico = codigo;
    it.Quantidade = qtd;
    it.ValorUnitario = Currency::Parse(unitario);
    it.ValorTotal = Currency::Parse(total);
    it.BaseCalculo = Currency::Parse(total);
    it.Aliquota = aliquota;
    return it;
}

}  // namespace

TEST(NFSeWClassFormatos, ItemCodeInEachFormat)
{
    using F = TFormatoItemListaServico;
    struct Caso {
        const char* codigo;
        F formato;
        const char* esperado;
    } casos[] = {
        {"701", F::filsComFormatacao, "07.01"},
        {"70101", F::filsComFormatacao, "07.01.01"},
        {"0701", F::filsComFormatacao, "07.01"},
        {"0701", F::filsSemFormatacao, "0701"},
        {"0701", F::filsComFormatacaoSemZeroEsquerda, "7.01"},
        {"0701", F::filsSemFormatacaoSemZeroEsquerda, "701"},
        {"07.01", F::filsComFormatacao, "07.01"},
        {"1401", F::filsComFormatacaoSemZeroEsquerda, "14.01"},
        {"A 7.01-b", F::filsNaoSeAplica, "A 7.01-b"},
        {"", F::filsComFormatacao, "00.00"},
        {"1234567", F::filsComFormatacao, "12.34.56"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " formato " + std::to_string(static_cast<int>(c.formato)));
        EXPECT_EQ(TNFSeWClass::FormatarItemServico(c.codigo, c.formato), c.esperado);
    }
}

TEST(NFSeWClassFormatos, RatesAsPercentagesOrFractions)
{
    struct Caso {
        double aliquota;
        bool dividir;
        double esperado;
    } casos[] = {{0.05, false, 5}, {0.05, true, 0.05}, {5, true, 0.05}, {1, false, 1}, {0, false, 0}, {2.5, false, 2.5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.aliquota) + (c.dividir ? " dividir" : ""));
        EXPECT_DOUBLE_EQ(TNFSeWClass::NormatizarAliquota(c.aliquota, c.dividir), c.esperado);
    }
}

TEST(NFSeWClassConfiguracao, ProviderParametersChangeTheDefaults)
{
    using F = TFormatoItemListaServico;
    struct Caso {
        const char* params;
        F formato;
        TREVuTipoCampo aliq;
        bool dividir;
    } casos[] = {
        {"", F::filsComFormatacao, TREVuTipoCampo::tcDe4, false},
        {"Aliquota2Casas:|Dividir100:", F::filsComFormatacao, TREVuTipoCampo::tcDe2, true},
        {"NaoFormatarItemServico:", F::filsSemFormatacao, TREVuTipoCampo::tcDe4, false},
        {"NaoFormatarItemServicoSemZeroEsquerda:", F::filsSemFormatacaoSemZeroEsquerda, TREVuTipoCampo::tcDe4, false},
        {"FormatarItemServicoSemZeroEsquerda:", F::filsComFormatacaoSemZeroEsquerda, TREVuTipoCampo::tcDe4, false},
        {"NaoFormatarItemServico:|FormatarItemServicoNaoSeAplica:", F::filsNaoSeAplica, TREVuTipoCampo::tcDe4, false},
        {"FormatarItemServicoNaoSeAplica:|NaoFormatarItemServico:", F::filsNaoSeAplica, TREVuTipoCampo::tcDe4, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.params);
        TAmbiente a;
        a.provedor.ConfigGeral().Params.SetAsString(c.params);
        auto w = a.Escritor();
        EXPECT_EQ(w->FormatoItemListaServico, c.formato);
        EXPECT_EQ(w->FormatoAliq, c.aliq);
        EXPECT_EQ(w->DivAliq100, c.dividir);
        EXPECT_EQ(w->TagCST, "CST");
        EXPECT_EQ(w->NrOcorrindDest, 1);
        EXPECT_FALSE(w->Opcoes().GerarTodasSecoes);
    }
}

TEST(NFSeWClassIdentificadores, RpsAndDeclarationIdsAndTheFileName)
{
    TAmbiente a;
    a.nfse.IdentificacaoRps.Numero = "15";
    a.nfse.IdentificacaoRps.Serie = "A1";
    auto w = a.Escritor();
    w->DefinirIDRps();
    EXPECT_EQ(a.nfse.InfID.ID, "Rps_15A1");
    EXPECT_EQ(w->ObterNomeArquivo(), "151.xml");
    a.nfse.IdentificacaoRps.Numero = "0.015";
    w->DefinirIDDeclaracao();
    EXPECT_EQ(a.nfse.InfID.ID, "Dec_0015A1");
}

TEST(NFSeWClassIdentificadores, CpfCnpjElementHoldsTheDigitsOnly)
{
    struct Caso {
        const char* documento;
        const char* esperado;
    } casos[] = {
        {"123.456.789-09", "<CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj>"},
        {"11222333000181", "<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"},
        {"11.222.333/0001-81", "<CpfCnpj><Cnpj>11222333000181</Cnpj></CpfCnpj>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.documento);
        TAmbiente a;
        auto w = a.Escritor();
        xml::TXmlNode raiz = w->CreateElement({}, "r");
        EXPECT_EQ(w->GerarCPFCNPJ(raiz, c.documento).OuterXml(), c.esperado);
        EXPECT_EQ(w->ListaDeAlertas.Count(), 0);
    }
    TAmbiente a;
    auto w = a.Escritor();
    xml::TXmlNode raiz = w->CreateElement({}, "r");
    EXPECT_EQ(w->GerarCNPJ(raiz, "1122").OuterXml(), "<Cnpj>1122</Cnpj>");
    ASSERT_EQ(w->ListaDeAlertas.Count(), 1);
    EXPECT_NE(w->ListaDeAlertas[0].find("Tamanho menor que o mínimo permitido [1122]"), std::string::npos);
    EXPECT_NE(w->ListaDeAlertas[0].find("#34/Cnpj(CNPJ(MF))"), std::string::npos);
}

TEST(NFSeWClassConsolidar, TwoItemsInEachFormat)
{
    struct Caso {
        TFormatoDiscriminacao formato;
        const char* esperado;
    } casos[] = {
        {TFormatoDiscriminacao::fdTabulado,
         "{[[Descricao=Corte \"fino\"][ItemServico=06.01][Quantidade=2][ValorUnitario=50.5][ValorServico=101]"
         "[ValorBaseCalculo=101][Aliquota=5][DescontoIncondicionado=0]][[Descricao=Barba][ItemServico=06.02]"
         "[Quantidade=1.5][ValorUnitario=10][ValorServico=15][ValorBaseCalculo=15][Aliquota=2.5]"
         "[DescontoIncondicionado=1.25]]}"},
        {TFormatoDiscriminacao::fdJson,
         "[{\"Descricao\":\"Corte \\\"fino\\\"\",\"ItemServico\":\"06.01\",\"Quantidade\":2,\"ValorUnitario\":50.5,"
         "\"ValorServico\":101,\"ValorBaseCalculo\":101,\"Aliquota\":5},{\"Descricao\":\"Barba\",\"ItemServico\":"
         "\"06.02\",\"Quantidade\":1.5,\"ValorUnitario\":10,\"ValorServico\":15,\"ValorBaseCalculo\":15,"
         "\"Aliquota\":2.5}]"},
        {TFormatoDiscriminacao::fdConsolidado, "|Corte \"fino\"|Barba"},
        {TFormatoDiscriminacao::fdNenhum, "|Corte \"fino\"|Barba"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.formato));
        TAmbiente a;
        Item(a.nfse, "Corte \"fino\"", "06.01", 2, "50.5", "101", 5);
        Item(a.nfse, "Barba", "06.02", 1.5, "10", "15", 2.5).DescontoIncondicionado = Currency::Parse("1.25");
        auto w = a.Escritor();
        w->FormatoDiscriminacao = c.formato;
        w->ConsolidarItensServico();
        EXPECT_EQ(a.nfse.Servico.Discriminacao, c.esperado);
    }
}

TEST(NFSeWClassConsolidar, JsonDescriptionIsJsonUnderTheCommaSetting)
{
    TAmbiente a;
    Item(a.nfse, "Aula de \"violão\"\\ 1ª\tparte", "08.02", 1.25, "1234.56", "1543.2", 2.5);
    Item(a.nfse, "Revisão\r\nfinal", "", 3, "0.1", "0.3", 0.05);
    auto w = a.Escritor();
    w->FormatoDiscriminacao = TFormatoDiscriminacao::fdJson;
    w->Opcoes().DecimalChar = ',';
    w->ConsolidarItensServico();

    const std::filesystem::path pasta =
        std::filesystem::path(QUELVAR_TEST_OUTPUT) / "NFSeWClassConsolidar.JsonDescriptionIsJsonUnderTheCommaSetting";
    std::filesystem::create_directories(pasta);
    const std::string arquivo = (pasta / "discriminacao.json").string();
    WriteFileBytes(arquivo, a.nfse.Servico.Discriminacao);
    const std::string script = (pasta / "ler.py").string();
    WriteFileBytes(script, "import json, sys\n"
                           "d = json.load(open(sys.argv[1], encoding='utf-8'))\n"
                           "print(d[0]['Descricao'])\n"
                           "print(d[0]['ValorUnitario'], d[1]['Aliquota'], d[1]['Descricao'] == 'Revis\\u00e3o\\r\\nfinal')\n");
    int status = -1;
    const std::string saida = quelvar::testing::Run("PYTHONIOENCODING=utf-8 python3 " +
                                                        quelvar::testing::Quote(script) + " " +
                                                        quelvar::testing::Quote(arquivo) + " 2>&1",
                                                    &status);
    EXPECT_EQ(status, 0) << saida << a.nfse.Servico.Discriminacao;
    EXPECT_EQ(saida, "Aula de \"violão\"\\ 1ª\tparte\n1234.56 0.05 True\n");
    status = -1;
    quelvar::testing::Run("python3 -m json.tool " + quelvar::testing::Quote(arquivo) + " >/dev/null 2>&1",
                          &status);
    EXPECT_EQ(status, 0);
}

TEST(NFSeWClassConsolidar, TotalsOnlyWhereZeroAndCodesAndRatesFromTheLastItem)
{
    TAmbiente a;
    TItemServicoCollectionItem& i1 = Item(a.nfse, "Um", "01.01", 1, "100", "100", 2);
    i1.ValorISS = Currency::Parse("2");
    i1.ValorPIS = Currency::Parse("0.65");
    i1.AliqRetPIS = 0.65;
    i1.CodigoMunicipio = 3550308;
    i1.RetidoIRRF = TnfseSimNao::snSim;
    TItemServicoCollectionItem& i2 = Item(a.nfse, "Dois", "01.02", 1, "50", "50", 5);
    i2.ValorISS = Currency::Parse("2.5");
    i2.ValorPIS = Currency::Parse("0.35");
    i2.AliqRetPIS = 0.7;
    i2.CodigoMunicipio = 4314902;
    i2.CodigoCnae = "6201501";
    i2.xNBS = "Serviços";
    i2.RetidoIRRF = TnfseSimNao::snNao;
    a.nfse.Servico.Valores.ValorServicos = Currency::Parse("999");
    auto w = a.Escritor();
    w->ConsolidarItensServico();
    const TValores& v = a.nfse.Servico.Valores;
    EXPECT_EQ(v.ValorServicos, Currency::Parse("999"));
    EXPECT_EQ(v.BaseCalculo, Currency::Parse("150"));
    EXPECT_EQ(v.ValorIss, Currency::Parse("4.5"));
    EXPECT_EQ(v.ValorPis, Currency::Parse("1"));
    EXPECT_DOUBLE_EQ(v.Aliquota, 5);
    EXPECT_DOUBLE_EQ(v.AliquotaPis, 0.7);
    EXPECT_EQ(v.RetidoIr, TnfseSimNao::snNao);
    EXPECT_EQ(a.nfse.Servico.CodigoMunicipio, "4314902");
    EXPECT_EQ(a.nfse.Servico.ItemListaServico, "01.02");
    EXPECT_EQ(a.nfse.Servico.CodigoCnae, "6201501");
    EXPECT_EQ(a.nfse.infNFSe.xNBS, "Serviços");

    TAmbiente vazio;
    vazio.nfse.Servico.Discriminacao = "como estava";
    vazio.nfse.Servico.CodigoMunicipio = "1";
    auto w2 = vazio.Escritor();
    w2->FormatoDiscriminacao = TFormatoDiscriminacao::fdJson;
    w2->ConsolidarItensServico();
    EXPECT_EQ(vazio.nfse.Servico.Discriminacao, "como estava");
    EXPECT_EQ(vazio.nfse.Servico.CodigoMunicipio, "1");
}

TEST(NFSeWClassTabelas, MunicipalityAndServiceDescriptionFromTheTables)
{
    TAmbiente a;
    auto w = a.Escritor();
    std::string uf = "x";
    EXPECT_EQ(w->ObterNomeMunicipioUF(4314902, uf), "");
    EXPECT_EQ(uf, "");
    TMemIniFile params("");
    params.SetStrings("[4314902]\r\nNome=Porto Alegre\r\nUF=RS\r\n");
    w->IniParams = &params;
    EXPECT_EQ(w->ObterNomeMunicipioUF(4314902, uf), "Porto Alegre");
    EXPECT_EQ(uf, "RS");
    EXPECT_EQ(w->ObterNomeMunicipioUF(3550308, uf), "");
    EXPECT_EQ(uf, "");

    TStringList tabela;
    tabela.SetText("[0701]\nDescricao=Engenharia\n");
    w->SetParamsTabW(tabela);
    w->CarregarIniParamsTab(true);
    EXPECT_EQ(w->ObterDescricaoServico("07.01"), "Engenharia");
    EXPECT_EQ(w->ObterDescricaoServico("07.02"), "");
}

TEST(NFSeWClassFalhas, TheBaseWritesNoLayoutAndHasNoIniWriterOfItsOwn)
{
    TAmbiente a;
    auto w = a.Escritor();
    try {
        w->GerarXml();
        FAIL() << "GerarXml da base deveria falhar";
    } catch (const EREVuNFSeException& e) {
        EXPECT_EQ(e.Message(), "TNFSeWClass.GerarXml, não implementado");
    }
    EXPECT_THROW(w->GerarIni(), EREVuNFSeException);

    bool chamado = false;
    RegistrarGeradorIniNFSe([&](TNFSe& n, IREVuNFSeXProvider& p, const TMemIniFile*, bool opcional, bool documentar) {
        chamado = &n == &a.nfse && &p == &a.provedor && opcional && !documentar;
        return std::string("[Identificacao]");
    });
    w->Opcoes().GerarTodasSecoes = true;
    EXPECT_EQ(w->GerarIni(), "[Identificacao]");
    EXPECT_TRUE(chamado);
    RegistrarGeradorIniNFSe(nullptr);
}

}  // namespace nfse_gravar_teste
