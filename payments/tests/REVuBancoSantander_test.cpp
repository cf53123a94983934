// Santander: CNAB 240 and CNAB 400 remittances against hand-built records, both returns, the
// field codes and the code tables of each layout.

#include "payments/boleto/bancos/REVuBancoSantander.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using BoletoTeste::Erro;
using BoletoTeste::Linha;
using BoletoTeste::LinhasCRLF;
using T = TREVuTipoOcorrencia;

const char* const kTransmissao = "000100001234567";
const std::string kTransmissao20 = "00000000100001234567";

class SantanderTest : public ::testing::Test {
protected:
    void SetUp() override {
        boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
        TREVuCedente& c =
            BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobSantander, {"0001", "9", "013000452", "3"});
        c.CodigoCedente = "1234567";
        c.CodigoTransmissao = kTransmissao;
        c.Modalidade = "101";
    }
    TREVuBancoSantander& Layout() { return dynamic_cast<TREVuBancoSantander&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const char* nossoNumero = "123456789012", double multa = 2) {
        TREVuTitulo& t = BoletoTeste::NovoTitulo(boleto, {.carteira = "101", .nossoNumero = nossoNumero});
        t.PercentualMulta = multa;
        t.DataMulta = EncodeDate(2025, 4, 11);
        return t;
    }
    void ChavePix() {
        boleto.Cedente().PIX().TipoChavePIX = TREVuPIXTipoChave::tchEmail;
        boleto.Cedente().PIX().Chave = "Pix@Padaria.com.br";
    }
    std::vector<std::string> Gerar(int numero = 7) { return LinhasCRLF(BoletoTeste::Remessa(boleto, numero)); }
    // The segment letters and numbers of the detail records of a CNAB 240 file.
    static std::string Segmentos(const std::vector<std::string>& linhas) {
        std::string s;
        for (const auto& l : linhas)
            if (l[7] == '3') s += l.substr(13, 1) + std::to_string(std::stoi(l.substr(8, 5))) + " ";
        return s;
    }

    TREVuBoleto boleto;
};

}  // namespace

// Two titles with a fine: P, Q, R and S numbered 1 to 8, the trailers 000010 and 000012.
TEST_F(SantanderTest, Cnab240RemittanceMatchesTheFieldTables) {
    TREVuTitulo& primeiro = Titulo();
    primeiro.Mensagem.Add("Não receber após vencimento");
    primeiro.Mensagem.Add("Multa de 2%");
    primeiro.Mensagem.Add("Obrigado");
    Titulo("2");

    const auto linhas = Gerar();
    ASSERT_EQ(linhas.size(), 12u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 240u);
    EXPECT_EQ(linhas[0], Linha(240, {{1, "03300000"}, {17, "2011222333000181"}, {33, kTransmissao},
                                     {73, "PADARIA SAO JOAO LTDA"}, {103, "BANCO SANTANDER"}, {143, "114032025"},
                                     {158, "000007040"}}));
    EXPECT_EQ(linhas[1], Linha(240, {{1, "03300011R01"}, {14, "030"}, {18, "2011222333000181"}, {54, kTransmissao},
                                     {74, "PADARIA SAO JOAO LTDA"}, {184, "0000000714032025"}}));
    const auto p = [](const char* seq, const char* nn) {
        return Linha(240, {{1, std::string("03300013") + seq + "P 01"}, {18, "0001901300045230130004523"},
                           {45, std::string(nn) + "121"}, {63, "NF-1"}, {78, "10042025000000000015075"},
                           {101, "00000 02N10032025300000000"}, {127, std::string(69, '0')}, {196, "SN-1"},
                           {221, "000200000"}});
    };
    EXPECT_EQ(linhas[2], p("00001", "1234567890123"));
    EXPECT_EQ(linhas[3], Linha(240, {{1, "0330001300002Q 011000012345678909JOSE CONCEICAO"},
                                     {74, "RUA DAS FLORES 10"}, {114, "CENTRO"}, {129, "01234567SAO PAULO"},
                                     {152, "SP1000000000000000"}, {210, "000000000000"}}));
    const std::string semDesconto = "0" + std::string(23, '0');
    EXPECT_EQ(linhas[4], Linha(240, {{1, "0330001300003R 01"}, {18, semDesconto + semDesconto},
                                     {66, "211042025000000000000200"}, {100, "NAO RECEBER APOS VENCIMENTO"},
                                     {140, "MULTA DE 2%"}}));
    EXPECT_EQ(linhas[5], Linha(240, {{1, "0330001300004S 012OBRIGADO"}}));
    EXPECT_EQ(linhas[6], p("00005", "0000000000027"));
    EXPECT_EQ(linhas[8].substr(0, 17), "0330001300007R 01");
    EXPECT_EQ(linhas[8].substr(99, 80), std::string(80, ' ')) << "no messages";
    EXPECT_EQ(linhas[9], Linha(240, {{1, "0330001300008S 012"}}));
    EXPECT_EQ(linhas[10], Linha(240, {{1, "03300015"}, {18, "000010"}}));
    EXPECT_EQ(linhas[11], Linha(240, {{1, "03399999"}, {18, "000001000012"}}));
}

