#include "payments/boleto/bancos/REVuBancoBanestes.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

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

class BanestesTest : public ::testing::Test {
protected:
    void SetUp() override {
        BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobBanestes, {"123", "", "1", "7"});
    }
    TREVuBancoBanestes& Layout() { return dynamic_cast<TREVuBancoBanestes&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const char* nosso, const char* valor, const char* carteira = "11") {
        TREVuTitulo& t = BoletoTeste::NovoTitulo(
            boleto, {.carteira = carteira, .nossoNumero = nosso, .valor = valor, .numeroDocumento = "NF-100"});
        t.Sacado().Logradouro = "Rua A";
        t.Sacado().CEP = "29000-000";
        t.Sacado().Cidade = "Vitória";
        t.Sacado().UF = "ES";
        return t;
    }
    std::string Gerar() { return BoletoTeste::Remessa(boleto); }
    TREVuBoleto boleto;
};

}  // namespace

TEST_F(BanestesTest, IdentityOfTheLayout) {
    TREVuBancoBanestes& b = Layout();
    EXPECT_EQ(b.Numero(), 21);
    EXPECT_EQ(b.Digito(), 3);
    EXPECT_EQ(b.Nome(), "Banestes");
    EXPECT_EQ(b.TamanhoMaximoNossoNum(), 8);
    EXPECT_EQ(b.TamanhoAgencia(), 3);
    EXPECT_EQ(b.TamanhoConta(), 11);
    EXPECT_EQ(b.CodigosMoraAceitos(), "01239");
    EXPECT_EQ(b.ASBACE(), "      ");
    // The agency and account digits are not required by this bank.
    boleto.Cedente().AgenciaDigito.clear();
    boleto.Cedente().ContaDigito.clear();
    EXPECT_NO_THROW(b.EhObrigatorioAgenciaDV());
    EXPECT_NO_THROW(b.EhObrigatorioContaDV());
}

TEST_F(BanestesTest, AsbaceKeyAndNossoNumeroDigits) {
    struct {
        const char* nosso;
        const char* conta;
        const char* modalidade;
        const char* chave;
        const char* campoNossoNumero;
    } casos[] = {
        {"00000001", "00000000001", "", "0000000100000000001402190", "00000001-91"},
        // the first modulo-11 pass leaves a remainder of 1: the first digit is raised once
        {"00000004", "00000000001", "", "0000000400000000001402178", nullptr},
        {"12345678", "01234567890", "4", "1234567801234567890402110", "12345678-90"},
        {"00012345", "00001234567", "2", "0001234500001234567202175", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nosso) + " / " + c.conta + " / " + c.modalidade);
        boleto.Cedente().SetConta(c.conta);
        boleto.Cedente().Modalidade = c.modalidade;
        TREVuTitulo& t = Titulo(c.nosso, "10");
        EXPECT_EQ(Layout().CalcularCampoASBACE(t), c.chave);
        if (c.campoNossoNumero) {
            EXPECT_EQ(Layout().MontarCampoNossoNumero(t), c.campoNossoNumero);
        }
    }
}

TEST_F(BanestesTest, AsbaceDigitsRejectNonDigits) {
    EXPECT_THROW(CalcularDigitosASBACE("0000000100000000001402A"), EConvertError);
    EXPECT_THROW(CalcularDigitosASBACE(""), EConvertError);
    // An account that is not a number stays as given and cannot enter the key.
    boleto.Cedente().SetConta("12-34");
    TREVuTitulo& t = Titulo("1", "10");
    EXPECT_THROW(Layout().MontarCodigoBarras(t), EREVuBoleto);
}

