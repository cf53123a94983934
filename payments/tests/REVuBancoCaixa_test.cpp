#include "payments/boleto/bancos/REVuBancoCaixa.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BoletoTeste::TCampo;
using BoletoTeste::ConferirCampos;
using BoletoTeste::LinhasCRLF;
using BoletoTeste::Saida;
using BoletoTeste::Linha;
using BoletoTeste::CodigoDaLinha;

using enum TREVuTipoOcorrencia;

std::string Golden(const std::string& nome) {
    return ReadFileBytes(std::string(QUELVAR_SOURCE_DIR) + "/payments/tests/data/" + nome);
}

// The lines of a text joined by CR LF.
std::vector<std::string> Linhas(const std::string& texto) {
    TStringList l;
    l.SetText(texto);
    return l.Items();
}

class CaixaTest : public ::testing::Test {
protected:
    void SetUp() override {
        boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobCaixaEconomica);
        boleto.Relogio = [] { return EncodeDateTime(2025, 3, 14, 9, 8, 7, 0); };
        TREVuCedente& c = boleto.Cedente();
        c.Nome = "Padaria São João Ltda";
        c.TipoInscricao = TREVuPessoa::pJuridica;
        c.SetCNPJCPF("11.222.333/0001-81");
        c.SetAgencia("1234");
        c.AgenciaDigito = "";
        c.SetConta("98765");
        c.ContaDigito = "4";
        c.CodigoCedente = "123456";
    }
    TREVuCaixaEconomica& Caixa() { return dynamic_cast<TREVuCaixaEconomica&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& NovoTitulo(const char* carteira, TREVuCarteiraEnvio envio, const char* nosso) {
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(carteira);
        t.CarteiraEnvio = envio;
        t.SetNossoNumero(nosso);
        t.SetVencimento(EncodeDate(2025, 4, 10));
        t.SetValorDocumento(Currency::Parse("150"));
        return t;
    }
    TREVuBoleto boleto;
};

}  // namespace

// --- Identity, nosso número, beneficiary code, barcode ------------------------------------------

TEST_F(CaixaTest, IdentityAndPrintedTexts) {
    TREVuCaixaEconomica& cx = Caixa();
    EXPECT_EQ(cx.Numero(), 104);
    EXPECT_EQ(cx.Digito(), 0);
    EXPECT_EQ(cx.Nome(), "Caixa Economica Federal");
    EXPECT_EQ(cx.TamanhoAgencia(), 5);
    EXPECT_EQ(cx.TamanhoMaximoNossoNum(), 15);
    EXPECT_EQ(cx.TamanhoCarteira(), 2);
    EXPECT_EQ(cx.LayoutVersaoArquivo(), 50);
    EXPECT_EQ(cx.LayoutVersaoLote(), 30);
    EXPECT_EQ(cx.CodigosMoraAceitos(), "123");
    EXPECT_EQ(cx.LocalPagamento(), "Preferencialmente nas Casas Lotéricas até o valor limite");
    ASSERT_EQ(cx.OrientacoesBanco().Count(), 1);
    EXPECT_EQ(Linhas(cx.OrientacoesBanco()[0]).size(), 3u);
    EXPECT_TRUE(StartsStr("Ouvidoria: 0800 725 7474 - ", Linhas(cx.OrientacoesBanco()[0])[2]));

    TREVuTitulo& t = NovoTitulo("RG", TREVuCarteiraEnvio::tceCedente, "1");
    t.Aceite = TREVuAceiteTitulo::atSim;
    EXPECT_EQ(cx.DefineAceiteSimNao(t), "A");
    t.Aceite = TREVuAceiteTitulo::atNao;
    EXPECT_EQ(cx.DefineAceiteSimNao(t), "N");
    // A missing agency digit is accepted by this bank.
    EXPECT_NO_THROW(boleto.ChecarDadosObrigatorios());
}

TEST_F(CaixaTest, NossoNumeroByCarteiraAndSender) {
    struct TCaso {
        const char* carteira;
        TREVuCarteiraEnvio envio;
        const char* nosso;
        const char* completo;
        const char* digito;
    };
    const TCaso casos[] = {
        {"RG", TREVuCarteiraEnvio::tceCedente, "123", "14000000000000123", "1"},
        {"RG", TREVuCarteiraEnvio::tceBanco, "123", "11000000000000123", "6"},
        {"SR", TREVuCarteiraEnvio::tceBancoEmail, "123", "21000000000000123", "4"},
        {"SR", TREVuCarteiraEnvio::tceCedente, "12.345-6", "24000000000123456", "4"},
        // remainder 1: eleven minus it is 10, written 0; remainder 0 also gives 0
        {"RG", TREVuCarteiraEnvio::tceCedente, "9", "14000000000000009", "0"},
        {"RG", TREVuCarteiraEnvio::tceCedente, "3", "14000000000000003", "0"},
        {"RG", TREVuCarteiraEnvio::tceCedente, "", "14000000000000000", nullptr},
    };
    for (const TCaso& c : casos) {
        TREVuTitulo& t = NovoTitulo(c.carteira, c.envio, c.nosso);
        EXPECT_EQ(Caixa().MontarNossoNumeroCompleto(t), c.completo) << c.carteira << " " << c.nosso;
        if (c.digito) {
            EXPECT_EQ(Caixa().CalcularDigitoVerificador(t), c.digito) << c.completo;
            EXPECT_EQ(Caixa().MontarCampoNossoNumero(t), std::string(c.completo) + "-" + c.digito);
        }
        EXPECT_EQ(Caixa().DefineModalidadeCarteira(t), std::string(c.completo, 2));
    }
}