// Titles of different record counts (with and without a fine, another command, a PIX key) are
// numbered consecutively and the trailers count the records there are.
TEST_F(SantanderTest, Cnab240SegmentsOfMixedTitlesAreNumberedOn) {
    Titulo().DataMulta = TDateTime();
    Titulo("3", 0);
    Titulo("4").OcorrenciaOriginal().Tipo = T::toRemessaBaixar;
    Titulo("5");
    auto linhas = Gerar();
    EXPECT_EQ(Segmentos(linhas), "P1 Q2 R3 S4 P5 Q6 S7 P8 P9 Q10 R11 S12 ");
    EXPECT_EQ(linhas[linhas.size() - 2].substr(17, 6), "000014");
    EXPECT_EQ(linhas.back().substr(17, 12), "000001000016");
    EXPECT_EQ(linhas[9].substr(15, 2), "02") << "the command of segment P";
    EXPECT_EQ(linhas[4].substr(66, 8), "11042025") << "a fine without a date runs from the day after the due date";

    // With a PIX key each registered title gets its segment Y, key and transaction id as given.
    ChavePix();
    boleto.ListadeBoletos().Clear();
    TREVuTitulo& comPix = Titulo();
    comPix.QrCode().emv = "00020126";
    comPix.QrCode().txId = "TxId123abc";
    Titulo("3", 0);
    linhas = Gerar();
    EXPECT_EQ(Segmentos(linhas), "P1 Q2 R3 Y4 S5 P6 Q7 Y8 S9 ");
    EXPECT_EQ(linhas[5], Linha(240, {{1, "0330001300004Y 0103"}, {81, "4Pix@Padaria.com.br"}, {159, "TxId123abc"}}));
    EXPECT_EQ(linhas[linhas.size() - 2].substr(17, 6), "000011");
}