TEST_F(BanestesTest, BarcodeAndDigitableLineDecodeBack) {
    struct {
        const char* nosso;
        const char* valor;
        TDateTime vencimento;
    } casos[] = {
        {"1", "150.75", EncodeDate(2025, 4, 10)},
        {"12345678", "0.01", EncodeDate(2025, 2, 22)},  // the factor wraps to 1000
        {"4", "99999999.99", TDateTime()},              // no due date: factor 0000
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nosso);
        TREVuTitulo& t = Titulo(c.nosso, c.valor);
        t.SetVencimento(c.vencimento);
        const std::string codigo = Layout().MontarCodigoBarras(t);
        ASSERT_EQ(codigo.size(), 44u);
        const std::string chave = Layout().CalcularCampoASBACE(t);
        EXPECT_EQ(codigo.substr(0, 4), "0219");
        EXPECT_EQ(codigo.substr(5, 4), Layout().CalcularFatorVencimento(c.vencimento));
        EXPECT_EQ(codigo.substr(9, 10), PadLeft(IntToStr(t.ValorDocumento().ToScaled(2)), 10, '0'));
        EXPECT_EQ(codigo.substr(19), chave);
        EXPECT_EQ(Layout().CalcularDigitoCodigoBarras(codigo.substr(0, 4) + codigo.substr(5)), codigo.substr(4, 1));
        const std::string grupos = Layout().ASBACE();
        EXPECT_EQ(grupos, chave.substr(0, 4) + " " + chave.substr(4, 4) + " " + chave.substr(8, 4) + " " +
                              chave.substr(12, 4) + " " + chave.substr(16, 4) + " " + chave.substr(20, 4) + " " +
                              chave.substr(24, 1));
        EXPECT_EQ(DecodificarLinha(Layout().MontarLinhaDigitavel(codigo, &t)), codigo);
    }
}

TEST_F(BanestesTest, MovementAndOccurrenceCodes) {
    using enum TREVuTipoOcorrencia;
    struct {
        TREVuTipoOcorrencia tipo;
        const char* c240;
        const char* c400;
    } movimentos[] = {{toRemessaConcederDesconto, "07", "12"}, {toRemessaRegistrar, "01", "01"},
                      {toRemessaAlterarSeuNumero, "01", "08"}, {toRemessaCancelarInstrucaoProtestoBaixa, "10", "20"},
                      {toRemessaPedidoDesagendamentoDebietoAutom, "35", "01"}, {toRemessaBaixar, "02", "02"}};
    for (const auto& m : movimentos) {
        SCOPED_TRACE(static_cast<int>(m.tipo));
        boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
        EXPECT_EQ(Layout().TipoOcorrenciaToCodRemessa(m.tipo), m.c240);
        boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
        EXPECT_EQ(Layout().TipoOcorrenciaToCodRemessa(m.tipo), m.c400);
    }
    EXPECT_EQ(Layout().CodOcorrenciaToTipo(10), toRetornoOutrasOcorrencias);
    EXPECT_EQ(Layout().TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), "02");
    EXPECT_EQ(Layout().TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), "02-Entrada Confirmada");
    EXPECT_EQ(Layout().TipoOcorrenciaToDescricao(toRetornoLiquidado), "06-Liquidação");
    const int codigos[] = {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                           30, 33, 34, 35, 40, 42, 43, 51, 52, 53, 98, 99};
    for (int codigo : codigos) {
        const TREVuTipoOcorrencia tipo = Layout().CodOcorrenciaToTipo(codigo);
        EXPECT_NE(tipo, toRetornoOutrasOcorrencias) << codigo;
        EXPECT_EQ(Layout().TipoOcorrenciaToCod(tipo), PadLeft(IntToStr(codigo), 2, '0')) << codigo;
        EXPECT_EQ(Layout().TipoOcorrenciaToDescricao(tipo).substr(0, 3), PadLeft(IntToStr(codigo), 2, '0') + "-") << codigo;
    }
}