TEST_F(CaixaTest, CarteiraOtherThanRGOrSRIsRefused) {
    const char* const carteiras[] = {"rg", "RG ", "Sr", "", "14"};
    for (const char* carteira : carteiras) {
        TREVuTitulo& t = NovoTitulo(carteira, TREVuCarteiraEnvio::tceCedente, "123");
        const std::string msg = "Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"";
        auto confere = [&](auto&& chamada, const char* nome) {
            try {
                chamada();
                ADD_FAILURE() << nome << " accepted carteira \"" << carteira << "\"";
            } catch (const EREVuBoleto&) {
                ADD_FAILURE() << nome << ": the bank raises the general error class";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), msg) << nome << " \"" << carteira << "\"";
            }
        };
        confere([&] { Caixa().CalcularDigitoVerificador(t); }, "digit");
        confere([&] { Caixa().MontarCodigoBarras(t); }, "barcode");
        confere([&] { Caixa().MontarCampoNossoNumero(t); }, "printed number");
        confere([&] { Caixa().DefineCodigoModalidade(carteira, t); }, "modality");
        TStringList remessa;
        confere([&] { Caixa().GerarRegistroTransacao400(t, remessa); }, "CNAB 400 detail");
        EXPECT_EQ(remessa.Count(), 0) << "nothing is appended for a refused title";
        confere([&] { Caixa().GerarRegistroTransacao240(t); }, "CNAB 240 detail");
        EXPECT_EQ(Caixa().QtRegLote(), 0);
    }
}

TEST_F(CaixaTest, BeneficiaryCodeAndItsDigitByLayoutVersion) {
    struct TCaso {
        const char* codigo;
        int versaoArquivo, versaoLote;
        const char* formatado;
        const char* digito;
        const char* inicioCampoLivre;  // positions 20-26 of the barcode
    };
    const TCaso casos[] = {
        {"12345", 50, 30, "012345", "5", "0123455"},
        {"12345", 107, 67, "0012345", "5", "0012345"},
        {"12345", 7, 30, "0012345", "5", "0012345"},
        {"12345", 107, 30, "012345", "5", "0123455"},
        {"12345678", 50, 30, "123456", "0", "1234560"},
        {"12345678", 107, 67, "1234567", "9", "1234567"},
    };
    for (const TCaso& c : casos) {
        boleto.Cedente().CodigoCedente = c.codigo;
        boleto.Banco().SetLayoutVersaoArquivo(c.versaoArquivo);
        boleto.Banco().SetLayoutVersaoLote(c.versaoLote);
        TREVuTitulo& t = NovoTitulo("RG", TREVuCarteiraEnvio::tceCedente, "123");
        const std::string caso = std::string(c.codigo) + " " + std::to_string(c.versaoArquivo) + "/" +
                                 std::to_string(c.versaoLote);
        EXPECT_EQ(Caixa().FormatarCodigoCedente(), c.formatado) << caso;
        EXPECT_EQ(Caixa().CalcularDVCedente(t), c.digito) << caso;
        EXPECT_EQ(Caixa().MontarCodigoBarras(t).substr(19, 7), c.inicioCampoLivre) << caso;
    }
    boleto.Cedente().SetAgencia("01234");
    boleto.Cedente().CodigoCedente = "123456";
    boleto.Banco().SetLayoutVersaoArquivo(50);
    boleto.Banco().SetLayoutVersaoLote(30);
    TREVuTitulo& t = NovoTitulo("RG", TREVuCarteiraEnvio::tceCedente, "1");
    EXPECT_EQ(Caixa().MontarCampoCodigoCedente(t), "1234/123456-0");
}

TEST_F(CaixaTest, BarcodeAndDigitableLineDecodeBack) {
    struct TCaso {
        const char* codigo;
        int versaoArquivo, versaoLote;
        const char* carteira;
        TREVuCarteiraEnvio envio;
        const char* nosso;
        const char* valor;
        const char* barras;
    };
    const TCaso casos[] = {
        {"123456", 50, 30, "RG", TREVuCarteiraEnvio::tceCedente, "123", "150.00",
         "10491104700000150001234560000100040000001230"},
        {"12345", 107, 67, "SR", TREVuCarteiraEnvio::tceCedente, "12345678", "0.01",
         "10492104700000000010012345000200040123456786"},
        // without a nosso número the spread digits are zeros
        {"123456", 50, 30, "RG", TREVuCarteiraEnvio::tceCedente, "", "150.00", nullptr},
    };
    for (const TCaso& c : casos) {
        boleto.Cedente().CodigoCedente = c.codigo;
        boleto.Banco().SetLayoutVersaoArquivo(c.versaoArquivo);
        boleto.Banco().SetLayoutVersaoLote(c.versaoLote);
        TREVuTitulo& t = NovoTitulo(c.carteira, c.envio, c.nosso);
        t.SetValorDocumento(Currency::Parse(c.valor));
        const std::string barras = Caixa().MontarCodigoBarras(t);
        ASSERT_EQ(barras.size(), 44u) << c.nosso;
        if (c.barras) {
            EXPECT_EQ(barras, c.barras) << c.nosso;
        } else {
            EXPECT_EQ(barras.substr(26, 3) + barras.substr(30, 3) + barras.substr(34, 9), std::string(15, '0'));
        }
        EXPECT_EQ(barras.substr(0, 4), "1049");
        EXPECT_EQ(Caixa().CalcularDigitoCodigoBarras(barras.substr(0, 4) + barras.substr(5)), barras.substr(4, 1));
        const std::string linha = Caixa().MontarLinhaDigitavel(barras, &t);
        EXPECT_EQ(CodigoDaLinha(linha), barras) << linha;
    }
}

