// The NFS-e reader base: the normalisations of rates, municipality and item codes (on a small
// service table), the NFS-e-or-RPS test, entities, the link, and the tabulated and JSON service
// descriptions read back into items, as the writer base writes them and as providers send them.
#include "fiscal/nfse/core/REVuNFSeXLerXml.h"

#include "fiscal/nfse/core/REVuNFSeXConfiguracoes.h"
#include "fiscal/nfse/core/REVuNFSeXGravarXml.h"
#include "fiscal/nfse/testing/NFSeProvedorTeste.h"

#include "fiscal/common/dfe/REVuJsonLeitor.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace nfse_ler_teste {

using namespace nfse;
using nfse_teste::TProvedorNFSeTeste;

namespace {

struct TAmbiente {
    TREVuNFSeX componente;
    TProvedorNFSeTeste provedor{componente};
    TNFSe nfse;
    TAmbiente() { provedor.ConfigGeral().QuebradeLinha = "|"; }
    std::unique_ptr<TNFSeRClass> Leitor() { return CriarLeitorNFSe<TNFSeRClass>(provedor, nfse); }
};

// The service table of the tests: a four-digit item and a six-digit national code, as a file named
// by the provider's IniTabServicos.
std::string TabelaFixture(const std::string& teste)
{
    const std::filesystem::path pasta = std::filesystem::path(QUELVAR_TEST_OUTPUT) / teste;
    std::filesystem::create_directories(pasta);
    const std::string arquivo = (pasta / "TabServicos.ini").string();
    WriteFileBytes(arquivo, "[0701]\r\nDescricao=Engenharia\r\n[010101]\r\nDescricao=An\xE1lise de sistemas\r\n");
    return arquivo;
}

}  // namespace

