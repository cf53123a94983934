#include "payments/boleto/bancos/REVuBancoAmazonia.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace banco_amazonia_teste {

namespace {

using BoletoTeste::TCampo;
using BoletoTeste::ConferirCampos;
using BoletoTeste::Linhas;
using BoletoTeste::Linha;

std::string Saida(const std::string& teste) {
    const auto pasta = std::filesystem::path(QUELVAR_TEST_OUTPUT) / teste;
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    return pasta.string();
}

class AmazoniaTest : public ::testing::Test {
protected:
    void SetUp() override {
        boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobBancoDaAmazonia);
        boleto.Relogio = [] { return EncodeDateTime(2024, 3, 14, 9, 8, 7, 0); };
        TREVuCedente& c = boleto.Cedente();
        c.Nome = "Açaí do Pará Ltda";
        c.SetCNPJCPF("11.222.333/0001-81");
        c.TipoInscricao = TREVuPessoa::pJuridica;
        c.SetAgencia("123");
        c.AgenciaDigito = "4";
        c.SetConta("1234");
        c.ContaDigito = "5";
        c.Convenio = "1234";
        c.CodigoCedente = "55";
        c.ResponEmissao = TREVuResponEmissao::tbBancoEmite;
    }
    TREVuTitulo& Titulo(const std::string& carteira, const std::string& nossoNumero) {
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.SetCarteira(carteira);
        t.SetNossoNumero(nossoNumero);
        t.NumeroDocumento = "DOC-7";
        t.SeuNumero = "SEU-7";
        t.SetValorDocumento(Currency::Parse("321.09"));
        t.SetVencimento(EncodeDate(2024, 5, 31));
        t.DataDocumento = EncodeDate(2024, 3, 14);
        t.Sacado().Pessoa = TREVuPessoa::pFisica;
        t.Sacado().NomeSacado = "José Araújo";
        t.Sacado().CNPJCPF = "123.456.789-09";
        t.Sacado().Logradouro = "Travessa Ó";
        t.Sacado().Numero = "5";
        t.Sacado().Bairro = "Nazaré";
        t.Sacado().CEP = "66035-000";
        t.Sacado().Cidade = "Belém";
        t.Sacado().UF = "PA";
        return t;
    }
    TREVuBancoAmazonia& Layout() { return dynamic_cast<TREVuBancoAmazonia&>(boleto.Banco().BancoClass()); }

    TREVuBoleto boleto;
};

}  // namespace

TEST_F(AmazoniaTest, IdentityOfTheLayout) {
    TREVuBancoAmazonia& b = Layout();
    EXPECT_EQ(b.Numero(), 3);
    EXPECT_EQ(b.Digito(), 5);
    EXPECT_EQ(b.Nome(), "Banco da Amazônia");
    EXPECT_EQ(b.TamanhoMaximoNossoNum(), 16);
    EXPECT_EQ(b.TamanhoAgencia(), 3);
    EXPECT_EQ(b.TamanhoConta(), 7);
    EXPECT_EQ(b.TamanhoCarteira(), 3);
    EXPECT_EQ(b.CodigosMoraAceitos(), "123");
}

TEST_F(AmazoniaTest, NossoNumeroLengthByCarteiraAndConvenio) {
    struct TCaso {
        const char* carteira;
        const char* convenio;
        int tamanho;
    };
    const TCaso casos[] = {{"001", "1234567", 20}, {"001", "12", 20}, {"002", "1234", 16},
                           {"002", " 1234 ", 16},  {"002", "1234567", 10}, {"017", "12345", 10}};
    for (const auto& c : casos) {
        boleto.Cedente().Convenio = c.convenio;
        EXPECT_EQ(Layout().CalcularTamMaximoNossoNumero(c.carteira, "", ""), c.tamanho)
            << c.carteira << " '" << c.convenio << "'";
    }
    boleto.Cedente().Convenio.clear();
    try {
        Layout().CalcularTamMaximoNossoNumero("002");
        ADD_FAILURE() << "an empty convênio must be refused";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Banco da Amazonia requer que o número do convênio seja informado.");
    }
    EXPECT_THROW(Titulo("002", "1"), Exception);
}