// --- Code tables ----------------------------------------------------------------------------------

TEST_F(CaixaTest, ReturnOccurrencesDependOnTheLayout) {
    struct TCaso {
        TREVuLayoutRemessa layout;
        int codigo;
        TREVuTipoOcorrencia tipo;
        const char* codigoDeVolta;
        const char* descricao;
    };
    const auto c240 = TREVuLayoutRemessa::c240, c400 = TREVuLayoutRemessa::c400;
    const TCaso casos[] = {
        {c240, 2, toRetornoRegistroConfirmado, "02", "02-Entrada Confirmada"},
        {c240, 6, toRetornoLiquidado, "06", "06-Liquidação"},
        {c240, 17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "", ""},
        {c240, 51, toRetornoTituloDDAReconhecidoPagador, "51", "51-Título DDA Reconhecido pelo Sacado"},
        {c240, 62, toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo, "62",
         "62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
        {c240, 15, toTipoOcorrenciaNenhum, "", ""},
        {c400, 1, toRetornoRegistroConfirmado, "01", "01-Entrada Confirmada"},
        {c400, 2, toRetornoBaixaManualConfirmada, "02", "02-Baixa Manual Confirmada"},
        {c400, 51, toRetornoTituloDDAReconhecidoPagador, "", ""},
        {c400, 99, toRetornoRegistroRecusado, "99", "99-Rejeição do Título"},
        {c400, 16, toTipoOcorrenciaNenhum, "", ""},
    };
    for (const TCaso& c : casos) {
        boleto.LayoutRemessa = c.layout;
        const std::string caso = (c.layout == c240 ? "240 " : "400 ") + std::to_string(c.codigo);
        EXPECT_EQ(Caixa().CodOcorrenciaToTipo(c.codigo), c.tipo) << caso;
        if (c.tipo == toTipoOcorrenciaNenhum) continue;
        EXPECT_EQ(Caixa().TipoOcorrenciaToCod(c.tipo), c.codigoDeVolta) << caso;
        EXPECT_EQ(Caixa().TipoOcorrenciaToDescricao(c.tipo), c.descricao) << caso;
    }
}

TEST_F(CaixaTest, MotiveAndLiquidationTexts) {
    struct TCaso {
        TREVuLayoutRemessa layout;
        TREVuTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    const auto c240 = TREVuLayoutRemessa::c240, c400 = TREVuLayoutRemessa::c400;
    const TCaso casos[] = {
        {c240, toRetornoRegistroRecusado, 8, "08-Nosso Número Inválido"},
        {c240, toRetornoRegistroRecusado, 0, "00 - Outros Motivos"},
        {c240, toRetornoInstrucaoRejeitada, 99, "99-Código de DDD inválido"},
        {c240, toRetornoRegistroConfirmado, 123, "12 - Outros Motivos"},
        {c240, toRetornoLiquidado, 5, "05-Compensação Convencional"},
        {c240, toRetornoBaixado, 15, "15 - Outros Motivos"},
        {c240, toRetornoDebitoTarifas, 45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
        {c240, toRetornoDebitoTarifas, 22, "22 - Outros Motivos"},
        {c240, toRetornoBaixaPorProtesto, 1, ""},
        {c400, toRetornoLiquidado, 5, "05 - Outros Motivos"},
        {c400, toRetornoLiquidado, 7, "07-Correspondente CAIXAqui"},
        {c400, toRetornoRegistroRecusado, 53, "“USO DA EMPRESA” obrigatório"},
        {c400, toRetornoRegistroRecusado, 58, "Identificacao inválida da empresa na CAIXA"},
        {c400, toRetornoRegistroRecusado, 72, ""},
        {c400, toRetornoTarifaDeManutencaoDeTitulosVencidos, 10, "10-Alt de dados c/ emissão / emissão de bloqueto"},
        {c400, toRetornoTarifaDeManutencaoDeTitulosVencidos, 13, ""},
        {c400, toRetornoDebitoTarifas, 1, ""},
    };
    for (const TCaso& c : casos) {
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(Caixa().CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto)
            << (c.layout == c240 ? "240 " : "400 ") << static_cast<int>(c.tipo) << " motive " << c.motivo;
    }
    boleto.LayoutRemessa = c240;
    const std::string linhas60 = Caixa().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 60);
    EXPECT_EQ(Linhas(linhas60).size(), 3u);
    EXPECT_EQ(Linhas(linhas60)[2], "\"Agência Cedente não cadastrada ou desativada\"");

    const std::pair<int, const char*> canais[] = {{2, "Casa Lotérica"}, {14, "Protestado"}, {1, ""}, {15, ""}};
    for (const auto& [codigo, texto] : canais)
        EXPECT_EQ(TREVuCaixaEconomica::CodigoLiquidacao_Descricao(codigo), texto) << codigo;
}

TEST_F(CaixaTest, RemittanceMovementCodes) {
    const std::pair<TREVuTipoOcorrencia, const char*> tipos[] = {
        {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"}, {toRemessaAlterarPrazoDevolucao, "31"},
        {toRemessaAlterarValorTitulo, "47"}, {toRemessaAlterarValorMinimo, "01"},
        {toRemessaAlterarUsoEmpresa, "01"},
    };
    for (const auto& [tipo, codigo] : tipos)
        EXPECT_EQ(Caixa().TipoOcorrenciaToCodRemessa(tipo), codigo) << static_cast<int>(tipo);
    const std::pair<int, TREVuTipoOcorrencia> codigos[] = {
        {2, toRemessaBaixar}, {31, toRemessaAlterarNomeEnderecoSacado}, {48, toRemessaAlterarValorMinimo},
        {3, toRemessaRegistrar}, {99, toRemessaRegistrar},
    };
    for (const auto& [codigo, tipo] : codigos) EXPECT_EQ(Caixa().CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;
}

// --- Remittances ----------------------------------------------------------------------------------

namespace {

class CaixaRemessaTest : public CaixaTest {
protected:
    void SetUp() override {
        CaixaTest::SetUp();
        TREVuTitulo& a = NovoTitulo("RG", TREVuCarteiraEnvio::tceCedente, "123");
        a.NumeroDocumento = "NF-1001";
        a.SeuNumero = "SEU-1";
        a.DataDocumento = EncodeDate(2025, 3, 10);
        a.Aceite = TREVuAceiteTitulo::atSim;
        a.ValorMoraJuros = 0.25;
        a.DataMoraJuros = EncodeDate(2025, 4, 11);
        a.ValorDesconto = Currency::Parse("5");
        a.DataDesconto = EncodeDate(2025, 4, 5);
        a.TipoDesconto = TREVuTipoDesconto::tdPercentualAteDataInformada;
        a.PercentualMulta = 2;
        a.SetDataProtesto(EncodeDate(2025, 5, 20));
        a.SetDiasDeProtesto(40);
        a.Sacado().Pessoa = TREVuPessoa::pFisica;
        a.Sacado().NomeSacado = "José Conceição";
        a.Sacado().CNPJCPF = "123.456.789-09";
        a.Sacado().Logradouro = "Rua das Flores";
        a.Sacado().Numero = "10";
        a.Sacado().Complemento = "ap 2";
        a.Sacado().Bairro = "Centro";
        a.Sacado().CEP = "01310-100";
        a.Sacado().Cidade = "São Paulo";
        a.Sacado().UF = "SP";
        a.Sacado().Email = "jose@example.com";

        TREVuTitulo& b = NovoTitulo("SR", TREVuCarteiraEnvio::tceBanco, "77");
        b.SetValorDocumento(Currency::Parse("20.5"));
        b.NumeroDocumento = "NF-1002";
        b.EspecieDoc = "np";
        b.DataDocumento = EncodeDate(2025, 3, 11);
        b.OcorrenciaOriginal().Tipo = toRemessaBaixar;
        b.Sacado().Pessoa = TREVuPessoa::pJuridica;
        b.Sacado().NomeSacado = "Mercado Bom Preço Ltda";
        b.Sacado().CNPJCPF = "11.444.777/0001-61";
        b.Sacado().SacadoAvalista.NomeAvalista = "Avalista SA";
        b.Sacado().SacadoAvalista.Pessoa = TREVuPessoa::pJuridica;
        b.Sacado().SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
        b.Mensagem.Add("Linha um");
        b.Mensagem.Add("Linha dois");
        b.Mensagem.Add("Linha três");
    }
    std::string Gerar(TREVuLayoutRemessa layout) {
        boleto.LayoutRemessa = layout;
        std::ostringstream texto;
        boleto.GerarRemessaStream(7, texto);
        return texto.str();
    }
};

}  // namespace

TEST_F(CaixaRemessaTest, Cnab240ByPositions) {
    const std::string bytes = Gerar(TREVuLayoutRemessa::c240);
    const auto l = LinhasCRLF(bytes);
    ASSERT_EQ(l.size(), 11u);
    for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].size(), 240u) << "record " << i + 1;

    ConferirCampos(l[0], {{1, "10400000"}, {9, "         2"}, {19, "11222333000181"}, {33, std::string(20, '0')},
                          {53, "01234"}, {58, "0"}, {59, "1234560"}, {66, "0000000"},
                          {73, "PADARIA SAO JOAO LTDA         "}, {103, "CAIXA ECONOMICA FEDERAL       "},
                          {133, "          1"}, {144, "14032025090807"}, {158, "000007050"}, {167, "00000"},
                          {172, std::string(20, ' ')}, {192, "REMESSA-PRODUCAO    "}, {212, std::string(29, ' ')}},
                   "file header");
    ConferirCampos(l[1], {{1, "10400011R0100030 2"}, {19, "011222333000181"}, {34, "1234560"}, {41, std::string(13, '0')},
                          {54, "012340"}, {60, "123456"}, {66, "00000000"}, {74, "PADARIA SAO JOAO LTDA"},
                          {104, std::string(80, ' ')}, {184, "00000007"}, {192, "14032025"}, {200, "00000000"},
                          {208, std::string(33, ' ')}},
                   "batch header");
    ConferirCampos(l[2], {{1, "1040001300001P 01"}, {18, "012340"}, {24, "1234560"}, {31, "0000000000"}, {41, "14"},
                          {43, "000000000000123"}, {58, "11220"}, {63, "NF-1001    "}, {74, "    10042025"},
                          {86, "000000000015000"}, {101, "000000"}, {107, "02A10032025"}, {118, "111042025"},
                          {127, "000000000000025"}, {142, "205042025"}, {151, "000000000000500"},
                          {166, std::string(30, '0')}, {196, "SEU-1" + std::string(20, ' ')},
                          // protest after the due date with its days; write-off code 2
                          {221, "1402000"}, {228, "09"}, {230, "0000000000 "}},
                   "segment P 1");
    ConferirCampos(l[3], {{1, "1040001300002Q 011"}, {19, "000012345678909"}, {34, "JOSE CONCEICAO"},
                          {74, "RUA DAS FLORES 10 AP 2"}, {114, "CENTRO         01310100SAO PAULO      SP"},
                          {154, "0" + std::string(15, '0')}, {170, std::string(40, ' ')}, {210, "   "}},
                   "segment Q 1");
    ConferirCampos(l[4], {{1, "1040001300003R 01"}, {18, std::string(48, '0')}, {66, "211042025"},
                          {75, "000000000000200"}, {90, std::string(90, ' ')}, {180, "JOSE@EXAMPLE.COM"},
                          {230, std::string(11, ' ')}},
                   "segment R 1");
    ConferirCampos(l[5], {{1, "1040001300004P 02"}, {41, "21000000000000077"}, {61, "20NF-1002"}, {86, "000000000002050"},
                          {107, "12N11032025"}, {118, "3" + std::string(8, '0') + std::string(15, '0') + "0"},
                          {221, "3001000"}},
                   "segment P 2");
    ConferirCampos(l[6], {{1, "1040001300005Q 022"}, {19, "011444777000161"}, {154, "2011222333000181"},
                          {170, "AVALISTA SA"}},
                   "segment Q 2");
    ConferirCampos(l[7], {{1, "1040001300006R 02"}, {66, "0" + std::string(8, '0') + std::string(15, '0')},
                          {100, "LINHA UM" + std::string(32, ' ') + "LINHA DOIS"}},
                   "segment R 2");
    ConferirCampos(l[8], {{1, "1040001300007S 023"}, {19, "LINHA TRES" + std::string(30, ' ')},
                          {59, std::string(182, ' ')}},
                   "segment S 2");
    ConferirCampos(l[9], {{1, "10400015         000009000002"}, {30, "00000000000017050"},
                          {47, std::string(69, '0')}, {116, std::string(125, ' ')}},
                   "batch trailer");
    ConferirCampos(l[10], {{1, "10499999         000001000011000000"}, {36, std::string(205, ' ')}}, "file trailer");

    WriteFileBytes(Saida("CaixaRemessaTest.Cnab240ByPositions") + "/caixa240.rem", bytes);
    EXPECT_EQ(bytes, Golden("caixa240.rem"));
}

TEST_F(CaixaRemessaTest, Cnab240VariantsKeepTheirWidth) {
    struct TCaso {
        const char* nome;
        std::function<void(TREVuBoleto&)> preparar;
        std::vector<TCampo> header, lote, p;
    };
    const TCaso casos[] = {
        {"homologation", [](TREVuBoleto& b) { b.Homologacao = true; }, {{192, "REMESSA-TESTE       "}}, {}, {}},
        {"7-digit code",
         [](TREVuBoleto& b) {
             b.Banco().SetLayoutVersaoArquivo(107);
             b.Banco().SetLayoutVersaoLote(67);
             b.Cedente().CodigoCedente = "1234567";
         },
         {{59, "1234567"}, {164, "107"}},
         {{14, "067"}, {34, "1234567"}, {60, "000000"}},
         {{24, "1234567"}}},
        // no code for pre-printed boletos: blanks keep the segment at 240
        {"pre-printed", [](TREVuBoleto& b) { b.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoPreEmite; }, {}, {},
         {{58, "112  NF-1001"}}},
        {"interest code given, no interest",
         [](TREVuBoleto& b) {
             b.ListadeBoletos().Objects(0).ValorMoraJuros = 0;
             b.ListadeBoletos().Objects(0).SetCodigoMora("2");
         },
         {}, {}, {{118, "2" + std::string(23, '0')}}},
        {"protest before the due date",
         [](TREVuBoleto& b) { b.ListadeBoletos().Objects(0).SetDataProtesto(EncodeDate(2025, 4, 1)); }, {}, {},
         {{221, "1"}, {224, "1000"}}},
        {"120 protest days", [](TREVuBoleto& b) { b.ListadeBoletos().Objects(0).SetDiasDeProtesto(120); }, {}, {},
         {{221, "112"}}},
    };
    for (const TCaso& c : casos) {
        // a fresh beneficiary and titles for each case
        boleto.ListadeBoletos().Clear();
        boleto.Homologacao = false;
        boleto.Banco().SetLayoutVersaoArquivo(50);
        boleto.Banco().SetLayoutVersaoLote(30);
        SetUp();
        TREVuBoleto& b = boleto;
        c.preparar(b);
        const auto l = LinhasCRLF(Gerar(TREVuLayoutRemessa::c240));
        ASSERT_EQ(l.size(), 11u) << c.nome;
        for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].size(), 240u) << c.nome << " record " << i + 1;
        ConferirCampos(l[0], c.header, std::string(c.nome) + " file header");
        ConferirCampos(l[1], c.lote, std::string(c.nome) + " batch header");
        ConferirCampos(l[2], c.p, std::string(c.nome) + " segment P");
    }
}