TEST_F(BanestesTest, ReasonDescriptionsByOccurrenceGroup) {
    using enum TREVuTipoOcorrencia;
    struct {
        TREVuTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    } casos[] = {
        {toRetornoRegistroRecusado, 1, "CODIGO DO BANCO INVALIDO"},
        {toRetornoRegistroConfirmado, 98, "ERRO NA FORMAÇÃO DO CARNÊ"},
        {toRetornoInstrucaoRejeitada, 87, "87 - Outros Motivos"},
        {toRetornoAlteracaoDadosRejeitados, 0, "00 - Outros Motivos"},
        {toRetornoLiquidado, 5, "COMPENSAÇÃO CONVENCIONAL"},
        {toRetornoLiquidado, 16, "16 - Outros Motivos"},
        {toRetornoBaixado, 15, "TITULO EXCLUIDO"},
        {toRetornoDebitoTarifas, 20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
        {toRetornoTarifaOcorrencias, 2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
        {toRetornoOutrasOcorrencias, 99, "OUTROS MOTIVOS"},
        {toRetornoOutrasOcorrencias, 20, ""},
        {toRetornoTituloEmSer, 1, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto)
            << static_cast<int>(c.tipo) << " / " << c.motivo;
}

TEST_F(BanestesTest, Cnab400RemittanceByPositions) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    TREVuTitulo& t1 = Titulo("1", "150.75");
    t1.SetDataProtesto(EncodeDate(2025, 4, 20));
    t1.PercentualMulta = 2;
    t1.Mensagem.Add("Não receber após o vencimento");
    TREVuTitulo& t2 = Titulo("12345678", "20", "13");
    t2.Instrucao1 = "6";
    t2.Instrucao2 = "";
    t2.CodigoMoraJuros = TREVuCodigoJuros::cjValorDia;
    t2.ValorMoraJuros = 0.25;
    t2.Sacado().Pessoa = TREVuPessoa::pJuridica;
    t2.Sacado().CNPJCPF = "11.222.333/0001-81";
    t2.Sacado().SacadoAvalista.Pessoa = TREVuPessoa::pJuridica;
    t2.Sacado().SacadoAvalista.CNPJCPF = "11222333000181";
    t2.DataDesconto = EncodeDate(1999, 12, 31);
    t2.ValorDesconto = Currency::Parse("1.5");

    const std::string bytes = Gerar();
    const auto linhas = LinhasCRLF(bytes);
    ASSERT_EQ(linhas.size(), 4u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 400u);
    ConferirCampos(linhas[0],
                   {{1, "01REMESSA01COBRANCA       "}, {27, "00000000017"}, {38, std::string(9, ' ')},
                    {47, "PADARIA SAO JOAO LTDA         "}, {77, "021BANESTES"}, {88, std::string(7, ' ')},
                    {95, "140325"}, {101, std::string(294, ' ')}, {395, "000001"}},
                   "header");
    ConferirCampos(linhas[1],
                   {{1, "102"}, {4, "11222333000181"}, {18, "00000000017"}, {38, "SN-1" + std::string(21, ' ')},
                    {63, "0000000191"}, {73, "1"}, {74, "000000200"}, {83, "      0000"}, {93, "0"},
                    {94, "00000000000000"}, {108, "1"}, {109, "01"}, {111, "NF-100    "}, {121, "100425"},
                    {127, "000"}, {130, "0000015075"}, {140, "021"}, {143, "0050101"}, {150, "N"}, {151, "100325"},
                    {157, "P610"}, {161, "1"}, {162, "000000000000"}, {174, "000000"}, {219, "01"},
                    {221, "00012345678909"}, {235, "JOSE CONCEICAO"}, {275, "RUA A10 "},
                    {315, "CENTRO      "}, {327, "29000-00"}, {335, "VITORIA"}, {350, "ES"},
                    {352, "NAO RECEBER APOS O VENCIMENTO"}, {392, "000"}, {395, "000002"}},
                   "detail 1");
    ConferirCampos(linhas[2],
                   {{63, "1234567890"}, {73, "0000000000"}, {93, "211222333000181"}, {108, "1"}, {157, "0600"},
                    {161, "0"}, {162, "000000000025"}, {174, "000000"}, {180, "0000000000150"}, {219, "02"},
                    {221, "11222333000181"}, {352, std::string(40, ' ')}, {395, "000003"}},
                   "detail 2");
    ConferirCampos(linhas[3], {{1, "9"}, {2, std::string(393, ' ')}, {395, "000004"}}, "trailer");
    WriteFileBytes(Saida("BanestesTest.Cnab400RemittanceByPositions") + "/banestes400.rem", bytes);
    ConferirGolden(bytes, "banestes400.rem");
}

TEST_F(BanestesTest, Cnab400CpfBeneficiaryIsPaddedOnTheRight) {
    boleto.Cedente().TipoInscricao = TREVuPessoa::pFisica;
    boleto.Cedente().SetCNPJCPF("123.456.789-09");
    TStringList remessa;
    Layout().GerarRegistroTransacao400(Titulo("1", "1"), remessa);
    ConferirCampos(remessa[0], {{2, "01"}, {4, "12345678909000"}}, "detail");
}

TEST_F(BanestesTest, Cnab240RemittanceByPositions) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    TREVuTitulo& t1 = Titulo("1", "150.75", "01");
    t1.SetCodigoMora("3");
    t1.DataMoraJuros = EncodeDate(2025, 4, 11);
    t1.Mensagem.Add("Linha um");
    t1.Mensagem.Add("Linha dois");
    t1.Mensagem.Add("Linha três");
    t1.DataBaixa = EncodeDate(2025, 5, 10);
    t1.EspecieDoc = "DM";
    TREVuTitulo& t2 = Titulo("12345678", "20", "13");
    t2.EspecieDoc = "dm";
    t2.SetCodigoMora("1");
    t2.DataMoraJuros = EncodeDate(2025, 4, 11);
    t2.ValorMoraJuros = 0.5;
    t2.TipoDesconto = TREVuTipoDesconto::tdValorFixoAteDataInformada;
    t2.DataDesconto = EncodeDate(2025, 4, 1);
    t2.ValorDesconto = Currency::Parse("2");
    t2.CodigoNegativacao = TREVuCodigoNegativacao::cnProtestarCorrido;
    t2.CodigoMulta = TREVuCodigoMulta::cmPercentual;
    t2.PercentualMulta = 2;
    TREVuTitulo& t3 = Titulo("3", "5", "11");
    t3.EspecieDoc = "";

    const std::string bytes = Gerar();
    const auto linhas = LinhasCRLF(bytes);
    ASSERT_EQ(linhas.size(), 16u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 240u);
    ConferirCampos(linhas[0],
                   {{1, "02100000"}, {9, std::string(9, ' ')}, {18, "211222333000181"}, {33, std::string(20, ' ')},
                    {53, "00000 000000000001"}, {71, "00PADARIA SAO JOAO LTDA"},
                    {103, "BANESTES" + std::string(22, ' ')}, {143, "114032025090807000007040"},
                    {167, "00000REMESSA"}, {179, std::string(62, ' ')}},
                   "file header");
    ConferirCampos(linhas[1],
                   {{1, "02100011R01  040 2011222333000181"}, {54, "00000 000000000001"}, {72, "0 PADARIA"},
                    {104, std::string(80, ' ')}, {184, "0000000714032025"}, {200, "00000000"}},
                   "batch header");
    ConferirCampos(linhas[2],
                   {{1, "0210001300001P 01"}, {18, "00000 000000000001"}, {36, "0 0000000191"}, {48, std::string(10, ' ')},
                    {58, "11 22NF-100         "}, {78, "10042025000000000015075"}, {101, "00000002N10032025"},
                    {118, "300000000000000000000000"}, {142, "000000000"}, {196, "SN-1"}, {221, "300"},
                    {224, "1030"}, {228, "090000000000 "}},
                   "segment P 1");
    ConferirCampos(linhas[3],
                   {{1, "0210001300002Q 01"}, {18, "1000012345678909"}, {34, "JOSE CONCEICAO"},
                    {74, "RUA A"}, {114, "CENTRO"}, {129, "29000000"}, {137, "VITORIA"}, {152, "ES"},
                    {154, "1000000000000000"}, {210, "000      0000"}},
                   "segment Q 1");
    ConferirCampos(linhas[4],
                   {{1, "0210001300003R 01"}, {18, "000000000"}, {42, std::string(24, '0')}, {66, "100000000"},
                    {100, "LINHA UM"}, {140, "LINHA DOIS"}, {180, std::string(20, ' ')}, {200, std::string(16, '0')}},
                   "segment R 1");
    ConferirCampos(linhas[5],
                   {{1, "0210001300004S 013LINHA UM"}, {59, "LINHA DOIS"}, {99, "LINHA TRES"},
                    {139, std::string(102, ' ')}},
                   "segment S 1");
    ConferirCampos(linhas[6],
                   {{1, "0210001300005P 01"}, {38, "1234567890"}, {58, "3"}, {107, "99"}, {118, "111042025"},
                    {127, "000000000000050"}, {142, "101042025000000000000200"}, {221, "1002000"}},
                   "segment P 2");
    ConferirCampos(linhas[8], {{66, "2"}, {75, "000000000000200"}}, "segment R 2");
    ConferirCampos(linhas[10], {{1, "0210001300009P"}, {58, "1"}, {107, "99"}}, "segment P 3");
    // The trailers at the positions of the FEBRABAN layout, with the counts of the file.
    ConferirCampos(linhas[14],
                   {{1, "02100015"}, {18, "000014"}, {24, "000001"}, {30, "00000000000000500"},
                    {47, std::string(23, '0')}, {70, "000001"}, {76, "00000000000002000"}, {93, "000001"},
                    {99, "00000000000015075"}, {116, std::string(125, ' ')}},
                   "batch trailer");
    ConferirCampos(linhas[15], {{1, "02199999"}, {18, "000001000016000000"}, {36, std::string(205, ' ')}},
                   "file trailer");
    WriteFileBytes(Saida("BanestesTest.Cnab240RemittanceByPositions") + "/banestes240.rem", bytes);
    ConferirGolden(bytes, "banestes240.rem");
}

TEST_F(BanestesTest, Cnab240ReturnReadsTitles) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    boleto.NomeArqRetorno = "ret.ret";
    TStringList r;
    r.Add(Linha(240, {{1, "02100000"}, {18, "2"}, {19, "11222333000181"}, {59, "000000000001"}, {144, "15032025"}}));
    r.Add(Linha(240, {{1, "02100011T"}}));
    r.Add(Linha(240, {{1, "02100013"}, {14, "T"}, {16, "03"}, {38, "00000001"}, {58, "1"}, {59, "NF-100"},
                      {74, "10042025"}, {82, "000000000015075"}, {106, "SN-1"}, {133, "1"},
                      {134, "000012345678909"}, {149, "JOSE"}, {199, "000000000000250"}, {214, "03  1A  "},
                      {222, "02"}}));
    r.Add(Linha(240, {{1, "02100013"}, {14, "U"}, {18, "000000000000125"}, {78, "000000000015200"},
                      {93, "000000000014950"}, {138, "00000000"}}));
    r.Add(Linha(240, {{1, "02100013"}, {14, "T"}, {16, "06"}, {38, "00000002"}, {74, "00000000"}, {133, "2"},
                      {134, "011222333000181"}, {222, "32"}}));
    r.Add(Linha(240, {{1, "02100013"}, {14, "U"}}));
    boleto.Banco().BancoClass().LerRetorno240(r);

    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoRegistroRecusado);
    EXPECT_EQ(t.NossoNumero(), "00000001");
    EXPECT_EQ(t.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(t.ValorDocumento(), Currency::Parse("150.75"));
    EXPECT_EQ(t.Sacado().CNPJCPF, "12345678909");
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::Parse("2.5"));
    EXPECT_EQ(t.EspecieDoc, "DM");
    EXPECT_EQ(t.MotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(t.MotivoRejeicaoComando[1], "1A");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "CODIGO DO SEGMENTO INVALIDO");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "00 - Outros Motivos");  // "1A" is no number
    EXPECT_DOUBLE_EQ(t.ValorMoraJuros, 1.25);
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("149.50"));
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2025, 3, 15));  // none given: the file date
    TREVuTitulo& t2 = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(t2.Vencimento(), EncodeDate(2025, 3, 15));
    EXPECT_EQ(t2.Sacado().CNPJCPF, "11222333000181");
    EXPECT_EQ(t2.EspecieDoc, "BDP");
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));
}

