#include "payments/boleto/bancos/REVuBancoBanrisul.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using BoletoTeste::TCampo;
using BoletoTeste::ConferirCampos;
using BoletoTeste::LinhasCRLF;
using BoletoTeste::Saida;
using BoletoTeste::ConferirGolden;
using BoletoTeste::Linha;
using BoletoTeste::Modulo10;
using BoletoTeste::DecodificarLinha;

class BanrisulTest : public ::testing::Test {
protected:
    void SetUp() override {
        Configurar(boleto);
    }
    static void Configurar(TREVuBoleto& b) {
        TREVuCedente& c = BoletoTeste::PrepararBoleto(b, TREVuTipoCobranca::cobBanrisul, {"0100", "5", "12345", "6"});
        c.CodigoCedente = "1234567";
        c.Convenio = "778899";
    }
    TREVuBanrisul& Layout() { return dynamic_cast<TREVuBanrisul&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const char* nosso, const char* valor) {
        TREVuTitulo& t =
            BoletoTeste::NovoTitulo(boleto, {.nossoNumero = nosso, .valor = valor, .numeroDocumento = "NF-100"});
        t.DataProcessamento = EncodeDate(2025, 3, 11);
        t.Sacado().Logradouro = "Rua A";
        t.Sacado().Complemento = "ap 2";
        t.Sacado().CEP = "90000-000";
        t.Sacado().Cidade = "Porto Alegre";
        t.Sacado().UF = "RS";
        return t;
    }
    std::string Gerar() { return BoletoTeste::Remessa(boleto); }
    TREVuBoleto boleto;
};

}  // namespace

TEST_F(BanrisulTest, IdentityOfTheLayout) {
    TREVuBanrisul& b = Layout();
    EXPECT_EQ(b.Numero(), 41);
    EXPECT_EQ(b.Digito(), 8);
    EXPECT_EQ(b.Nome(), "Banrisul");
    EXPECT_EQ(b.TamanhoMaximoNossoNum(), 8);
    EXPECT_EQ(b.TamanhoConta(), 12);
    EXPECT_EQ(b.LayoutVersaoArquivo(), 40);
    EXPECT_EQ(b.LayoutVersaoLote(), 20);
    EXPECT_EQ(b.CodigosMoraAceitos(), "0123");
    ASSERT_EQ(b.OrientacoesBanco().Count(), 1);
    EXPECT_EQ(b.OrientacoesBanco()[0], "SAC       BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200");
    boleto.Cedente().AgenciaDigito.clear();
    boleto.Cedente().ContaDigito.clear();
    EXPECT_NO_THROW(b.EhObrigatorioAgenciaDV());
    EXPECT_THROW(b.EhObrigatorioContaDV(), EREVuBoleto);
}

TEST_F(BanrisulTest, NossoNumeroFieldAndAsbaceDigits) {
    struct {
        const char* nosso;
        const char* campo;
    } casos[] = {{"1", "00000001.83"}, {"12345678", "12345678.25"}};
    for (const auto& c : casos) EXPECT_EQ(Layout().MontarCampoNossoNumero(Titulo(c.nosso, "1")), c.campo) << c.nosso;
    EXPECT_EQ(Layout().CalculaDigitosChaveASBACE("21010012345670000000140"), "21");
    EXPECT_THROW(Layout().CalculaDigitosChaveASBACE("2101001234567000000014X"), EConvertError);
}