TEST_F(AmazoniaTest, CheckDigitOverTheFirstElevenPositions) {
    struct TCaso {
        const char* carteira;
        const char* nossoNumero;
        const char* resto;
        const char* digito;
    };
    const TCaso casos[] = {
        {"002", "1234567890100000", "10", "1"},  // weighted sum 252
        {"002", "0000000000500000", "1", "X"},
        {"002", "0000000000000001", "0", "0"},   // its only digit lies after position 11
        {"001", "12345678901234567890", "10", "1"},  // the first 16 digits are weighed
    };
    for (const auto& c : casos) {
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        EXPECT_EQ(CalcularRestoModulo11(PadLeft(c.nossoNumero, 16, '0')), c.resto) << c.nossoNumero;
        EXPECT_EQ(Layout().CalcularDigitoVerificador(t), c.digito) << c.carteira << " " << c.nossoNumero;
    }
    EXPECT_EQ(CalcularRestoModulo11("1a"), "7");  // a letter weighs nothing
    EXPECT_EQ(CalcularRestoModulo11(""), "0");
}

TEST_F(AmazoniaTest, BarcodeFreeFieldsAndDigitableLine) {
    struct TCaso {
        const char* carteira;
        const char* nossoNumero;
        const char* livre;
    };
    const TCaso casos[] = {
        {"001", "00000000000001234567", "123" "4" "1234567" "310524" "00000000"},
        {"002", "0000000000012345", "123" "4" "1234" "0000000000012345" "8"},
    };
    for (const auto& c : casos) {
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        const std::string barras = Layout().MontarCodigoBarras(t);
        ASSERT_EQ(barras.size(), 44u) << c.carteira;
        EXPECT_EQ(barras.substr(0, 4), "0039") << c.carteira;
        EXPECT_EQ(barras.substr(5, 4), Layout().CalcularFatorVencimento(t.Vencimento())) << c.carteira;
        EXPECT_EQ(barras.substr(9, 10), "0000032109") << c.carteira;
        EXPECT_EQ(barras.substr(19), c.livre) << c.carteira;
        EXPECT_EQ(barras.substr(4, 1), Layout().CalcularDigitoCodigoBarras(barras.substr(0, 4) + barras.substr(5)));
        const std::string digitos = OnlyNumber(Layout().MontarLinhaDigitavel(barras, &t));
        ASSERT_EQ(digitos.size(), 47u);
        EXPECT_EQ(digitos.substr(0, 4) + digitos.substr(32, 1) + digitos.substr(33, 14) + digitos.substr(4, 5) +
                      digitos.substr(10, 10) + digitos.substr(21, 10),
                  barras)
            << c.carteira;
    }
}

TEST_F(AmazoniaTest, PrintedNossoNumeroAndBeneficiaryCode) {
    struct TCaso {
        const char* convenio;
        const char* carteira;
        const char* nossoNumero;
        const char* impresso;
    };
    const TCaso casos[] = {
        {"1234", "002", "12345", "0000000000012345.0"},
        {"123456", "002", "12345", "0000012345"},
        {"1234", "001", "1234567", "00000000000001234567"},
    };
    for (const auto& c : casos) {
        boleto.Cedente().Convenio = c.convenio;
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        EXPECT_EQ(Layout().MontarCampoNossoNumero(t), c.impresso) << c.convenio << " " << c.carteira;
    }
    EXPECT_EQ(Layout().MontarCampoCodigoCedente(Titulo("002", "1")), "123-4 / 1234-5");
}

TEST_F(AmazoniaTest, RemittanceFileNamesOfTheDay) {
    boleto.DirArqRemessa = Saida("AmazoniaTest.RemittanceFileNamesOfTheDay");
    struct TCaso {
        TREVuLayoutRemessa layout;
        const char* nome;
    };
    const TCaso casos[] = {{TREVuLayoutRemessa::c240, "VAN_AMZ202403140000000055_CNAB240REM.001"},
                           {TREVuLayoutRemessa::c400, "VAN_AMZ202403140000000055_CNAB400REM.001"}};
    for (const auto& c : casos) {
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(std::filesystem::path(Layout().CalcularNomeArquivoRemessa()).filename().string(), c.nome);
    }
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    const std::string primeiro = Layout().CalcularNomeArquivoRemessa();
    WriteFileBytes(primeiro, "x");
    EXPECT_EQ(RightStr(Layout().CalcularNomeArquivoRemessa(), 4), ".002");
    // With 001 to 999 taken the day has no name left: the counter does not wrap to a used one.
    for (int i = 2; i <= 999; ++i) WriteFileBytes(LeftStr(primeiro, Length(primeiro) - 3) + PadLeft(IntToStr(i), 3, '0'), "x");
    EXPECT_THROW(Layout().CalcularNomeArquivoRemessa(), EREVuBoleto);
    boleto.NomeArqRemessa = "meu.rem";
    EXPECT_EQ(std::filesystem::path(Layout().CalcularNomeArquivoRemessa()).filename().string(), "meu.rem");
}