TEST(NFSeRClassNormatizar, RatesAndMunicipalityCodes)
{
    EXPECT_DOUBLE_EQ(TNFSeRClass::NormatizarAliquota(0.05), 5);
    EXPECT_DOUBLE_EQ(TNFSeRClass::NormatizarAliquota(5), 5);
    EXPECT_DOUBLE_EQ(TNFSeRClass::NormatizarAliquota(0), 0);
    struct Caso {
        const char* codigo;
        const char* esperado;
    } casos[] = {{"431490", "4301490"}, {"4314902", "4314902"}, {"", "00000"}, {"43", "4300000"}, {"35x", "3500000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(TNFSeRClass::NormatizarCodigoMunicipio(c.codigo), c.esperado);
    }
}

TEST(NFSeRClassNormatizar, ItemCodesOnTheServiceTable)
{
    TAmbiente a;
    a.provedor.ConfigGeral().IniTabServicos = TabelaFixture("NFSeRClassNormatizar.ItemCodesOnTheServiceTable");
    auto r = a.Leitor();
    r->CarregarIniParamsTab(true);
    struct Caso {
        const char* codigo;
        const char* esperado;
    } casos[] = {
        {"0701", "07.01"}, {"7", "07.01"}, {"701", "07.01"}, {"10101", "01.01.01"}, {"07.01.01", "07.01.01"},
        {"1401", "14.01"}, {"", ""}, {"  ", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("'") + c.codigo + "'");
        EXPECT_EQ(r->NormatizarItemListaServico(c.codigo), c.esperado);
    }
    EXPECT_EQ(r->ObterDescricaoServico("01.01.01"), "Análise de sistemas");
}

TEST(NFSeRClassConteudo, NfseOrRpsAndEntities)
{
    TAmbiente a;
    auto r = a.Leitor();
    struct Caso {
        const char* xml;
        bool nfse;
    } casos[] = {
        {"<CompNfse><Nfse><InfNfse><Numero>1</Numero></InfNfse></Nfse></CompNfse>", true},
        {"<ns2:CompNfse><ns2:INFNFSE>1</ns2:INFNFSE></ns2:CompNfse>", true},
        {"<tc:x><tc:IdentificacaoNfse>1</tc:IdentificacaoNfse></tc:x>", true},
        {"<Rps><InfRps><Numero>1</Numero></InfRps></Rps>", false},
        {"<DPS><infDPS Id=\"x\"/></DPS>", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(r->VerificarSeNFSe(c.xml), c.nfse);
    }
    EXPECT_EQ(r->NormatizarXml("<a>S&amp;A &lt;b&gt; Jo&atilde;o &#39;x&#39; &ccedil;</a>"),
              "<a>S&amp;A <b> João 'x' ç</a>");
    EXPECT_EQ(r->NormatizarXml("<a>Ma\xE7\xE3</a>"), "<a>Maçã</a>");
}

TEST(NFSeRClassLink, AddressInTheTextOrFromTheTemplates)
{
    struct Caso {
        const char* outras;
        const char* link;
        const char* esperado;
    } casos[] = {
        {"Consulte em HTTPS://Nota.Prefeitura.gov.br/v?c=AB12 obrigado", "", "HTTPS://Nota.Prefeitura.gov.br/v?c=AB12"},
        {"ver http://a.b/c", "", "http://a.b/c"},
        {"ver http://a.b/c", "https://ja.estava", "https://ja.estava"},
        {"sem endereço", "", "https://modelo/porto/123"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.outras);
        TAmbiente a;
        a.provedor.ConfigWebServices().Producao.LinkURL = "https://modelo/%xMunicipio%/%NumeroNFSe%";
        a.provedor.ConfigGeral().xMunicipio = "Porto";
        a.nfse.Numero = "123";
        a.nfse.OutrasInformacoes = c.outras;
        a.nfse.Link = c.link;
        a.Leitor()->LerCampoLink();
        EXPECT_EQ(a.nfse.Link, c.esperado);
    }
}

TEST(NFSeRClassDiscriminacao, TabulatedItemsWithTheirComputedValues)
{
    struct Caso {
        const char* nome;
        const char* texto;
        int itens;
    } casos[] = {
        {"um item", "{[[Descricao=Pintura][ItemServico=0701][Quantidade=2][ValorUnitario=50.5][ValorServico=0]"
                    "[Aliquota=5]]}", 1},
        {"texto em volta", "Servicos: {[[Descricao=Pintura][ItemServico=0701][Quantidade=2][ValorUnitario=50,5]"
                           "[ValorServico=0][Aliquota=5]]} fim", 1},
        {"terceiro vazio", "{[[Descricao=Pintura][ItemServico=0701][Quantidade=2][ValorUnitario=50.5][Aliquota=5]]"
                           "[[Descricao=Reboco][Quantidade=1][ValorUnitario=10][Aliquota=5]][[Descricao=]]}", 2},
        {"descricao duplicada", "{[[Descricao={[[Descricao=Pintura][ItemServico=0701][Quantidade=2]"
                                "[ValorUnitario=50.5][Aliquota=5]]}][lixo]", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TAmbiente a;
        a.nfse.Servico.ItemListaServico = "1401";
        auto r = a.Leitor();
        r->LerDiscriminacao(c.texto);
        EXPECT_TRUE(a.provedor.ConfigGeral().DetalharServico);
        ASSERT_EQ(a.nfse.Servico.ItemServico.Count(), c.itens);
        const TItemServicoCollectionItem& it = a.nfse.Servico.ItemServico[0];
        EXPECT_EQ(it.Descricao, "Pintura");
        EXPECT_EQ(it.ItemListaServico, "07.01");
        EXPECT_DOUBLE_EQ(it.Quantidade, 2);
        EXPECT_EQ(it.ValorUnitario, Currency::Parse("50.5"));
        EXPECT_EQ(it.ValorTotal, Currency::Parse("101"));
        EXPECT_EQ(it.BaseCalculo, Currency::Parse("101"));
        EXPECT_EQ(it.ValorBCINSS, Currency::Parse("101"));
        EXPECT_EQ(it.ValorISS, Currency::Parse("5.05"));
        if (c.itens == 2) {
            EXPECT_EQ(a.nfse.Servico.ItemServico[1].ItemListaServico, "14.01");
            EXPECT_EQ(a.nfse.Servico.ItemServico[1].ValorISS, Currency::Parse("0.5"));
        }
    }
}

TEST(NFSeRClassDiscriminacao, PlainTextAddsNothingAndBadJsonIsRefused)
{
    for (const char* texto : {"Servico de pintura", "", "Pintura [parede]", "{sem lista}"}) {
        SCOPED_TRACE(texto);
        TAmbiente a;
        a.provedor.ConfigGeral().DetalharServico = true;
        a.Leitor()->LerDiscriminacao(texto);
        EXPECT_FALSE(a.provedor.ConfigGeral().DetalharServico);
        EXPECT_EQ(a.nfse.Servico.ItemServico.Count(), 0);
    }
    TAmbiente a;
    EXPECT_THROW(a.Leitor()->LerDiscriminacao("[{\"Descricao\":\"x\",}]"), EREVuJsonException);
}

TEST(NFSeRClassDiscriminacao, WhatTheWriterFoldsTheReaderUnfolds)
{
    for (TFormatoDiscriminacao f : {TFormatoDiscriminacao::fdTabulado, TFormatoDiscriminacao::fdJson}) {
        SCOPED_TRACE(static_cast<int>(f));
        TAmbiente a;
        for (int i = 0; i < 2; ++i) {
            TItemServicoCollectionItem& it = a.nfse.Servico.ItemServico.New();
            it.Descricao = i == 0 ? "Pintura \"externa\", 2ª demão" : "Reboco";
            it.ItemListaServico = i == 0 ? "07.01" : "07.02";
            it.Quantidade = 2;
            it.ValorUnitario = Currency::Parse(i == 0 ? "50.5" : "12.25");
            it.ValorTotal = Currency::Parse(i == 0 ? "101" : "24.5");
            it.BaseCalculo = it.ValorTotal;
            it.Aliquota = 5;
        }
        auto w = CriarEscritorNFSe<TNFSeWClass>(a.provedor, a.nfse);
        w->FormatoDiscriminacao = f;
        w->Opcoes().DecimalChar = ',';
        w->ConsolidarItensServico();

        TNFSe lida;
        auto r = CriarLeitorNFSe<TNFSeRClass>(a.provedor, lida);
        r->LerDiscriminacao(a.nfse.Servico.Discriminacao);
        ASSERT_EQ(lida.Servico.ItemServico.Count(), 2) << a.nfse.Servico.Discriminacao;
        for (int i = 0; i < 2; ++i) {
            const TItemServicoCollectionItem& o = a.nfse.Servico.ItemServico[i];
            const TItemServicoCollectionItem& l = lida.Servico.ItemServico[i];
            EXPECT_EQ(l.Descricao, f == TFormatoDiscriminacao::fdJson || i == 1 ? o.Descricao : "Pintura \"externa\", 2ª demão");
            EXPECT_EQ(l.ItemListaServico, o.ItemListaServico);
            EXPECT_EQ(l.ValorUnitario, o.ValorUnitario);
            EXPECT_EQ(l.ValorTotal, o.ValorTotal);
            EXPECT_EQ(l.ValorISS, Currency::Parse(i == 0 ? "5.05" : "1.225"));
        }
    }
}

TEST(NFSeRClassFalhas, TheBaseReadsNoLayout)
{
    TAmbiente a;
    try {
        a.Leitor()->LerXml();
        FAIL() << "LerXml da base deveria falhar";
    } catch (const EREVuDFeException& e) {
        EXPECT_EQ(e.Message(), "TNFSeRClass.LerXml, não implementado");
    }
}

}  // namespace nfse_ler_teste