TEST_F(CaixaRemessaTest, EachCnab240FileCarriesItsOwnTotals) {
    const std::string primeiro = Gerar(TREVuLayoutRemessa::c240);
    const std::string segundo = Gerar(TREVuLayoutRemessa::c240);
    EXPECT_EQ(primeiro, segundo);

    // A remittance stopped by a refused title must not leave its counts in the next file.
    TREVuTitulo& ruim = NovoTitulo("XX", TREVuCarteiraEnvio::tceCedente, "1");
    EXPECT_THROW(Gerar(TREVuLayoutRemessa::c240), Exception);
    ruim.SetCarteira("RG");
    const auto l = LinhasCRLF(Gerar(TREVuLayoutRemessa::c240));
    ASSERT_EQ(l.size(), 14u);
    ConferirCampos(l[12], {{18, "000012000003"}, {30, "00000000000032050"}}, "batch trailer");
    ConferirCampos(l[13], {{24, "000014"}}, "file trailer");
    EXPECT_EQ(Caixa().QtRegLote(), 0);
    EXPECT_EQ(Caixa().ValorTotalDocs(), Currency());
}

TEST_F(CaixaRemessaTest, Cnab400ByPositions) {
    boleto.ListadeBoletos().Objects(0).CodigoMoraJuros = TREVuCodigoJuros::cjValorDia;
    const std::string bytes = Gerar(TREVuLayoutRemessa::c400);
    const auto l = LinhasCRLF(bytes);
    ASSERT_EQ(l.size(), 5u);
    for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].size(), 400u) << "record " << i + 1;

    ConferirCampos(l[0], {{1, "01REMESSA01COBRANCA       1234123456          PADARIA SAO JOAO LTDA         104"},
                          {80, "C ECON FEDERAL 140325   "}, {104, std::string(286, ' ')}, {390, "00007000001"}},
                   "header");
    ConferirCampos(l[1], {{1, "10211222333000181123412345620"}, {30, "00SEU-1" + std::string(20, ' ') + "14000000000000123"},
                          {74, "   11104252"}, {85, std::string(22, ' ')}, {107, "0101NF-1001   1004250000000015000"},
                          {140, "1040000001A10032501000000000000025050425000000000050000000000000000000000000000"},
                          {219, "0100012345678909JOSE CONCEICAO"}, {275, "RUA DAS FLORES, 10 AP 2"},
                          {315, "CENTRO      01310100SAO PAULO      SP1104250000000300"},
                          {368, std::string(22, ' ') + "00401000002"}},
                   "detail 1");
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).Instrucao1, "01");
    ConferirCampos(l[2], {{57, "21000000000000077"}, {74, "   50000000"}, {107, "0102NF-1002"},
                          {148, "00N11032502"}, {161, "0000000000000000000"}, {219, "0211444777000161MERCADO"},
                          {352, "0000000000000000AVALISTA SA"}, {390, "00991000003"}},
                   "detail 2");
    EXPECT_EQ(boleto.ListadeBoletos().Objects(1).Instrucao1, "02");
    ConferirCampos(l[3], {{1, "20211222333000181" "1234123456 " + std::string(28, ' ') + "21000000000000077"},
                          {74, std::string(33, ' ') + "0102" + std::string(29, ' ') + "104LINHA UM"},
                          {183, "LINHA DOIS"}, {223, "LINHA TRES"}, {263, std::string(132, ' ') + "000004"}},
                   "message");
    ConferirCampos(l[4], {{1, "9" + std::string(393, ' ') + "000005"}}, "trailer");

    WriteFileBytes(Saida("CaixaRemessaTest.Cnab400ByPositions") + "/caixa400.rem", bytes);
    EXPECT_EQ(bytes, Golden("caixa400.rem"));
}