TEST_F(AmazoniaTest, Cnab400RemittanceIsRefused) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    Titulo("002", "1");
    std::ostringstream texto;
    try {
        boleto.GerarRemessaStream(1, texto);
        ADD_FAILURE() << "the bank takes no CNAB 400 remittance";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "CNAB 400 não implementado.");
    }
    EXPECT_TRUE(texto.str().empty());
    TStringList lista;
    EXPECT_THROW(Layout().GerarRegistroTransacao400(boleto.ListadeBoletos().Objects(0), lista), Exception);
    EXPECT_THROW(Layout().GerarRegistroTrailler400(lista), Exception);
}

TEST_F(AmazoniaTest, Cnab240FileByPosition) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    TREVuTitulo& primeiro = Titulo("002", "0000000000012345");
    primeiro.SetDataProtesto(EncodeDate(2024, 6, 3));  // 3 days after the due date
    primeiro.ValorMoraJuros = 0.5;
    primeiro.DataMoraJuros = EncodeDate(2024, 6, 1);
    primeiro.PercentualMulta = 2;
    TREVuTitulo& segundo = Titulo("017", "0");
    segundo.OcorrenciaOriginal().Tipo = TREVuTipoOcorrencia::toRemessaBaixar;
    segundo.EspecieDoc = "XX";
    segundo.DataBaixa = EncodeDate(2024, 6, 10);

    const std::string pasta = Saida("AmazoniaTest.Cnab240FileByPosition");
    std::ostringstream texto;
    boleto.GerarRemessaStream(42, texto);
    const std::string bytes = texto.str();
    WriteFileBytes(pasta + "/amazonia240.rem", bytes);
    const auto linhas = Linhas(bytes);
    ASSERT_EQ(linhas.size(), 10u);
    for (std::size_t i = 0; i < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), 240u) << "line " << i + 1;

    ConferirCampos(linhas[0],
                   {{1, "00300000" + std::string(9, ' ') + "2" "11222333000181" "1234" + std::string(16, ' ')},
                    {53, "00123" "4" "000000001234" "5" " " "ACAI DO PARA LTDA"},
                    {103, "BANCO DA AMAZONIA"}, {143, "1" "14032024" "090807" "000042" "090" "00000"},
                    {192, "REMESSA-PRODUCAO    " + std::string(29, ' ')}},
                   "file header");
    ConferirCampos(linhas[1],
                   {{1, "0030001" "1" "R" "01" "  " "047" " " "2" "011222333000181" "1234"},
                    {54, "00123" "4" "000000001234" "5" " " "ACAI DO PARA LTDA"},
                    {184, "00000042" "14032024" "00000000" + std::string(33, ' ')}},
                   "batch header");
    const std::string zeros15(15, '0');
    ConferirCampos(linhas[2],
                   {{1, "0030001" "3" "00001" "P" " " "01" "00123" "4" "000000001234" "5" " "},
                    {38, "0123450" + std::string(13, ' ') + "2" "1" "1" "11"},  // the digit of 12345 is 0
                    {63, "DOC-7" + std::string(10, ' ') + "31052024" "000000000032109" "00123" "4" "02" "N" "14032024"},
                    {118, "1" "01062024" "000000000000050" "0" "00000000" + zeros15 + zeros15 + zeros15},
                    {196, "SEU-7" + std::string(20, ' ') + "2" "03" "2" "000" "09" "0000000000" " "}},
                   "segment P of title 1");
    EXPECT_EQ(primeiro.EspecieDoc, "02");
    ConferirCampos(linhas[3],
                   {{1, "0030001" "3" "00002" "Q" " " "01" "1" "000012345678909"},
                    {34, std::string(29, ' ') + "JOSE ARAUJO"}, {74, std::string(28, ' ') + "TRAVESSA O 5"},
                    {114, std::string(9, ' ') + "NAZARE" "66035000"}, {137, std::string(10, ' ') + "BELEM" "PA" "0" + zeros15},
                    {170, std::string(40, ' ') + "000" + std::string(28, ' ')}},
                   "segment Q of title 1");
    ConferirCampos(linhas[4],
                   {{1, "0030001" "3" "00003" "R" " " "01" "0" "00000000" + zeros15 + "0" "00000000" + zeros15},
                    {66, "2" "01062024" "000000000000200" + std::string(110, ' ')},
                    {200, "00000000" "000" "00000" "0" "000000000000" "000" + std::string(9, ' ')}},
                   "segment R of title 1");
    ConferirCampos(linhas[5], {{9, "00004P" " " "02"}, {38, "000000" + std::string(14, ' ') + "1"},
                               {107, "XX"}, {221, "3" "00" "1" "010"}},
                   "segment P of title 2");
    ConferirCampos(linhas[7], {{9, "00006R"}, {66, "0" "00000000" + zeros15}}, "segment R of title 2");
    ConferirCampos(linhas[8], {{1, "0030001" "5" + std::string(9, ' ') + "000008" "000000"}}, "batch trailer");
    ConferirCampos(linhas[9], {{1, "0039999" "9" + std::string(9, ' ') + "000001" "000010" "000000"}},
                   "file trailer");

    const std::string golden = ReadFileBytes(std::string(QUELVAR_SOURCE_DIR) + "/payments/tests/data/amazonia240.rem");
    EXPECT_EQ(bytes, golden);
}