TEST_F(BanrisulTest, KeyAndBeneficiaryFieldByVersion) {
    struct {
        int versao;
        TREVuResponEmissao emissao;
        const char* agenciaDigito;
        const char* codigo;
        const char* chave;
        const char* campoCedente;
    } casos[] = {
        {40, TREVuResponEmissao::tbCliEmite, "5", "1234567", "2101001234567000000014021", "0100-5/1234567-"},
        {40, TREVuResponEmissao::tbBancoEmite, "", "1234567", "1101001234567000000014044", "0100/1234567-"},
        {40, TREVuResponEmissao::tbCliEmite, "5", "123456789", "2101001234567000000014021", "0100-5/1234567-89"},
        {103, TREVuResponEmissao::tbCliEmite, "5", "0100123456789", "2101001234567000000014021", "0100123456789"},
        {103, TREVuResponEmissao::tbCliEmite, "5", "1234567", "2101001234567000000014021", "01001234567"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.versao) + " / " + c.codigo);
        Layout().SetLayoutVersaoArquivo(c.versao);
        boleto.Cedente().ResponEmissao = c.emissao;
        boleto.Cedente().AgenciaDigito = c.agenciaDigito;
        boleto.Cedente().CodigoCedente = c.codigo;
        TREVuTitulo& t = Titulo("1", "150.75");
        const std::string codigo = Layout().MontarCodigoBarras(t);
        ASSERT_EQ(codigo.size(), 44u);
        EXPECT_EQ(codigo.substr(0, 4), "0419");
        EXPECT_EQ(codigo.substr(19), c.chave);
        EXPECT_EQ(codigo.substr(9, 10), "0000015075");
        EXPECT_EQ(Layout().CalcularDigitoCodigoBarras(codigo.substr(0, 4) + codigo.substr(5)), codigo.substr(4, 1));
        EXPECT_EQ(DecodificarLinha(Layout().MontarLinhaDigitavel(codigo, &t)), codigo);
        EXPECT_EQ(Layout().MontarCampoCodigoCedente(t), c.campoCedente);
    }
}