TEST_F(CaixaRemessaTest, Cnab400VariantsKeepTheirWidth) {
    struct TCaso {
        const char* nome;
        std::function<void(TREVuBoleto&)> preparar;
        std::vector<TCampo> header, detalhe;
        int registros;
    };
    const TCaso casos[] = {
        {"7-digit code",
         [](TREVuBoleto& b) {
             b.Banco().SetLayoutVersaoArquivo(107);
             b.Banco().SetLayoutVersaoLote(67);
             b.Cedente().CodigoCedente = "1234567";
         },
         {{27, "12341234567"}, {101, "007"}}, {{18, "0001234567"}}, 5},
        // an agency typed short keeps the records at 400
        {"short agency", [](TREVuBoleto& b) { b.Cedente().SetAgencia("1-2"); }, {{27, "01-2123456"}},
         {{18, "0012123456"}}, 5},
        {"pre-printed", [](TREVuBoleto& b) { b.Cedente().ResponEmissao = TREVuResponEmissao::tbBancoPreEmite; }, {},
         {{28, "  00"}}, 5},
        {"registered, sent by the bank",
         [](TREVuBoleto& b) { b.ListadeBoletos().Objects(0).CarteiraEnvio = TREVuCarteiraEnvio::tceBanco; }, {},
         {{57, "11" + std::string(15, '0')}}, 5},
        {"old discount date, cancelling kind",
         [](TREVuBoleto& b) {
             b.ListadeBoletos().Objects(0).DataDesconto = EncodeDate(2000, 1, 1);
             b.ListadeBoletos().Objects(0).TipoDesconto = TREVuTipoDesconto::tdCancelamentoDesconto;
         },
         {}, {{84, "1"}, {174, "777777"}}, 5},
        {"interest code of the title",
         [](TREVuBoleto& b) { b.ListadeBoletos().Objects(0).SetCodigoMora("2"); }, {}, {{77, "2110425"}}, 5},
        {"lower-case kind", [](TREVuBoleto& b) { b.ListadeBoletos().Objects(0).EspecieDoc = "dm"; }, {},
         {{148, "00"}}, 5},
        {"seven message lines",
         [](TREVuBoleto& b) {
             TREVuTitulo& t = b.ListadeBoletos().Objects(0);
             for (int i = 1; i <= 7; ++i) t.Mensagem.Add("Msg " + std::to_string(i));
         },
         {}, {{395, "000002"}}, 6},
    };
    for (const TCaso& c : casos) {
        boleto.ListadeBoletos().Clear();
        boleto.Banco().SetLayoutVersaoArquivo(50);
        boleto.Banco().SetLayoutVersaoLote(30);
        SetUp();
        c.preparar(boleto);
        const auto l = LinhasCRLF(Gerar(TREVuLayoutRemessa::c400));
        ASSERT_EQ(static_cast<int>(l.size()), c.registros) << c.nome;
        for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].size(), 400u) << c.nome << " record " << i + 1;
        ConferirCampos(l[0], c.header, std::string(c.nome) + " header");
        ConferirCampos(l[1], c.detalhe, std::string(c.nome) + " detail");
        if (c.registros == 6) {
            ConferirCampos(l[2], {{143, "MSG 1"}, {343, "MSG 6"}, {383, std::string(12, ' ') + "000003"}},
                           "message of seven lines");
            ConferirCampos(l[3], {{395, "000004"}}, "next title");
        }
    }
}