TEST_F(AmazoniaTest, Cnab240NossoNumeroField) {
    struct TCaso {
        const char* carteira;
        const char* convenio;
        TREVuResponEmissao emissao;
        const char* nossoNumero;
        const char* campo;
    };
    const auto banco = TREVuResponEmissao::tbBancoEmite, cliente = TREVuResponEmissao::tbCliEmite;
    const TCaso casos[] = {
        {"017", "1234", banco, "0", "000000              "},
        {"017", "1234", cliente, "0", "0000000             "},  // 0 and its digit 0, in 7 places
        {"002", "1234", banco, "0000000000012345", "0123450             "},
        {"001", "1234", banco, "00000000000001234567", "1234567             "},  // no digit in 20 places
        {"002", "1234567", banco, "12345", "0012345             "},        // a 7-character convênio: no digit
    };
    for (const auto& c : casos) {
        boleto.Cedente().Convenio = c.convenio;
        boleto.Cedente().ResponEmissao = c.emissao;
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        EXPECT_EQ(Layout().GerarRegistroTransacao240(t).substr(37, 20), c.campo)
            << c.carteira << " " << c.convenio << " " << c.nossoNumero;
    }
}

namespace {

std::string Header240(const std::string& cnpj) {
    return Linha(240, {{1, "00300000"}, {18, "2"}, {19, cnpj}, {33, "00001234"}, {53, "00123" "4" "000000001234" "5"},
                        {73, "ACAI DO PARA LTDA"}, {144, "15032024"}, {158, "000077"}});
}

std::string SegmentoT(const std::string& nossoNumero, const std::string& ocorrencia, const std::string& motivos) {
    return Linha(240, {{1, "0030001" "3" "00001" "T" " "}, {16, ocorrencia}, {38, nossoNumero}, {58, "2"},
                        {59, "DOC-7"}, {74, "31052024" "000000000032109"}, {106, "SEU-7"},
                        {199, "000000000000150"}, {214, motivos}});
}

std::string SegmentoU() {
    return Linha(240, {{1, "0030001" "3" "00002" "U" " " "06"}, {18, "000000000000050"}, {33, "000000000000100"},
                        {78, "000000000032059"}, {138, "05062024" "06062024"}});
}

}  // namespace