// Protest group, kind codes and the due date of a BCC title in segment P; a kind or write-off
// code the bank does not take refuses the remittance whole.
TEST_F(SantanderTest, Cnab240ProtestAndKindFields) {
    struct TCaso {
        const char* caso;
        const char* especie;
        int diasProtesto;
        const char* instrucao1;
        const char* instrucao2;
        const char* vencimento;  // 78-85
        const char* p107;        // 107-108
        const char* p221;        // 221-224
    };
    const TCaso casos[] = {
        {"no protest", "DM", 0, "1", "", "10042025", "02", "0002"},
        {"protest in calendar days", "NP", 5, "", "1", "10042025", "12", "1051"},
        {"protest code kept", "RC", 10, "3", " 3 ", "10042025", "17", "3103"},
        {"a code already", "98", 0, "", "", "10042025", "98", "0002"},
        {"BCC without a due date", "BCC", 0, "", "", "00000000", "31", "0002"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo("2", 0);
        t.EspecieDoc = c.especie;
        if (c.diasProtesto) {
            t.SetDataProtesto(IncDay(t.Vencimento(), c.diasProtesto));
            t.SetDiasDeProtesto(c.diasProtesto);
        }
        t.Instrucao1 = c.instrucao1;
        t.Instrucao2 = c.instrucao2;
        const auto linhas = Gerar();
        BoletoTeste::ConferirCampos(linhas[2], {{78, c.vencimento}, {107, c.p107}, {221, c.p221}}, "segment P");
    }

    struct TRecusa {
        const char* especie;
        const char* instrucao2;
        const char* erro;
    };
    for (const TRecusa& r : {TRecusa{" dm ", "", "Espécie de documento informada incorretamente!"},
                             TRecusa{"DM", "5", "Código de Baixa/Devolução informado incorretamente!"}}) {
        SCOPED_TRACE(r.erro);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo();
        t.EspecieDoc = r.especie;
        t.Instrucao2 = r.instrucao2;
        std::ostringstream texto;
        EXPECT_EQ(Erro([&] { boleto.GerarRemessaStream(1, texto); }), r.erro);
        EXPECT_TRUE(texto.str().empty());
        EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    }
}

// The two-title file: the first with a PIX key and two message lines, the second without either.
TEST_F(SantanderTest, Cnab400RemittanceMatchesTheFieldTables) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    TREVuTitulo& primeiro = Titulo();
    primeiro.Mensagem.Add("Não receber após vencimento");
    primeiro.Mensagem.Add("Multa de 2%");
    primeiro.QrCode().emv = "00020126";
    primeiro.QrCode().txId = "TxId123abc";
    TREVuTitulo& segundo = Titulo("2", 0);
    segundo.SetValorDocumento(Currency::Parse("100.00"));

    TREVuBancoSantander& b = Layout();
    TStringList remessa;
    b.GerarRegistroHeader400(7, remessa);
    ChavePix();
    b.GerarRegistroTransacao400(primeiro, remessa);
    boleto.Cedente().PIX().TipoChavePIX = TREVuPIXTipoChave::tchNenhuma;
    b.GerarRegistroTransacao400(segundo, remessa);
    b.GerarRegistroTrailler400(remessa);
    ASSERT_EQ(remessa.Count(), 7);
    std::vector<std::string> linhas;
    for (int i = 0; i < remessa.Count(); ++i) linhas.push_back(RegistroRemessa(remessa[i], b.CamposCaixaPreservada(remessa[i])));

    EXPECT_EQ(linhas[0], Linha(400, {{1, "01REMESSA01COBRANCA"}, {27, kTransmissao20}, {47, "PADARIA SAO JOAO LTDA"},
                                     {77, "033SANTANDER"}, {95, "140325" + std::string(16, '0')},
                                     {392, "000000001"}}));
    EXPECT_EQ(linhas[1],
              Linha(400, {{1, "1021122233300018100010000123456700000SN-1"}, {63, "67890121000000"},
                          {78, "40200" + std::string(15, '0')}, {102, "1104255" "01NF-1"}, {121, "1004250000000015075"},
                          {140, "0330001901N1003250000" + std::string(13, '0')}, {174, "000000" + std::string(39, '0')},
                          {219, "0100012345678909JOSE CONCEICAO"}, {275, "RUA DAS FLORES 10"}, {315, "CENTRO"},
                          {327, "01234567SAO PAULO"}, {350, "SP"}, {382, " I23"}, {392, "00 000002"}}));
    EXPECT_EQ(linhas[2], Linha(400, {{1, "803002" "0000000015075" "00000" "0000000015075" "00000"},
                                     {43, "4Pix@Padaria.com.br"}, {121, "TxId123abc"}, {395, "000003"}}));
    EXPECT_EQ(linhas[3], Linha(400, {{1, "2"}, {18, kTransmissao20}, {48, "01NAO RECEBER APOS VENCIMENTO"},
                                     {100, "02MULTA DE 2%"}, {152, "02"}, {383, "I23"}, {395, "000004"}}));
    BoletoTeste::ConferirCampos(linhas[4], {{63, "0000002"}, {78, "0"}, {395, "000005"}}, "second detail");
    EXPECT_EQ(linhas[5], Linha(400, {{1, "2"}, {18, kTransmissao20}, {48, "01"}, {100, "02"}, {152, "02"},
                                     {383, "I23"}, {395, "000006"}}));
    EXPECT_EQ(linhas[6], Linha(400, {{1, "9000007" "0000000025075"}, {21, std::string(374, '0')}, {395, "000007"}}));
}