TEST_F(BanrisulTest, OccurrenceCodesByLayout) {
    using enum TREVuTipoOcorrencia;
    struct {
        TREVuLayoutRemessa layout;
        int codigo;
        TREVuTipoOcorrencia tipo;
        const char* volta;
        const char* descricao;
    } casos[] = {
        {TREVuLayoutRemessa::c240, 7, toRetornoLiquidadoParcialmente, "02", "02\xE2\x80\x93" "Entrada Confirmada"},
        {TREVuLayoutRemessa::c400, 7, toRetornoLiquidadoParcialmente, "07", "07-Liquidação Parcial"},
        {TREVuLayoutRemessa::c400, 46, toRetornoDebitoTarifas, "46", "46-Fornecimento de Formulário Pré-Impresso"},
        {TREVuLayoutRemessa::c240, 46, toRetornoOutrasOcorrencias, "02", "02\xE2\x80\x93" "Entrada Confirmada"},
        {TREVuLayoutRemessa::c240, 28, toRetornoDebitoTarifas, "28", "28\xE2\x80\x93" "Débito de Tarifas/Custo"},
        {TREVuLayoutRemessa::c240, 999, toRetornoEmTransito, "999",
         "AB \xE2\x80\x93 Cobrança a Creditar (em trânsito)*"},
        {TREVuLayoutRemessa::c400, 999, toRetornoEmTransito, "999", "Outras ocorrências"},
        {TREVuLayoutRemessa::c400, 2, toRetornoRegistroConfirmado, "02", "02\xE2\x80\x93" "Confirmação de entrada"},
        {TREVuLayoutRemessa::c400, 6, toRetornoLiquidado, "06", "06-Liquidação Normal"},
        {TREVuLayoutRemessa::c240, 20, toRetornoInstrucaoCancelada, "20",
         "20\xE2\x80\x93" "Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.layout)) + " / " + std::to_string(c.codigo));
        boleto.LayoutRemessa = c.layout;
        const TREVuTipoOcorrencia tipo = Layout().CodOcorrenciaToTipo(c.codigo);
        EXPECT_EQ(tipo, c.tipo);
        EXPECT_EQ(Layout().TipoOcorrenciaToCod(tipo), c.volta);
        EXPECT_EQ(Layout().TipoOcorrenciaToDescricao(tipo), c.descricao);
    }
    EXPECT_EQ(Layout().CodOcorrenciaToTipoRemessa(10), toRemessaSustarProtesto);
    EXPECT_EQ(Layout().CodOcorrenciaToTipoRemessa(16), toRemessaAlterarNumeroDiasProtesto);
    EXPECT_EQ(Layout().CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
}

TEST_F(BanrisulTest, ReasonDescriptionsOfTextCodes) {
    using enum TREVuTipoOcorrencia;
    struct {
        TREVuTipoOcorrencia tipo;
        const char* codigo;
        const char* texto;
    } casos[] = {
        {toRetornoBaixado, "AA", "Baixa por pagamento"},
        {toRetornoBaixado, "00", "00 - Outros Motivos"},
        {toRetornoBaixado, "XY", "00 - Outros Motivos"},
        {toRetornoBaixado, "12", "Decurso prazo - cliente"},
        {toRetornoRegistroRecusado, "55", "55 - Outros Motivos"},
        {toRetornoRegistroRecusado, "01", "01-Código do Banco inválido"},
        {toRetornoInstrucaoRejeitada, "86", "86-Seu número inválido (para retorno de alteração)"},
        {toRetornoDebitoTarifas, "AA", "Tarifa de formulário Pré-Impresso"},
        {toRetornoDebitoTarifas, "11", "Reservado"},
        {toRetornoLiquidado, "2", "Por conta (parcial)"},
        {toRetornoRegistroConfirmado, "A4", "Sacado DDA"},
        {toRetornoRegistroConfirmado, "01", "01 - Outros Motivos"},
        {toRetornoTituloEmSer, "97", "Título em cartório"},
        {toRetornoProtestado, "05", "05 - Outros Motivos"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(c.tipo, std::string(c.codigo)), c.texto)
            << static_cast<int>(c.tipo) << " / " << c.codigo;
}

TEST_F(BanrisulTest, Cnab400RemittanceByPositions) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    TREVuTitulo& t1 = Titulo("1", "100");
    t1.Instrucao1 = "06";
    t1.PercentualMulta = 2;
    t1.ValorMoraJuros = 0.5;
    t1.DataMoraJuros = EncodeDate(2025, 4, 12);
    t1.Mensagem.Add("Não receber após o vencimento do título");
    TREVuTitulo& t2 = Titulo("12345678", "50.50");
    t2.SetDataProtesto(EncodeDate(2025, 4, 15));
    t2.Sacado().CEP = "9000";
    t2.CaracTitulo = TREVuCaracTitulo::tcVinculada;
    t2.OcorrenciaOriginal().Tipo = TREVuTipoOcorrencia::toRemessaAlterarNumeroDiasProtesto;
    t2.DataDesconto = EncodeDate(2025, 4, 1);
    t2.ValorDesconto = Currency::Parse("1.5");

    const std::string bytes = Gerar();
    const auto linhas = LinhasCRLF(bytes);
    ASSERT_EQ(linhas.size(), 4u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 400u);
    ConferirCampos(linhas[0],
                   {{1, "01REMESSA" + std::string(17, ' ')}, {27, "0001001234567"}, {40, std::string(7, ' ')},
                    {47, "PADARIA SAO JOAO LTDA"}, {77, "041BANRISUL"}, {95, "140325"}, {395, "000001"}},
                   "header");
    ConferirCampos(linhas[1],
                   {{1, "1" + std::string(16, ' ')}, {18, "0001001234567"}, {38, "SN-1"}, {63, "0000000183"},
                    {73, "NAO RECEBER APOS O VENCIMENTO DO"}, {105, "   1"}, {109, "01NF-100    100425"},
                    {127, "0000000010000041     08N100325"}, {157, "2318"}, {161, "0000000000050"},
                    {174, std::string(6 + 13 * 3, ' ')}, {219, "0100012345678909"}, {235, "JOSE CONCEICAO"},
                    {270, "     RUA A 10 AP 2"}, {315, std::string(7, ' ') + "02002"}, {327, "90000000PORTO ALEGRE   RS"},
                    {370, "  "}, {395, "000002"}},
                   "detail 1");
    ConferirCampos(linhas[2],
                   {{63, "1234567825"}, {108, "C16"}, {157, "09  0"}, {162, std::string(12, ' ')}, {174, "010425"},
                    {180, "0000000000150"}, {322, "   00"}, {327, "90000000"}, {370, "05"}, {395, "000003"}},
                   "detail 2");
    ConferirCampos(linhas[3], {{1, "9" + std::string(26, ' ')}, {28, "0000000015050"}, {41, std::string(354, ' ')},
                               {395, "000004"}},
                   "trailer");
    // The adjustments stay on the titles.
    EXPECT_EQ(t1.Instrucao1, "23");
    EXPECT_EQ(t1.Instrucao2, "18");
    EXPECT_EQ(t1.CodigoMora(), "0");
    EXPECT_EQ(t2.Instrucao1, "09");
    WriteFileBytes(Saida("BanrisulTest.Cnab400RemittanceByPositions") + "/banrisul400.rem", bytes);
    ConferirGolden(bytes, "banrisul400.rem");
}

TEST_F(BanrisulTest, Cnab400TotalBelongsToEachFile) {
    // Two components build their files at the same time: neither total takes the other's titles.
    TREVuBoleto outro;
    Configurar(outro);
    TREVuTitulo& t = outro.CriarTituloNaLista();
    t.SetNossoNumero("2");
    t.SetValorDocumento(Currency::Parse("7"));
    TStringList a, b;
    TREVuBancoClass& la = boleto.Banco().BancoClass();
    TREVuBancoClass& lb = outro.Banco().BancoClass();
    la.GerarRegistroHeader400(1, a);
    lb.GerarRegistroHeader400(1, b);
    la.GerarRegistroTransacao400(Titulo("1", "100"), a);
    lb.GerarRegistroTransacao400(t, b);
    la.GerarRegistroTrailler400(a);
    lb.GerarRegistroTrailler400(b);
    EXPECT_EQ(a[2].substr(27, 13), "0000000010000");
    EXPECT_EQ(b[2].substr(27, 13), "0000000000700");
    // A new header starts the total again.
    la.GerarRegistroHeader400(2, a);
    la.GerarRegistroTrailler400(a);
    EXPECT_EQ(a[4].substr(27, 13), "0000000000000");
}

TEST_F(BanrisulTest, Cnab240RemittanceOfBothGenerations) {
    struct {
        int versao;
        int lote;
        const char* golden;
    } casos[] = {{40, 20, "banrisul240.rem"}, {107, 60, "banrisul240v107.rem"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.versao);
        boleto.ListadeBoletos().Clear();
        boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
        Layout().SetLayoutVersaoArquivo(c.versao);
        Layout().SetLayoutVersaoLote(c.lote);
        TREVuTitulo& t1 = Titulo("1", "100");
        t1.PercentualMulta = 2.5;
        t1.DataMulta = EncodeDate(2025, 4, 11);
        t1.SetDataProtesto(EncodeDate(2025, 4, 15));
        t1.CodigoNegativacao = TREVuCodigoNegativacao::cnProtestarCorrido;
        t1.SetCodigoMora("1");
        t1.DataMoraJuros = EncodeDate(2025, 4, 11);
        t1.ValorMoraJuros = 0.33;
        t1.DataBaixa = EncodeDate(2025, 4, 20);
        TREVuTitulo& t2 = Titulo("12345678", "50.50");
        t2.EspecieDoc = "NP";
        t2.SeuNumero.clear();
        t2.ValorDesconto = Currency::Parse("2");

        const std::string bytes = Gerar();
        const auto linhas = LinhasCRLF(bytes);
        ASSERT_EQ(linhas.size(), 9u);
        for (const auto& l : linhas) EXPECT_EQ(l.size(), 240u);
        const bool novo = c.versao >= 103;
        ConferirCampos(linhas[0],
                       {{1, "04100000" + std::string(9, ' ') + "211222333000181"}, {33, "0000000778899"},
                        {46, std::string(7, ' ') + "00100"}, {58, "5000000012345"}, {71, "6 PADARIA"},
                        {103, "BANRISUL"}, {143, "114032025090807000007"}, {164, PadLeft(IntToStr(c.versao), 3, '0')},
                        {167, "00000"}},
                       "file header");
        ConferirCampos(linhas[1],
                       {{1, std::string("04100011R01") + (novo ? "  " : "00") + PadLeft(IntToStr(c.lote), 3, '0')},
                        {17, " 2011222333000181"}, {34, "0000000778899"}, {54, "001005000000012345"}, {72, "6 PADARIA"},
                        {184, "0000000714032025"}, {200, novo ? std::string(8, ' ') : std::string("00000000")}},
                       "batch header");
        ConferirCampos(linhas[2],
                       {{1, "0410001300001P 01001005000000012345"}, {36, "6 0000000183"}, {58, "11"},
                        {60, novo ? "122" : "020"}, {63, "NF-100"}, {78, "10042025000000000010000"},
                        {101, "00000002N11032025"}, {118, "111042025000000000000033"}, {142, "000000000"},
                        {151, std::string(15, '0')}, {196, "SN-1"}, {221, novo ? "1051010" : "1051010"},
                        {228, "09"}, {230, novo ? "00008050761" : "0000000000 "}},
                       "segment P 1");
        EXPECT_EQ(t1.Instrucao2, "1");
        ConferirCampos(linhas[3],
                       {{1, "0410001300002Q 011000012345678909JOSE CONCEICAO"},
                        {74, "RUA A 10 AP 2"}, {114, "CENTRO"}, {129, "90000000PORTO ALEGRE   RS"},
                        {154, std::string(16, '0')}, {210, "000"}},
                       "segment Q 1");
        ConferirCampos(linhas[4],
                       {{1, "0410001300003R 01"}, {18, std::string(48, '0')}, {66, "211042025000000000000250"},
                        {180, novo ? std::string(20, ' ') + std::string(16, '0') : std::string(28, '0')}},
                       "segment R 1");
        ConferirCampos(linhas[5],
                       {{1, "0410001300004P 01"}, {38, "1234567825"}, {107, "12"}, {118, novo ? "3" : "0"},
                        {142, "300000000000000000000200"}, {196, "NF-100"}, {221, novo ? "3000  " : "0000  "}},
                       "segment P 2");
        EXPECT_EQ(t2.Instrucao2, " ");
        ConferirCampos(linhas[6], {{1, "0410001300005Q"}}, "segment Q 2");
        ConferirCampos(linhas[7],
                       {{1, "04100015" + std::string(9, ' ') + "000007000002"}, {30, "00000000000015050"},
                        {47, std::string(novo ? 69 : 77, '0')}, {novo ? 116 : 124, std::string(novo ? 125 : 117, ' ')}},
                       "batch trailer");
        ConferirCampos(linhas[8], {{1, "04199999" + std::string(9, ' ') + "000001000009000000"}}, "file trailer");
        WriteFileBytes(Saida("BanrisulTest.Cnab240RemittanceOfBothGenerations") + "/" + c.golden, bytes);
        ConferirGolden(bytes, c.golden);
    }
}

TEST_F(BanrisulTest, Cnab240OptionalSegmentsAndRefusals) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    Layout().SetLayoutVersaoArquivo(103);
    boleto.Cedente().PIX().Chave = "pix@padaria.com.br";
    TREVuTitulo& t = Titulo("1", "100");
    TREVuDadosNFe& nf = t.CriarNFeNaLista();
    nf.NumNFe = "123";
    nf.ValorNFe = Currency::Parse("100");
    nf.EmissaoNFe = EncodeDate(2025, 3, 10);
    nf.ChaveNFe = std::string(44, '4');
    TStringList itens;
    itens.Add(Layout().GerarRegistroHeader240(1));
    itens.Add(Layout().GerarRegistroTransacao240(t));
    const auto segmentos = LinhasCRLF(itens[1] + "\r\n");
    ASSERT_EQ(segmentos.size(), 4u);
    ConferirCampos(segmentos[0], {{62, "P"}}, "segment P");
    ConferirCampos(segmentos[2], {{14, "Y 0104"}, {20, std::string(61, ' ') + "5"}}, "segment Y PIX");
    ConferirCampos(segmentos[3], {{14, "Y 0152123"}, {35, "000000000010000" "10032025" + std::string(44, '4')},
                                  {102, std::string(15, ' ') + std::string(67, '0')}}, "segment Y invoice");
    const auto trailer = LinhasCRLF(Layout().GerarRegistroTrailler240(itens) + "\r\n");
    EXPECT_EQ(trailer[0].substr(17, 12), "000006000001");  // 2 x 2 items + two Y segments
    EXPECT_EQ(itens[1].substr(8, 5), "00001");

    struct {
        const char* instrucao2;
        const char* codigoMora;
        double juros;
        const char* mensagem;
    } recusas[] = {
        {"3", "1", 0, "Código de Baixa/Devolução informado incorretamente!"},
        {"2", "2", 100, "Percentual ValorMoraJuros não pode ser maior que 99,99% !"},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.mensagem);
        TREVuTitulo& x = Titulo("2", "10");
        x.Instrucao2 = r.instrucao2;
        x.SetCodigoMora(r.codigoMora);
        x.ValorMoraJuros = r.juros;
        try {
            Layout().GerarRegistroTransacao240(x);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), r.mensagem);
        }
    }
}