TEST_F(AmazoniaTest, Cnab240ReturnFromSegmentsTAndU) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    TStringList r;
    r.Add(Header240("11222333000181"));
    // The nosso-número field as the remittance writes it: the number without its leading zeros
    // and its check digit.
    r.Add(SegmentoT("0123450", "06", "01"));
    r.Add(SegmentoU());
    r.Add(SegmentoT("0543217", "03", "0163  "));
    r.Add(Linha(240, {{1, "0039999" "9"}}));
    Layout().LerRetorno240(r);
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 16);
    EXPECT_EQ(boleto.NumeroArquivo, 77);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2024, 3, 15));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.NossoNumero(), "0000000000012345");
    EXPECT_EQ(t.Carteira(), "002");
    EXPECT_EQ(Trim(t.SeuNumero), "SEU-7");
    EXPECT_EQ(t.ValorDocumento(), Currency::Parse("321.09"));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::Parse("1.50"));
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("320.59"));
    EXPECT_EQ(t.ValorDesconto, Currency::Parse("1"));
    EXPECT_DOUBLE_EQ(t.ValorMoraJuros, 0.5);
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2024, 6, 5));
    EXPECT_EQ(t.DataCredito, EncodeDate(2024, 6, 6));
    ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.Count(), 1);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "01-Liquidação normal");
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(recusado.MotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(recusado.ValorRecebido, Currency());

    // Another beneficiary's file is refused before the titles are touched.
    TStringList outro;
    outro.Add(Header240("99888777000166"));
    outro.Add(Linha(240, {{1, "0039999" "9"}}));
    try {
        Layout().LerRetorno240(outro);
        ADD_FAILURE() << "another beneficiary's file must be refused";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "CNPJ\\CPF do arquivo inválido");
    }
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
    outro[0] = "237" + outro[0].substr(3);
    EXPECT_THROW(Layout().LerRetorno240(outro), Exception);
}

TEST_F(AmazoniaTest, Cnab400ReturnVariantsByConvenio) {
    struct TCaso {
        const char* convenio;
        bool longo;
        const char* liquidacao;
    };
    const TCaso casos[] = {{"123456", false, "6"}, {" 1234567 ", true, "06"}};
    for (const auto& c : casos) {
        boleto.Cedente().Convenio = c.convenio;
        const std::string codigo = c.longo ? "1234567" : "123456";
        TStringList r;
        r.Add(Linha(400, {{1, "02RETORNO"}, {27, "0123" "4" " 0001234" "5"}, {41, c.longo ? "" : codigo},
                           {47, "ACAI DO PARA"}, {77, "003"}, {95, "150324" "0000012"}, {150, c.longo ? codigo : ""}}));
        auto detalhe = [&](const std::string& tipo, const std::string& ocorrencia, const std::string& motivo) {
            return Linha(400, {{1, tipo}, {c.longo ? 39 : 38, "SEU-7"}, {c.longo ? 71 : 63, c.longo ? "0000012345" : "00000012345"},
                                {c.longo ? 87 : 81, motivo}, {107, "02" + ocorrencia + "050624"}, {117, "DOC-7"},
                                {147, "310524" "0000000032109"}, {176, "000000"}, {254, "0000000032109"}});
        };
        r.Add(detalhe("1", "06", "01"));
        r.Add(detalhe("7", "11", "  "));
        r.Add(detalhe("1", "02", "00"));
        r.Add(Linha(400, {{1, "9"}}));
        Layout().LerRetorno400(r);
        EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 16) << c.convenio;
        EXPECT_EQ(boleto.NumeroArquivo, 12) << c.convenio;
        ASSERT_EQ(boleto.ListadeBoletos().Count(), c.longo ? 3 : 2) << c.convenio;
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
        EXPECT_EQ(Trim(t.SeuNumero), "SEU-7") << c.convenio;
        EXPECT_EQ(StrToInt64Def(t.NossoNumero(), 0), 12345) << c.convenio;
        EXPECT_EQ(t.CodigoLiquidacao, c.liquidacao) << c.convenio;
        EXPECT_EQ(t.CodigoLiquidacaoDescricao, "06-Liquidação Normal") << c.convenio;
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando.Count(), 1) << c.convenio;
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "01-Liquidação normal") << c.convenio;
        EXPECT_EQ(t.DataCredito, TDateTime()) << c.convenio;  // 000000 leaves it alone
        EXPECT_EQ(t.ValorRecebido, Currency::Parse("321.09")) << c.convenio;
        const TREVuTitulo& ultimo = boleto.ListadeBoletos().Objects(boleto.ListadeBoletos().Count() - 1);
        EXPECT_EQ(ultimo.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoRegistroConfirmado) << c.convenio;
        ASSERT_EQ(ultimo.DescricaoMotivoRejeicaoComando.Count(), 1) << c.convenio;
        EXPECT_EQ(ultimo.DescricaoMotivoRejeicaoComando[0], "00-Por meio magnético") << c.convenio;
        if (c.longo) { EXPECT_EQ(boleto.ListadeBoletos().Objects(1).MotivoRejeicaoComando.Count(), 0); }
    }
    // A motive that is no number refuses the short variant's file; another bank's file is refused.
    boleto.Cedente().Convenio = "123456";
    TStringList r;
    r.Add(Linha(400, {{27, "0123" "4" " 0001234" "5"}, {77, "003"}}));
    r.Add(Linha(400, {{1, "1"}, {63, "00000012345"}, {81, "AB"}, {107, "0203"}}));
    r.Add(Linha(400, {{1, "9"}}));
    EXPECT_THROW(Layout().LerRetorno400(r), EREVuBoleto);
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 16);
    r[0] = Linha(400, {{77, "237"}});
    EXPECT_THROW(Layout().LerRetorno400(r), Exception);
}