// Through the component: every line 400 wide with CR LF, a second message line only for lines 4
// to 6, and a second file of the same layout object totalling only its own titles.
TEST_F(SantanderTest, Cnab400FilesOfTheSameLayoutKeepTheirOwnTotals) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    TREVuTitulo& t = Titulo();
    for (int i = 1; i <= 7; ++i) t.Mensagem.Add("Linha " + std::to_string(i));
    auto linhas = Gerar();
    ASSERT_EQ(linhas.size(), 5u);
    for (const auto& l : linhas) EXPECT_EQ(l.size(), 400u);
    EXPECT_EQ(linhas[3].substr(47, 9), "01LINHA 4");
    EXPECT_EQ(linhas[3].substr(151, 9), "02LINHA 6");
    EXPECT_EQ(linhas[4].substr(0, 20), "9000005" "0000000015075");

    boleto.ListadeBoletos().Clear();
    Titulo("2").SetValorDocumento(Currency::Parse("10.00"));
    linhas = Gerar(8);
    ASSERT_EQ(linhas.size(), 4u);
    EXPECT_EQ(linhas[3].substr(0, 20), "9000004" "0000000001000");
}

// Wallets, protest days and the digit by layout.
TEST_F(SantanderTest, Cnab400WalletsAndProtest) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    struct TCaso {
        const char* caso;
        const char* carteira;
        TREVuResponEmissao emissao;
        int diasProtesto;
        const char* instrucao1;
        const char* p108;
        const char* p143;
        const char* p157;
        const char* p392;
    };
    const TCaso casos[] = {
        {"101, beneficiary issues", "101", TREVuResponEmissao::tbCliEmite, 0, "", "5", "00019", "0000", "00"},
        {"101, bank issues", "101", TREVuResponEmissao::tbBancoEmite, 0, "", "1", "00000", "0000", "00"},
        {"201", "201", TREVuResponEmissao::tbCliEmite, 0, "", "6", "00000", "0000", "00"},
        {"004", "4", TREVuResponEmissao::tbCliEmite, 0, "", "4", "00000", "0000", "00"},
        {"protest after the due date", "101", TREVuResponEmissao::tbCliEmite, 12, "", "5", "00019", "0600", "12"},
        {"protest, first instruction taken", "101", TREVuResponEmissao::tbCliEmite, 12, "10", "5", "00019", "1006", "12"},
        {"protest on the due date", "101", TREVuResponEmissao::tbCliEmite, -1, "", "5", "00019", "0000", "00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        boleto.ListadeBoletos().Clear();
        boleto.Cedente().ResponEmissao = c.emissao;
        TREVuTitulo& t = Titulo();
        t.SetCarteira(c.carteira);
        t.Instrucao1 = c.instrucao1;
        if (c.diasProtesto) t.SetDataProtesto(IncDay(t.Vencimento(), c.diasProtesto < 0 ? 0 : c.diasProtesto));
        const auto linhas = Gerar();
        BoletoTeste::ConferirCampos(linhas[1], {{108, c.p108}, {143, c.p143}, {157, c.p157}, {392, c.p392}}, "detail");
    }
}