TEST_F(BanrisulTest, Cnab400ReturnReadsTitles) {
    boleto.NomeArqRetorno = "ret.ret";
    TStringList r;
    r.Add(Linha(400, {{1, "02RETORNO"}, {27, "01001234567"}, {47, "PADARIA"}, {77, "041"}, {95, "150325"},
                      {386, "000000012"}}));
    r.Add(Linha(400, {{1, "1"}, {38, "SN-1"}, {63, "0000018374"}, {109, "03"}, {111, "140325"}, {117, "NF-100"},
                      {147, "100425"}, {153, "0000000010000"}, {176, "0000000000250"}, {254, "0000000009750"},
                      {296, "170325"}, {383, "01  A1"}}));
    r.Add(Linha(400, {{1, "1"}, {63, "0000000215"}, {109, "02"}, {147, "000000"}, {383, "0102"}}));
    r.Add(Linha(400, {{1, "9"}}));
    boleto.Banco().BancoClass().LerRetorno400(r);

    // 63-70 the number, 71-72 its check digits; the layout's own length stays.
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 8);
    EXPECT_EQ(boleto.NumeroArquivo, 12);
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), "");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.NossoNumero(), "00000183");
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(t.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(t.ValorDocumento(), Currency::Parse("100"));
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("97.50"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 3, 17));
    ASSERT_EQ(t.MotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(t.MotivoRejeicaoComando[1], "A1");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "01-Código do Banco inválido");
    TREVuTitulo& t2 = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(t2.MotivoRejeicaoComando.Count(), 0);  // occurrence 02 carries no reasons
    EXPECT_EQ(t2.Vencimento(), TDateTime());
    TREVuTitulo& novo = boleto.CriarTituloNaLista();
    novo.SetNossoNumero("5");
    EXPECT_EQ(novo.NossoNumero(), "00000005");
}