TEST_F(BanestesTest, Cnab240ReturnRefusesOtherFiles) {
    boleto.NomeArqRetorno = "ret.ret";
    struct {
        std::string header;
        std::string lote;
        const char* mensagem;
    } casos[] = {
        {Linha(240, {{1, "04100000"}}), "", "ret.ret não é um arquivo do Banestes"},
        {Linha(240, {{1, "02100000"}, {19, "11222333000182"}, {59, "000000000001"}}), "", "CNPJ\\CPF do arquivo inválido."},
        {Linha(240, {{1, "02100000"}, {19, "11222333000181"}, {59, "000000000002"}}), "", "Conta do arquivo inválida."},
        {Linha(240, {{1, "02100000"}, {19, "11222333000181"}, {59, "000000000001"}}), Linha(240, {{1, "02100011R"}}),
         "ret.ret não é um arquivo de retorno."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        TStringList r;
        r.Add(c.header);
        if (!c.lote.empty()) r.Add(c.lote);
        try {
            boleto.Banco().BancoClass().LerRetorno240(r);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
    TStringList vazio;
    EXPECT_THROW(boleto.Banco().BancoClass().LerRetorno240(vazio), Exception);
}

TEST_F(BanestesTest, Cnab400ReturnReadsTitles) {
    boleto.NomeArqRetorno = "ret.ret";
    TStringList r;
    r.Add(Linha(400, {{1, "02RETORNO"}, {27, "00000000001"}, {47, "PADARIA"}, {77, "021"}, {95, "150325"}}));
    r.Add(Linha(400, {{1, "102"}, {4, "11222333000181"}, {38, "SN-1"}, {63, "00000001"}, {83, "AB"}, {108, "1"},
                      {109, "06"}, {111, "140325"}, {117, "NF-100"}, {147, "100425"}, {156, "0000010000"},
                      {176, "0000000000250"}, {254, "0000000010000"}, {267, "0000000000033"}, {319, "05"}}));
    r.Add(Linha(400, {{1, "102"}, {63, "00000002"}, {109, "03"}, {111, "000000"}, {174, "39"}, {319, "0800"}}));
    r.Add(Linha(400, {{1, "9"}}));
    boleto.Banco().BancoClass().LerRetorno400(r);

    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    EXPECT_EQ(boleto.Cedente().Nome, "PADARIA");
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 15));
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 3, 14));
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("97.50"));
    EXPECT_DOUBLE_EQ(t.ValorMoraJuros, 0.33);
    EXPECT_EQ(t.EspecieDoc, "99");  // blank species field
    EXPECT_EQ(t.CodigoLiquidacao, "AB");
    ASSERT_EQ(t.MotivoRejeicaoComando.Count(), 5);
    EXPECT_EQ(t.MotivoRejeicaoComando[1], "00");  // two blanks
    ASSERT_EQ(t.DescricaoMotivoRejeicaoComando.Count(), 1);
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "COMPENSAÇÃO CONVENCIONAL");
    TREVuTitulo& t2 = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(t2.EspecieDoc, "DV");
    EXPECT_EQ(t2.DataCredito, TDateTime());
    EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando[0], "NOSSO NUMERO INVALIDO");
}