// The digit over the last 7 digits (CNAB 400) or all 12 (CNAB 240); wallets 4, 5 and 6 printed as
// 102, 101 and 201, any other left as it is.
TEST_F(SantanderTest, NossoNumeroDigitAndWallets) {
    TREVuTitulo& t = Titulo();
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    EXPECT_EQ(Layout().CalcularDigitoVerificador(t), "1");
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_EQ(Layout().CalcularDigitoVerificador(t), "3");
    struct TCaso {
        const char* carteira;
        const char* depois;
    };
    for (const TCaso& c : {TCaso{"4", "102"}, TCaso{"5", "101"}, TCaso{"6", "201"}, TCaso{"7", "007"}}) {
        SCOPED_TRACE(c.carteira);
        t.SetCarteira(c.carteira);
        Layout().MontarCampoNossoNumero(t);
        EXPECT_EQ(t.Carteira(), c.depois);
    }
}

// Message segments: line 1 and 40 blanks for one line; lines 3 to 7 in segment S.
TEST_F(SantanderTest, MessageSegments) {
    TREVuTitulo& t = Titulo();
    EXPECT_EQ(Layout().MontarMensagemSegmentoR(t), std::string(80, ' '));
    t.Mensagem.Add("Um");
    EXPECT_EQ(Layout().MontarMensagemSegmentoR(t), PadRight("Um", 80));
    EXPECT_EQ(Layout().MontarMensagemSegmentoS(t), std::string(200, ' '));
    for (int i = 2; i <= 8; ++i) t.Mensagem.Add(std::string(45, static_cast<char>('0' + i)));
    std::string s;
    for (int i = 3; i <= 7; ++i) s += std::string(40, static_cast<char>('0' + i));
    EXPECT_EQ(Layout().MontarMensagemSegmentoS(t), s);
    EXPECT_EQ(Layout().MontarMensagemSegmentoR(t), PadRight("Um", 40) + std::string(40, '2'));
}

// The code tables of each layout.
TEST_F(SantanderTest, CodeTablesByLayout) {
    struct TCaso {
        TREVuLayoutRemessa layout;
        int codigo;
        T tipo;
        const char* descricao;
    };
    const auto c240 = TREVuLayoutRemessa::c240, c400 = TREVuLayoutRemessa::c400;
    const TCaso casos[] = {
        {c240, 17, T::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liq. Após Baixa/Liq.Tít. não Registrado"},
        {c400, 17, T::toRetornoLiquidadoEmCartorio, "17-Liquidado em Cartório"},
        {c240, 99, T::toRetornoOutrasOcorrencias, "02-Entrada Tít.Confirmada"},
        {c240, 2, T::toRetornoRegistroConfirmado, "02-Entrada Tít.Confirmada"},
        {c240, 22, T::toRetornoRetiradoDeCartorio, "24-Retirada de Cartório/Manutenção em Carteira"},
        {c400, 19, T::toRetornoRecebimentoInstrucaoProtestar, "25-Protestar Título"},
        {c400, 52, T::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido Pelo Sacado"},
        {c240, 52, T::toRetornoOutrasOcorrencias, "02-Entrada Tít.Confirmada"},
        {c240, 36, T::toRetornoTituloDDANaoReconhecidoPagador, "36-Título DDA Não Reconhecido Pelo Sacado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(Layout().CodOcorrenciaToTipo(c.codigo), c.tipo);
        EXPECT_EQ(Layout().TipoOcorrenciaToDescricao(c.tipo), c.descricao);
    }
    boleto.LayoutRemessa = c240;
    EXPECT_EQ(Layout().TipoOcorrenciaToCodRemessa(T::toRemessaConcederDesconto), "10");
    EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(T::toRetornoBaixaAutomatica, 5), "05 - Outros Motivos");
    EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(T::toRetornoRegistroRecusado, 70), "");
    EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 3), "03-No próprio banco");
    boleto.LayoutRemessa = c400;
    EXPECT_EQ(Layout().TipoOcorrenciaToCodRemessa(T::toRemessaConcederDesconto), "01");
    EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 23), "023 - Outros Motivos");
    EXPECT_EQ(Layout().CodMotivoRejeicaoToDescricao(T::toRetornoLiquidado, 43),
              "043-NAO BAIXAR,  COMPL. INFORMADO INVALIDO");
}