TEST_F(BanrisulTest, Cnab400ReturnRefusesOtherFiles) {
    boleto.NomeArqRetorno = "ret.ret";
    struct {
        std::string header;
        const char* mensagem;
    } casos[] = {
        {Linha(400, {{77, "021"}}), "\"ret.ret\" não é um arquivo de retorno do(a) BANRISUL"},
        {Linha(400, {{27, "01001234568"}, {77, "041"}}), "Agência\\Conta do arquivo inválido"},
    };
    for (const auto& c : casos) {
        TStringList r;
        r.Add(c.header);
        r.Add(Linha(400, {{1, "9"}}));
        try {
            boleto.Banco().BancoClass().LerRetorno400(r);
            ADD_FAILURE() << "no error: " << c.mensagem;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
    EXPECT_EQ(boleto.Cedente().Nome, "Padaria São João Ltda");  // untouched by a refused file
}

namespace {

std::vector<std::string> Retorno240(std::initializer_list<std::string> detalhes, const char* agencia = "00100") {
    std::vector<std::string> linhas = {
        Linha(240, {{1, "04100000"}, {18, "2"}, {73, "PADARIA"}, {143, "215032025"}, {158, "000012"}}),
        Linha(240, {{1, "04100011T"}, {20, "11222333000181"}, {34, "778899"}, {54, agencia}, {59, "5"},
                    {60, "000000012345"}, {72, "6"}, {200, "17032025"}})};
    linhas.insert(linhas.end(), detalhes);
    linhas.push_back(Linha(240, {{1, "04100015"}}));
    linhas.push_back(Linha(240, {{1, "04199999"}}));
    return linhas;
}

std::string SegmentoT(const char* ocorrencia, const char* nosso, const char* motivos = "") {
    return Linha(240, {{1, "04100013"}, {14, "T"}, {16, ocorrencia}, {38, nosso}, {58, "1"}, {59, "NF-100"},
                       {74, "10042025"}, {82, "000000000010000"}, {133, "1"}, {134, "000012345678909"},
                       {149, "JOSE"}, {214, motivos}});
}

std::string SegmentoU() {
    return Linha(240, {{1, "04100013"}, {14, "U"}, {78, "000000000010000"}, {93, "000000000009750"},
                       {138, "1403202517032025"}});
}

}  // namespace

TEST_F(BanrisulTest, Cnab240ReturnReadsTitles) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    boleto.NomeArqRetorno = "ret.ret";
    TStringList r;
    for (const std::string& l :
         Retorno240({SegmentoT("AB", "00000001", "03  A1"), SegmentoU(), SegmentoT("06", "00000002"), SegmentoU(),
                     Linha(240, {{1, "04100013"}, {14, "Y"}, {82, "pix.banrisul.com.br/qr/v2/abc"}, {159, "TX1"}})}))
        r.Add(l);
    boleto.Banco().BancoClass().LerRetorno240(r);

    EXPECT_EQ(boleto.NumeroArquivo, 12);
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 3, 17));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoEmTransito);
    EXPECT_EQ(t.SeuNumero, "NF-100");  // blank seu número
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("97.50"));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 3, 17));
    ASSERT_EQ(t.MotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(t.MotivoRejeicaoComando[1], "A1");
    EXPECT_EQ(t.QrCode().url, "");  // a T follows its U: no Y for the first title
    TREVuTitulo& t2 = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(t2.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t2.QrCode().url, "pix.banrisul.com.br/qr/v2/abc");
    EXPECT_EQ(t2.QrCode().txId, "TX1");
}

TEST_F(BanrisulTest, Cnab240ReturnFailures) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    boleto.NomeArqRetorno = "ret.ret";
    {
        TStringList r;
        for (const std::string& l : Retorno240({SegmentoT("02", "00000001"), SegmentoU()}, "00200")) r.Add(l);
        try {
            boleto.Banco().BancoClass().LerRetorno240(r);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Não foi possível realizar a leitura do arquivo de retorno \"ret.ret\" do(a) BANRISUL");
        }
    }
    {
        // The title of line 7 has no segment U after its T.
        TStringList r;
        for (const std::string& l : Retorno240({SegmentoT("02", "00000001"), SegmentoU(), SegmentoT("02", "00000002"),
                                                SegmentoU(), SegmentoT("02", "00000003"),
                                                Linha(240, {{1, "04100013"}, {14, "X"}}), SegmentoT("02", "00000004"),
                                                SegmentoU()}))
            r.Add(l);
        try {
            boleto.Banco().BancoClass().LerRetorno240(r);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "No arquivo de retorno \"ret.ret\", não foi possível realizar a leitura do(s) "
                                   "seguinte(s) título(s):\r\n - Linha 7: segmento T sem o seu segmento U");
        }
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 3);
    }
}