// --- Returns --------------------------------------------------------------------------------------

namespace {

// The return file of `linhas`, its trailers counting what it holds.
std::string Arquivo(const std::vector<std::string>& linhas) { return BoletoTeste::Retorno(linhas); }

std::string SegmentoU(const char* ocorrencia) { return Linha(240, {{1, "1040001300002U "}, {16, ocorrencia}}); }
const std::string kFimLote = Linha(240, {{1, "10400015"}});
const std::string kFimArquivo = Linha(240, {{1, "10499999"}});

std::string Header240() {
    return Linha(240, {{1, "10400000"}, {18, "2"}, {19, "11222333000181"}, {53, "01234"}, {58, "0"},
                          {59, "123456"}, {73, "PADARIA SAO JOAO LTDA"}, {143, "2"}, {158, "000042"}, {164, "050"}});
}
std::string Lote240() {
    return Linha(240, {{1, "10400011T0100030 2"}, {19, "011222333000181"}, {192, "14032025"}, {200, "15032025"}});
}
std::string SegmentoT(const char* ocorrencia, const char* modalidade, const char* nosso, const char* motivo) {
    return Linha(240, {{1, "1040001300001T "}, {16, ocorrencia}, {40, modalidade}, {42, nosso}, {59, "NF-1001"},
                          {74, "10042025"}, {82, "000000000015000"}, {97, "000"}, {100, "01234"}, {106, "SEU-1"},
                          {133, "1"}, {134, "000012345678909"}, {149, "JOSE CONCEICAO"}, {199, "000000000000250"},
                          {214, motivo}});
}

}  // namespace