TEST_F(BanestesTest, Cnab400ReturnRefusesOtherFiles) {
    boleto.NomeArqRetorno = "ret.ret";
    const std::string detalhe = Linha(400, {{1, "102"}, {4, "11222333000181"}});
    struct {
        std::string header;
        std::string detalhe;
        const char* mensagem;
    } casos[] = {
        {Linha(400, {{77, "041"}}), detalhe, "ret.retnão é um arquivo de retorno do Banestes"},
        {Linha(400, {{27, "00000000001"}, {77, "021"}}), Linha(400, {{1, "102"}, {4, "11222333000182"}}),
         "CNPJ\\CPF do arquivo inválido"},
        {Linha(400, {{27, "00000000018"}, {77, "021"}}), detalhe, "Agencia\\Conta do arquivo inválido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        TStringList r;
        r.Add(c.header);
        r.Add(c.detalhe);
        try {
            boleto.Banco().BancoClass().LerRetorno400(r);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
}

TEST_F(BanestesTest, ReturnsTakeTheBeneficiaryFromTheFile) {
    boleto.LeCedenteRetorno = true;
    struct {
        TREVuLayoutRemessa layout;
        std::vector<std::string> linhas;
        TREVuPessoa tipo;
        const char* documento;
        const char* conta;
        const char* nome;
    } casos[] = {
        {TREVuLayoutRemessa::c240,
         {Linha(240, {{1, "02100000"}, {18, "1"}, {19, "00012345678909"}, {59, "000000004321"}, {73, "MARIA"}})},
         TREVuPessoa::pFisica, "123.456.789-09", "00000004321", "MARIA                         "},
        {TREVuLayoutRemessa::c400,
         {Linha(400, {{27, "00000009876"}, {47, "EMPRESA"}, {77, "021"}}),
          Linha(400, {{1, "102"}, {4, "11222333000181"}}), Linha(400, {{1, "9"}})},
         TREVuPessoa::pJuridica, "11.222.333/0001-81", "00000009876", "EMPRESA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TStringList r;
        for (const auto& l : c.linhas) r.Add(l);
        boleto.LayoutRemessa = c.layout;
        if (c.layout == TREVuLayoutRemessa::c240) boleto.Banco().BancoClass().LerRetorno240(r);
        else boleto.Banco().BancoClass().LerRetorno400(r);
        EXPECT_EQ(boleto.Cedente().TipoInscricao, c.tipo);
        EXPECT_EQ(boleto.Cedente().CNPJCPF(), c.documento);
        EXPECT_EQ(boleto.Cedente().Conta(), c.conta);
        EXPECT_EQ(boleto.Cedente().Nome, c.nome);
    }
}