TEST_F(AmazoniaTest, OccurrenceAndMotiveCodes) {
    using T = TREVuTipoOcorrencia;
    const auto c240 = TREVuLayoutRemessa::c240, c400 = TREVuLayoutRemessa::c400;
    struct TCaso {
        TREVuLayoutRemessa layout;
        int codigo;
        T tipo;
        const char* descricao;
    };
    const TCaso casos[] = {
        {c240, 9, T::toRetornoBaixaAutomatica, "09 – Baixa"},
        {c400, 9, T::toRetornoOutrasOcorrencias, "02-Confirmação de Entrada de Título"},
        {c400, 7, T::toRetornoLiquidadoPorConta, "08-Liquidação por Saldo"},
        {c400, 97, T::toRetornoProtestoSustado, "24-Sustar Protesto"},
        {c240, 6, T::toRetornoLiquidado, "06 – Liquidação"},
        {c240, 77, T::toRetornoOutrasOcorrencias, "02 – Entrada confirmada"},  // a type without a code is "02"
    };
    for (const auto& c : casos) {
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(Layout().CodOcorrenciaToTipo(c.codigo), c.tipo) << "code " << c.codigo;
        EXPECT_EQ(Layout().TipoOcorrenciaToDescricao(c.tipo), c.descricao) << "code " << c.codigo;
    }
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(Layout().TipoOcorrenciaToCod(T::toRetornoDespesasSustacaoProtesto), "97");

    struct TMotivo {
        TREVuLayoutRemessa layout;
        T tipo;
        int motivo;
        const char* descricao;
    };
    const TMotivo motivos[] = {
        {c400, T::toRetornoBaixaSolicitada, 15, "15-Protestado"},
        {c240, T::toRetornoBaixaSolicitada, 15, "15-Título Excluído"},
        {c400, T::toRetornoComandoRecusado, 67, "66-Título/carne rejeitado"},
        {c400, T::toRetornoComandoRecusado, 66, "66-Número do documento do sacado (CNPJ/CPF) inválido"},
        {c400, T::toRetornoComandoRecusado, 77, "77–Titulo vencido transferido para a conta 1 – Carteira vinculada"},
        {c400, T::toRetornoComandoRecusado, 19, "19-Código do cedente inválido"},
        {c400, T::toRetornoDebitoTarifas, 20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
        {c400, T::toRetornoRegistroConfirmado, 10, ""},
        {c400, T::toRetornoOutrasOcorrencias, 0, ""},
    };
    for (const auto& m : motivos) {
        boleto.LayoutRemessa = m.layout;
        EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(m.tipo, m.motivo), m.descricao)
            << static_cast<int>(m.tipo) << " " << m.motivo;
    }
    EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(T::toRetornoComandoRecusado, std::string("19")), "");
}

}  // namespace banco_amazonia_teste