TEST_F(CaixaTest, Cnab240ReturnWithTUAndW) {
    boleto.ListadeBoletos().Clear();
    const std::string texto = Arquivo({
        Header240(), Lote240(),
        SegmentoT("06", "14", "000000000000123", "0301"),
        Linha(240, {{1, "1040001300002U 06"}, {18, "000000000000100"}, {78, "000000000015100"},
                       {93, "000000000014850"}, {138, "1104202512042025"}}),
        SegmentoT("03", "21", "000000000000077", "08"),
        SegmentoU("03"),
        Linha(240, {{1, "1040001300004W 03"}, {29, "48"}}),
        SegmentoT("02", "00", "000000000000005", "00"),
        SegmentoU("02"),
        kFimLote,
        kFimArquivo,
    });
    std::istringstream in(texto);
    boleto.LerRetorno(&in);

    EXPECT_EQ(boleto.LayoutRemessa, TREVuLayoutRemessa::c240);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 14));
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 3, 15));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);

    TREVuTitulo& a = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(a.OcorrenciaOriginal().Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.OcorrenciaOriginal().Descricao(), "06-Liquidação");
    EXPECT_EQ(a.Carteira(), "RG");
    EXPECT_EQ(a.NossoNumero(), "000000000000123");
    EXPECT_EQ(a.SeuNumero, "SEU-1");
    EXPECT_EQ(a.NumeroDocumento, "NF-1001    ");
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(a.ValorDocumento(), Currency::Parse("150"));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::Parse("2.5"));
    EXPECT_EQ(a.Sacado().Pessoa, TREVuPessoa::pFisica);
    EXPECT_EQ(a.CodigoLiquidacao, "03");
    EXPECT_EQ(a.CodigoLiquidacaoDescricao, "Agências CAIXA");
    EXPECT_EQ(a.Liquidacao.FormaPagto, "Dinheiro");
    EXPECT_EQ(a.Liquidacao.Banco, 104);
    EXPECT_EQ(a.Liquidacao.Agencia, "01234");
    EXPECT_DOUBLE_EQ(a.ValorMoraJuros, 1.0);
    EXPECT_EQ(a.ValorPago, Currency::Parse("151"));
    EXPECT_EQ(a.ValorRecebido, Currency::Parse("148.5"));
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 4, 11));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 12));

    TREVuTitulo& b = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(b.OcorrenciaOriginal().Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(b.Carteira(), "SR");
    ASSERT_EQ(b.MotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(b.MotivoRejeicaoComando[0], "8");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "08-Nosso Número Inválido");
    EXPECT_EQ(b.MotivoRejeicaoComando[1], "48");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[1], "48-CEP Inválido");
    EXPECT_TRUE(b.CodigoLiquidacao.empty());

    TREVuTitulo& c = boleto.ListadeBoletos().Objects(2);
    EXPECT_EQ(c.Carteira(), "");
    EXPECT_EQ(c.MotivoRejeicaoComando.Count(), 0) << "motive 00 is no motive";
}