namespace {

std::vector<std::string> Retorno240(const std::vector<std::string>& detalhes) {
    std::vector<std::string> linhas = {
        Linha(240, {{1, "03300000"}, {17, "2011222333000181"}, {33, "00019013000452312345678"}, {53, "123456789"},
                    {73, "PADARIA SAO JOAO LTDA"}, {143, "214032025"}, {158, "000042"}}),
        Linha(240, {{1, "03300011T01"}})};
    linhas.insert(linhas.end(), detalhes.begin(), detalhes.end());
    linhas.push_back(Linha(240, {{1, "03300015"}}));
    linhas.push_back(Linha(240, {{1, "03399999"}}));
    return linhas;
}

std::string SegmentoT(const char* ocorrencia, const char* motivos = "") {
    return Linha(240, {{1, "0330001300001T "}, {16, ocorrencia}, {41, "123456789012"}, {54, "5NF-1"},
                       {70, "10042025000000000015075"}, {101, "SN-1"}, {128, "1    12345678909JOSE CONCEICAO"},
                       {194, "000000000000250"}, {209, motivos}});
}

std::string SegmentoU() {
    return Linha(240, {{1, "0330001300002U 06"}, {78, "000000000015075000000000014825"}, {138, "1504202516042025"}});
}

}  // namespace

// Segment T with its occurrence and motives, U with the amounts and Y with the PIX code; the
// beneficiary always takes the file's data.
TEST_F(SantanderTest, Cnab240Return) {
    std::istringstream arquivo(BoletoTeste::Retorno(Retorno240({
        SegmentoT("03", "0800  XX45"), SegmentoU(),
        SegmentoT("07", "08"), SegmentoU(),
        SegmentoT("06", "03"), SegmentoU(),
        Linha(240, {{1, "0330001300007Y 0103"}, {82, "pix.santander.com.br/qr/v2/abc"}, {159, "TxId123abc"}}),
        SegmentoT("52"), SegmentoU(),
    })));
    boleto.LerRetorno(&arquivo);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    ASSERT_EQ(recusado.MotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(recusado.MotivoRejeicaoComando[0], "08");
    EXPECT_EQ(recusado.MotivoRejeicaoComando[1], "45");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[0], "Nosso numero invalido");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[1], "Nome do pagador nao informado");
    EXPECT_EQ(recusado.NossoNumero(), "123456789012");
    EXPECT_EQ(recusado.Carteira(), "005");
    EXPECT_EQ(recusado.Sacado().CNPJCPF, "12345678909");
    EXPECT_EQ(recusado.Sacado().NomeSacado, "JOSE CONCEICAO");
    EXPECT_EQ(recusado.ValorDespesaCobranca, Currency::Parse("2.50"));

    TREVuTitulo& semMudanca = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(semMudanca.OcorrenciaOriginal().Tipo, T::toRemessaRegistrar) << "occurrence 07 is left as created";
    EXPECT_EQ(semMudanca.MotivoRejeicaoComando.Count(), 0);

    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(2);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, T::toRetornoLiquidado);
    EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando[0], "03-No próprio banco");
    EXPECT_EQ(pago.ValorPago, Currency::Parse("150.75"));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("148.25"));
    EXPECT_EQ(pago.DataOcorrencia, EncodeDate(2025, 4, 15));
    EXPECT_EQ(pago.DataCredito, EncodeDate(2025, 4, 16));
    EXPECT_EQ(pago.QrCode().txId, "TxId123abc");
    EXPECT_EQ(pago.QrCode().url, "pix.santander.com.br/qr/v2/abc");

    EXPECT_EQ(boleto.ListadeBoletos().Objects(3).OcorrenciaOriginal().Tipo, T::toRetornoTituloDDANaoReconhecidoPagador);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.Cedente().CodigoCedente, "123456789");
    EXPECT_EQ(Layout().TamanhoMaximoNossoNum(), 12);
}