TEST_F(CaixaTest, Cnab240ReturnWithBeneficiaryFromTheFile) {
    boleto.LeCedenteRetorno = true;
    boleto.Cedente().CodigoCedente = "999999";
    std::istringstream in(Arquivo({Header240(), Lote240(), kFimLote, kFimArquivo}));
    boleto.LerRetorno(&in);
    const TREVuCedente& c = boleto.Cedente();
    EXPECT_EQ(c.Nome, "PADARIA SAO JOAO LTDA");
    EXPECT_EQ(c.CodigoCedente, "123456");
    EXPECT_EQ(c.Conta(), "0000012345");
    EXPECT_EQ(c.ContaDigito, "6");
    EXPECT_EQ(c.AgenciaDigito, "0");
    EXPECT_EQ(OnlyNumber(c.CNPJCPF()), "11222333000181");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

TEST_F(CaixaTest, ReturnFilesThatAreRefused) {
    struct TCaso {
        const char* nome;
        std::vector<std::string> linhas;
        const char* mensagem;  // nullptr: only that it fails
    };
    const std::string t400 = "1" + std::string(56, '0');
    const TCaso casos[] = {
        {"240 modality 99", {Header240(), Lote240(), SegmentoT("06", "99", "1", "00"), SegmentoU("06"), kFimLote, kFimArquivo},
         "Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\""},
        {"240 W motive not a number",
         {Header240(), Lote240(), SegmentoT("03", "14", "1", "00"), SegmentoU("03"),
          Linha(240, {{1, "1040001300003W "}, {16, "03"}, {29, "X1"}}), kFimLote, kFimArquivo},
         "Linha 5: motivo da ocorrência (posições 29 a 30) não é um número: \"X1\""},
        {"240 other beneficiary",
         {StringReplace(Header240(), "123456", "654321", rfNone), Lote240(), kFimLote, kFimArquivo}, nullptr},
        {"400 modality 12",
         {Linha(400, {{1, "02RETORNO01"}, {27, "1234"}, {31, "123456"}, {77, "104"}}),
          Linha(400, {{1, "1"}, {57, "12"}}), Linha(400, {{1, "9"}})},
         "Código de Modalidade Inválido para Carteira \"RG\" ou \"SR\""},
    };
    for (const TCaso& c : casos) {
        boleto.ListadeBoletos().Clear();
        NovoTitulo("RG", TREVuCarteiraEnvio::tceCedente, "1");
        std::istringstream in(Arquivo(c.linhas));
        try {
            boleto.LerRetorno(&in);
            ADD_FAILURE() << c.nome << " was read";
        } catch (const Exception& e) {
            if (c.mensagem) {
                EXPECT_EQ(e.Message(), c.mensagem) << c.nome;
            }
        }
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 1) << c.nome << ": the former titles stay";
    }

    // The readers check the bank themselves as well.
    boleto.NomeArqRetorno = "ret.ret";
    TStringList outro;
    outro.Add(Linha(240, {{1, "237"}}));
    outro.Add(Linha(240, {{1, "237"}}));
    try {
        Caixa().LerRetorno240(outro);
        ADD_FAILURE() << "bank 237 was read";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "ret.retnão é um arquivo de retorno do Caixa Economica Federal");
    }
    EXPECT_THROW(Caixa().LerRetorno400(outro), Exception);
}

TEST_F(CaixaTest, Cnab400Return) {
    auto detalhe = [](const char* tipo, const char* ocorrencia, const char* modalidade, const char* motivo) {
        return Linha(400, {{1, tipo}, {32, "SEU-1"}, {57, modalidade}, {59, "000000000000123"}, {80, motivo},
                              {109, ocorrencia}, {111, "110425"}, {117, "NF-1001"}, {147, "100425"},
                              {153, "0000000015000"}, {176, "0000000000250"}, {254, "0000000014850"},
                              {267, "0000000000100"}, {294, "120425"}});
    };
    const std::string texto = Arquivo({
        Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "1234"}, {31, "123456"}, {47, "PADARIA SAO JOAO LTDA"},
                       {77, "104C ECON FEDERAL"}, {95, "140325"}, {390, "00042"}}),
        detalhe("1", "21", "14", "00"),
        Linha(400, {{1, "2"}, {109, "01"}}),
        detalhe("7", "99", "24", "25"),
        detalhe("1", "01", "00", "00"),
        Linha(400, {{1, "9"}}),
    });
    std::istringstream in(texto);
    boleto.LerRetorno(&in);
    EXPECT_EQ(boleto.LayoutRemessa, TREVuLayoutRemessa::c400);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 14));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 3) << "the type-2 line is skipped, the type-7 line read";

    TREVuTitulo& a = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(a.OcorrenciaOriginal().Tipo, toRetornoLiquidado);
    EXPECT_EQ(a.OcorrenciaOriginal().Descricao(), "21-Liquidação");
    EXPECT_EQ(a.Carteira(), "RG");
    EXPECT_EQ(a.NossoNumero(), "000000000000123");
    EXPECT_EQ(a.SeuNumero, "SEU-1" + std::string(20, ' '));
    EXPECT_EQ(a.DataOcorrencia, EncodeDate(2025, 4, 11));
    EXPECT_EQ(a.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(a.DataCredito, EncodeDate(2025, 4, 12));
    EXPECT_EQ(a.ValorDocumento(), Currency::Parse("150"));
    EXPECT_EQ(a.ValorRecebido, Currency::Parse("148.5"));
    EXPECT_EQ(a.ValorDespesaCobranca, Currency::Parse("2.5"));
    EXPECT_DOUBLE_EQ(a.ValorMoraJuros, 1.0);
    EXPECT_EQ(a.MotivoRejeicaoComando.Count(), 0);

    TREVuTitulo& b = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(b.OcorrenciaOriginal().Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(b.Carteira(), "SR");
    ASSERT_EQ(b.MotivoRejeicaoComando.Count(), 1);
    EXPECT_EQ(b.MotivoRejeicaoComando[0], "25");
    EXPECT_EQ(b.DescricaoMotivoRejeicaoComando[0], "Dígito do Nosso Número não confere");

    EXPECT_EQ(boleto.ListadeBoletos().Objects(2).Carteira(), "");
    EXPECT_EQ(Caixa().TamanhoMaximoNossoNum(), 15);
}