// A file of another bank or beneficiary is refused and the former titles stay.
TEST_F(SantanderTest, ReturnChecks) {
    Titulo();
    boleto.NomeArqRetorno = "santander.ret";
    auto linhas = Retorno240({SegmentoT("06"), SegmentoU()});
    linhas[0].replace(0, 3, "341");
    TStringList arquivo;
    arquivo.SetText(BoletoTeste::Retorno(linhas));
    EXPECT_EQ(Erro([&] { Layout().LerRetorno240(arquivo); }), "santander.retnão é um arquivo de retorno do BANCO SANTANDER");

    linhas = Retorno240({SegmentoT("06"), SegmentoU()});
    linhas[0].replace(18, 14, "99888777000166");
    std::istringstream outro(BoletoTeste::Retorno(linhas));
    EXPECT_THROW(boleto.LerRetorno(&outro), EREVuBoleto);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), "11.222.333/0001-81");
}

// The CNAB 400 return of bank 353: motives, kinds, the PIX line and the beneficiary's data.
TEST_F(SantanderTest, Cnab400Return) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    const auto detalhe = [](const char* ocorrencia, const char* motivos) {
        return Linha(400, {{1, "10211222333000181"}, {18, "000101300045"}, {38, "SN-1"}, {63, "6789012"},
                           {108, "5"}, {109, ocorrencia}, {111, "150425"}, {117, "NF-1"}, {135, motivos},
                           {147, "1004250000000015075"}, {174, "01"}, {202, "0000000000010"}, {254, "0000000015075"},
                           {267, "0000000000005"}, {294, "N 160425JOSE CONCEICAO"}, {384, "23"}});
    };
    std::vector<std::string> linhas = {
        Linha(400, {{1, "02RETORNO01COBRANCA"}, {47, "PADARIA SAO JOAO LTDA"}, {77, "353SANTANDER"},
                    {95, "140325"}, {109, "123456789"}, {392, "042"}, {395, "000001"}}),
        detalhe("03", "01001   014"),
        Linha(400, {{1, "2 pix.santander.com.br/qr/v2/abc"}, {80, "TxId123abc"}}),
        detalhe("17", "00001"),
        Linha(400, {{1, "9"}})};
    // Bank 353 is Santander's too; the component takes it only as the beneficiary's bank, the
    // layout reads it.
    TStringList arquivo;
    arquivo.SetText(BoletoTeste::Retorno(linhas));
    Layout().LerRetorno400(arquivo);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(recusado.OcorrenciaOriginal().Tipo, T::toRetornoRegistroRecusado);
    ASSERT_EQ(recusado.MotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[0], "001-NOSSO NUMERO NAO NUMERICO");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[1], "014-VALOR DE MORA NAO NUMERICO");
    EXPECT_EQ(recusado.NossoNumero(), "000006789012");
    EXPECT_EQ(recusado.EspecieDoc, "DM");
    EXPECT_DOUBLE_EQ(recusado.ValorMoraJuros, 0.15);
    EXPECT_EQ(recusado.Aceite, TREVuAceiteTitulo::atNao);
    EXPECT_EQ(recusado.DataCredito, EncodeDate(2025, 4, 16));
    EXPECT_EQ(recusado.QrCode().txId, "TxId123abc");
    TREVuTitulo& cartorio = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(cartorio.OcorrenciaOriginal().Tipo, T::toRetornoLiquidadoEmCartorio);
    EXPECT_EQ(cartorio.MotivoRejeicaoComando.Count(), 0) << "no motive count at 135-136";
    EXPECT_EQ(boleto.Cedente().CodigoCedente, "123456789");
    EXPECT_EQ(boleto.Cedente().AgenciaDigito, "0");
    EXPECT_EQ(boleto.NumeroArquivo, 42);
}
