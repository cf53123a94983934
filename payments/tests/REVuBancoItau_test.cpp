#include "payments/boleto/bancos/REVuBancoItau.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BoletoTeste::TCampo;
using BoletoTeste::LinhasCRLF;
using BoletoTeste::CodigoDaLinha;

void ConferirCampos(const std::string& linha, const std::vector<TCampo>& campos, const std::string& registro) {
    ASSERT_EQ(linha.size(), registro.rfind("240", 0) == 0 ? 240u : 400u) << registro;
    // The files are Windows-1252: one byte per character.
    for (const auto& c : campos) {
        const std::string esperado = Utf8ToWin1252(c.texto, '?');
        EXPECT_EQ(Win1252ToUtf8(linha.substr(static_cast<std::size_t>(c.pos - 1), esperado.size())), c.texto)
            << registro << " at position " << c.pos;
    }
}

// Keeps the file in the test output and compares it with the reviewed copy in the sources.
void Guardar(const std::string& teste, const std::string& arquivo, const std::string& bytes) {
    const auto pasta = std::filesystem::path(QUELVAR_TEST_OUTPUT) / teste;
    std::filesystem::create_directories(pasta);
    std::ofstream(pasta / arquivo, std::ios::binary) << bytes;
    EXPECT_EQ(bytes, ReadFileBytes(std::string(QUELVAR_SOURCE_DIR) + "/payments/tests/data/" + arquivo)) << arquivo;
}

class ItauTest : public ::testing::Test {
protected:
    void SetUp() override {
        BoletoTeste::PrepararBoleto(boleto, TREVuTipoCobranca::cobItau, {"0057", "", "72192", "4"});
    }
    TREVuBancoItau& Itau() { return dynamic_cast<TREVuBancoItau&>(boleto.Banco().BancoClass()); }
    TREVuTitulo& Titulo(const std::string& carteira, const std::string& nossoNumero) {
        return BoletoTeste::NovoTitulo(
            boleto, {.carteira = carteira, .nossoNumero = nossoNumero, .numeroDocumento = "NF-123"});
    }
    std::string Gerar(TREVuLayoutRemessa layout) {
        boleto.LayoutRemessa = layout;
        return BoletoTeste::Remessa(boleto);
    }

    TREVuBoleto boleto;
};

}  // namespace

TEST_F(ItauTest, IdentityOfTheLayout) {
    TREVuBancoItau& b = Itau();
    EXPECT_EQ(b.Numero(), 341);
    EXPECT_EQ(b.Digito(), 7);
    EXPECT_EQ(b.Nome(), "BANCO ITAU SA");
    EXPECT_EQ(b.TamanhoMaximoNossoNum(), 8);
    EXPECT_EQ(b.TamanhoCarteira(), 3);
    EXPECT_EQ(b.TamanhoConta(), 5);
    EXPECT_EQ(b.CodigosMoraAceitos(), "123590919305");
    EXPECT_NO_THROW(b.EhObrigatorioAgenciaDV());
    EXPECT_NO_THROW(b.NaoPermiteFiltroWSNenhum());
}

TEST_F(ItauTest, NossoNumeroDigitAndFreeField) {
    struct TCaso {
        const char* agencia;
        const char* conta;
        const char* carteira;
        const char* nossoNumero;
        const char* base;
        const char* digito;
        const char* impresso;
    };
    const TCaso casos[] = {
        {"0057", "72192", "109", "98712345", "00577219210998712345", "8", "109/98712345-8"},
        {"0057", "72192", "112", "12345678", "11212345678", "5", "112/12345678-5"},
        {"1234", "99999", "112", "12345678", "11212345678", "5", "112/12345678-5"},
        {"0057", "12345", "109", "12345678", "00571234510912345678", "0", "109/12345678-0"},
        {"0057", "72192", "109", "123", "00577219210900000123", nullptr, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.agencia) + "/" + c.conta + " " + c.carteira + " " + c.nossoNumero);
        boleto.Cedente().SetAgencia(c.agencia);
        boleto.Cedente().SetConta(c.conta);
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        EXPECT_EQ(Itau().MontarBaseDigitoNossoNumero(t), c.base);
        const std::string digito = Itau().CalcularDigitoVerificador(t);
        if (c.digito) { EXPECT_EQ(digito, c.digito); }
        if (c.impresso) { EXPECT_EQ(Itau().MontarCampoNossoNumero(t), c.impresso); }
    }
    boleto.Cedente().SetAgencia("0057");
    boleto.Cedente().SetConta("72192");
    TREVuTitulo& t = Titulo("109", "98712345");
    EXPECT_EQ(Itau().DefineCampoLivreCodigoBarras(t), "1099871234580057721924000");
    EXPECT_EQ(Itau().MontarCampoCodigoCedente(t), "0057/72192-4");
}

TEST_F(ItauTest, BarcodeAndDigitableLineDecodeBack) {
    struct TCaso {
        const char* carteira;
        const char* nossoNumero;
        const char* valor;
        int ano, mes, dia;
    };
    const TCaso casos[] = {
        {"109", "98712345", "150.75", 2025, 4, 10},
        {"112", "00000001", "0.01", 2030, 12, 31},
        {"157", "12345678", "99999999.99", 2024, 2, 29},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.carteira) + " " + c.nossoNumero + " " + c.valor);
        TREVuTitulo& t = Titulo(c.carteira, c.nossoNumero);
        t.SetValorDocumento(Currency::Parse(c.valor));
        t.SetVencimento(EncodeDate(c.ano, c.mes, c.dia));
        const std::string codigo = Itau().MontarCodigoBarras(t);
        ASSERT_EQ(codigo.size(), 44u);
        EXPECT_EQ(codigo.substr(0, 4), "3419");
        EXPECT_EQ(codigo.substr(5, 4), Itau().CalcularFatorVencimento(t.Vencimento()));
        EXPECT_EQ(codigo.substr(9, 10), PadLeft(std::to_string(t.ValorDocumento().ToScaled(2)), 10, '0'));
        // The free field decodes back to the title's carteira, number, digit and account.
        const std::string livre = codigo.substr(19);
        EXPECT_EQ(livre.substr(0, 3), c.carteira);
        EXPECT_EQ(livre.substr(3, 8), c.nossoNumero);
        EXPECT_EQ(livre.substr(11, 1), Itau().CalcularDigitoVerificador(t));
        EXPECT_EQ(livre.substr(12, 10), "0057721924");
        EXPECT_EQ(livre.substr(22), "000");
        EXPECT_EQ(Itau().CalcularDigitoCodigoBarras(codigo.substr(0, 4) + codigo.substr(5)), codigo.substr(4, 1));
        const std::string linha = Itau().MontarLinhaDigitavel(codigo, &t);
        EXPECT_EQ(CodigoDaLinha(linha), codigo) << linha;
    }
}

TEST_F(ItauTest, EspecieCodesByLayout) {
    struct TCaso {
        const char* especie;
        const char* c240;
        const char* c400;
    };
    const TCaso casos[] = {
        {"DM", "01", "01"},  {"dm", "01", "99"},   {" DM ", "99", "01"}, {"BDP", "18", "99"}, {"CTR", "06", "99"},
        {"CT", "99", "06"},  {"CPS", "17", "99"},  {"PS", "99", "17"},   {"DD", "15", "15"},  {"XYZ", "99", "99"},
    };
    TREVuTitulo& t = Titulo("109", "1");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("[") + c.especie + "]");
        t.EspecieDoc = c.especie;
        boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
        EXPECT_EQ(Itau().DefineEspecieDoc(t), c.c240);
        boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
        EXPECT_EQ(Itau().DefineEspecieDoc(t), c.c400);
    }
}

TEST_F(ItauTest, ProtestAndNegativacaoDays) {
    struct TCaso {
        const char* nome;
        TREVuCodigoNegativacao codigo;
        int diasProtesto, diasNegativacao, diasLimite;  // days after the due date
        const char* dias;
        const char* campo;
    };
    const TCaso casos[] = {
        {"do not protest", TREVuCodigoNegativacao::cnNaoProtestar, 10, 0, 0, "0", "00"},
        {"protest in calendar days", TREVuCodigoNegativacao::cnProtestarCorrido, 10, 0, 0, "10", "10"},
        {"negativar", TREVuCodigoNegativacao::cnNegativar, 0, 15, 0, "15", "15"},
        {"do not negativar", TREVuCodigoNegativacao::cnNaoNegativar, 5, 5, 0, "0", "00"},
        {"payment limit", TREVuCodigoNegativacao::cnNenhum, 10, 0, 20, "20", "20"},
        {"no instruction, no limit", TREVuCodigoNegativacao::cnNenhum, 10, 0, 0, "10", "10"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TREVuTitulo& t = Titulo("109", "1");
        t.CodigoNegativacao = c.codigo;
        if (c.diasProtesto) t.SetDiasDeProtesto(c.diasProtesto);
        if (c.diasNegativacao) t.SetDiasDeNegativacao(c.diasNegativacao);
        if (c.diasLimite) t.DataLimitePagto = IncDay(t.Vencimento(), c.diasLimite);
        Itau().DefineDataProtestoNegativacao(t);
        EXPECT_EQ(Itau().DiasProtestoNegativacao, c.dias);
        EXPECT_EQ(Itau().CampoDiasProtesto(t), c.campo);
    }
}

TEST_F(ItauTest, ProtestInstructionFillsAnEmptyInstruction) {
    struct TCaso {
        const char* instrucao1;
        TREVuTipoDiasIntrucao tipo;
        const char* resultado;
        const char* depois;
    };
    const TCaso casos[] = {
        {"", TREVuTipoDiasIntrucao::diUteis, "82", "82"},
        {"00", TREVuTipoDiasIntrucao::diCorridos, "81", "81"},
        {"05", TREVuTipoDiasIntrucao::diUteis, "82", "05"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("instruction [") + c.instrucao1 + "]");
        TREVuTitulo& t = Titulo("109", "1");
        t.Instrucao1 = c.instrucao1;
        t.SetTipoDiasProtesto(c.tipo);
        t.SetDataProtesto(EncodeDate(2025, 4, 22));
        EXPECT_EQ(Itau().DefineInstrucaoProtestoCNAB400(t), c.resultado);
        EXPECT_EQ(t.Instrucao1, c.depois);
    }
    TREVuTitulo& semProtesto = Titulo("109", "1");
    EXPECT_EQ(Itau().DefineInstrucaoProtestoCNAB400(semProtesto), "");
    EXPECT_EQ(semProtesto.Instrucao1, "");
}

TEST_F(ItauTest, Cnab400StandardTitleByPositions) {
    TREVuTitulo& t = Titulo("109", "98712345");
    t.PercentualMulta = 2;
    t.DataMulta = EncodeDate(2025, 4, 11);
    t.Sacado().Email = "jose@exemplo.com.br";
    t.ValorMoraJuros = 0.05;
    t.DataMoraJuros = EncodeDate(2025, 4, 11);
    t.Emissao().ValorDesconto2 = Currency::Parse("3.5");
    t.Emissao().DataDesconto2 = EncodeDate(2025, 4, 5);
    t.Sacado().SacadoAvalista.NomeAvalista = "Avalista Um";
    t.Sacado().SacadoAvalista.CNPJCPF = "11.222.333/0001-81";
    t.Sacado().SacadoAvalista.Pessoa = TREVuPessoa::pJuridica;
    t.CodigoNegativacao = TREVuCodigoNegativacao::cnProtestarUteis;
    t.SetTipoDiasProtesto(TREVuTipoDiasIntrucao::diUteis);
    t.SetDataProtesto(EncodeDate(2025, 4, 24));
    boleto.Cedente().PIX().Chave = "chave@pix.com";
    TREVuTitulo& segundo = Titulo("109", "00000002");
    segundo.OcorrenciaOriginal().Tipo = TREVuTipoOcorrencia::toRemessaProtestar;

    const std::string bytes = Gerar(TREVuLayoutRemessa::c400);
    Guardar("ItauTest.Cnab400StandardTitleByPositions", "itau400.rem", bytes);
    const auto l = LinhasCRLF(bytes);
    ASSERT_EQ(l.size(), 8u);
    ConferirCampos(l[0], {{1, "01REMESSA01COBRANCA       005700721924        PADARIA S"},
                          {77, "341BANCO ITAU SA  140325"}, {101, std::string(294, ' ')}, {395, "000001"}},
                   "header");
    const std::string dias = PadLeft(std::to_string(t.DiasDeProtesto()), 2, '0');
    ConferirCampos(l[1], {{1, "10411222333000181005700721924    0000SN-1 "},
                          {63, "98712345" + std::string(13, '0') + "109"},
                          {108, "I01NF-123    100425000000001507534100000" "01N100325" "8200"},
                          {161, "0000000000005000000"},
                          {219, "0100012345678909JOSE CONCEICAO"},
                          {275, "RUA DAS FLORES 10"},
                          {315, "CENTRO      01234567SAO PAULO      SP"},
                          {352, "AVALISTA UM                       110425"},
                          {392, dias + " 000002"}},
                   "type 1");
    EXPECT_EQ(t.Instrucao1, "82");
    ConferirCampos(l[2], {{1, "2211042025" "0000000000200"}, {24, std::string(371, ' ')}, {395, "000003"}}, "type 2");
    ConferirCampos(l[3], {{1, "3CHAVE@PIX.COM"}, {79, std::string(64, ' ')}, {395, "000004"}}, "type 3");
    ConferirCampos(l[4], {{1, "5JOSE@EXEMPLO.COM.BR"}, {122, "0211222333000181"},
                          {354, "050425" "0000000000350"}, {373, std::string(19, ' ')}, {395, "000005"}},
                   "type 5");
    ConferirCampos(l[5], {{109, "09"}, {395, "000006"}}, "second title");
    ConferirCampos(l[6], {{1, "3CHAVE@PIX.COM"}, {395, "000007"}}, "second title's PIX");
    ConferirCampos(l[7], {{1, "9" + std::string(393, ' ') + "000008"}}, "trailer");
}

TEST_F(ItauTest, Cnab400GuarantorFieldByInstruction) {
    struct TCaso {
        const char* instrucao1;
        const char* instrucao2;
        std::string campo;
    };
    const std::string mensagem = "Não receber após o vencimento sem juros";
    const TCaso casos[] = {
        {"", "94", PadRight("NAO RECEBER APOS O VENCIMENTO ", 40)},
        {"93", "", "NAO RECEBER APOS O VENCIMENTO     000000"},
        {"", "", "AVALISTA UM                       000000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.instrucao1) + "/" + c.instrucao2);
        boleto.ListadeBoletos().Clear();
        TREVuTitulo& t = Titulo("109", "1");
        t.Instrucao1 = c.instrucao1;
        t.Instrucao2 = c.instrucao2;
        t.Mensagem.Add(mensagem);
        t.Sacado().SacadoAvalista.NomeAvalista = "Avalista Um";
        const auto l = LinhasCRLF(Gerar(TREVuLayoutRemessa::c400));
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(Copy(Win1252ToUtf8(l[1]), 352, 40), c.campo);
    }
}

TEST_F(ItauTest, Cnab400DirectCollectionRecords) {
    TREVuTitulo& t = Titulo("102", "12345678");
    t.LocalPagamento = "Pagável em qualquer banco";
    for (int k = 1; k <= 7; ++k) t.Mensagem.Add("Linha " + std::to_string(k));
    t.Sacado().SacadoAvalista.CNPJCPF = "123.456.789-09";
    TREVuTitulo& semMensagem = Titulo("102", "12345679");
    semMensagem.SeuNumero = "SN-2";

    const std::string bytes = Gerar(TREVuLayoutRemessa::c400);
    Guardar("ItauTest.Cnab400DirectCollectionRecords", "itau400direta.rem", bytes);
    const auto l = LinhasCRLF(bytes);
    ASSERT_EQ(l.size(), 5u);
    const std::string digito = Itau().CalcularDigitoVerificador(t);
    ConferirCampos(l[1], {{1, "61005700721924102" "12345678" + digito + "0R$  0000000015075SN-1      100425" "01N100325"
                                  "01000012345678909JOSE CONCEICAO"},
                          {237, "PAGAVEL EM QUALQUER BANCO"},
                          {347, "01" "123456789090000" + std::string(31, ' ')},
                          {395, "000002"}},
                   "type 61");
    ConferirCampos(l[2], {{1, "62LINHA 1"}, {72, "LINHA 2"}, {279, PadRight("LINHA 5", 69)}, {348, std::string(47, ' ')},
                          {395, "000003"}},
                   "type 62");
    ConferirCampos(l[3], {{1, "61"}, {395, "000004"}}, "second title");
    EXPECT_EQ(l[4].substr(0, 1), "9");
}

TEST_F(ItauTest, Cnab240SegmentsAndCounters) {
    TREVuTitulo& t = Titulo("109", "98712345");
    t.ValorMoraJuros = 0.05;
    t.DataMoraJuros = EncodeDate(2025, 4, 11);
    t.DataBaixa = EncodeDate(2025, 5, 10);
    t.EspecieDoc = "XYZ";
    t.Sacado().SacadoAvalista.CNPJCPF = "123.456.789-09";
    t.Sacado().SacadoAvalista.NomeAvalista = "Avalista Um";
    TREVuTitulo& comMulta = Titulo("109", "00000002");
    comMulta.PercentualMulta = 2;
    comMulta.DataMulta = EncodeDate(2025, 4, 11);
    TREVuTitulo& baixar = Titulo("109", "00000003");
    baixar.PercentualMulta = 2;
    baixar.OcorrenciaOriginal().Tipo = TREVuTipoOcorrencia::toRemessaBaixar;

    const std::string bytes = Gerar(TREVuLayoutRemessa::c240);
    Guardar("ItauTest.Cnab240SegmentsAndCounters", "itau240.rem", bytes);
    const auto l = LinhasCRLF(bytes);
    ASSERT_EQ(l.size(), 11u);
    for (const auto& linha : l) EXPECT_EQ(linha.size(), 240u) << linha;
    ConferirCampos(l[0], {{1, "34100000"}, {33, std::string(20, ' ')}, {53, "00057 000000072192 4PADARIA"},
                          {103, PadRight("BANCO ITAU SA", 30)}, {164, "04000000"},
                          {172, std::string(54, ' ') + "000" + std::string(12, ' ')}},
                   "240 file header");
    ConferirCampos(l[1], {{1, "3410001"}, {14, "030"}, {34, std::string(20, ' ')}, {54, "00057 000000072192 4"}},
                   "240 batch header");
    const std::string digito = Itau().CalcularDigitoVerificador(t);
    ConferirCampos(l[2], {{1, "3410001300001P 0100057 000000072192 4109" "98712345" + digito},
                          {50, std::string(8, ' ') + "00000NF-123         10042025000000000015075"},
                          {101, "000000" "99" "N" "10032025" "0" "11042025" "000000000000005" "0" "00000000"},
                          {196, PadRight("SN-1", 25) + "3" "00" "1" "30" "0000000000000 "}},
                   "240 segment P");
    ConferirCampos(l[3], {{1, "3410001300002Q 011000012345678909JOSE CONCEICAO"},
                          {74, "RUA DAS FLORES 10"}, {114, "CENTRO         01234567SAO PAULO      SP"},
                          {154, "1000012345678909AVALISTA UM"}, {210, "000"}},
                   "240 segment Q");
    ConferirCampos(l[4], {{9, "00003P"}, {224, "000"}}, "240 second title's P");
    ConferirCampos(l[6], {{1, "3410001300005R 010000000000000000000000000"},
                          {66, "2" "11042025" "000000000000200"}, {200, "0000000000000000 000000000000  0"}},
                   "240 segment R");
    ConferirCampos(l[7], {{9, "00006P 02"}}, "240 third title's P");
    ConferirCampos(l[8], {{9, "00007Q"}}, "240 third title without R");
    ConferirCampos(l[9], {{1, "34100015"}, {18, "000009" "000003" "00000000000045225"}}, "240 batch trailer");
    ConferirCampos(l[10], {{1, "34199999"}, {18, "000001" "000011"}}, "240 file trailer");
    EXPECT_EQ(Itau().QtdRegsLote, 0);
    EXPECT_EQ(Itau().QtdRegsCobranca, 0);
}

namespace {

// A return line of `largura` blanks with the given fields.
std::string Linha(int largura, std::initializer_list<TCampo> campos) {
    std::string linha(static_cast<std::size_t>(largura), ' ');
    for (const auto& c : campos) linha.replace(static_cast<std::size_t>(c.pos - 1), c.texto.size(), c.texto);
    return linha;
}

std::string Retorno400(const std::vector<std::string>& detalhes, const std::string& banco = "341") {
    std::vector<std::string> linhas = {Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "0057"}, {31, "00"}, {33, "72192"},
                                                   {38, "4"}, {47, "PADARIA SAO JOAO LTDA"}, {77, banco},
                                                   {80, "BANCO ITAU SA"}, {95, "140325"}, {109, "00042"},
                                                   {114, "150325"}, {395, "000001"}})};
    linhas.insert(linhas.end(), detalhes.begin(), detalhes.end());
    linhas.push_back(Linha(400, {{1, "9201341"}}));
    return BoletoTeste::Retorno(linhas);
}

std::string Detalhe400(const char* ocorrencia, std::initializer_list<TCampo> extra) {
    std::string linha = Linha(400, {{1, "102112223330001810057007219241"}, {38, "SN-1"}, {83, "109"},
                                    {86, "987123458"}, {109, ocorrencia}, {111, "120425"}, {117, "NF-123"},
                                    {147, "100425"}, {153, "0000000015075"}, {166, "237"}, {169, "1234"},
                                    {174, "01"}, {176, "0000000000250"}, {254, "0000000015075"}, {267, "0000000000010"},
                                    {296, "130425"}, {325, "JOSE CONCEICAO"}, {393, "B1"}, {395, "000002"}});
    for (const auto& c : extra) linha.replace(static_cast<std::size_t>(c.pos - 1), c.texto.size(), c.texto);
    return linha;
}

}  // namespace

TEST_F(ItauTest, Cnab400ReturnIsRead) {
    boleto.Cedente().Nome = "Outro nome";
    std::istringstream arquivo(Retorno400({
        Detalhe400("06", {}),
        Linha(400, {{1, "3"}, {2, "00020101021226850014BR.GOV.BCB.PIX"}, {395, "000003"}}),
        Detalhe400("03", {{378, "00050012"}}),
        Detalhe400("25", {{302, "1842"}, {378, "05"}}),
        Detalhe400("07", {{111, "000000"}, {296, "000000"}}),
    }));
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    boleto.LerRetorno(&arquivo);

    EXPECT_EQ(boleto.Cedente().Nome, "PADARIA SAO JOAO LTDA");
    EXPECT_EQ(boleto.Cedente().AgenciaDigito, "0");
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", boleto.DataArquivo), "14/03/2025");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", boleto.DataCreditoLanc), "15/03/2025");
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);

    TREVuTitulo& pago = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(pago.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(pago.OcorrenciaOriginal().Descricao(), "06-Liquidação Normal");
    EXPECT_EQ(pago.NossoNumero(), "98712345");
    EXPECT_EQ(pago.Carteira(), "109");
    EXPECT_EQ(pago.EspecieDoc, "DM");
    EXPECT_EQ(pago.ValorDocumento(), Currency::Parse("150.75"));
    EXPECT_EQ(pago.ValorRecebido, Currency::Parse("150.75"));
    EXPECT_EQ(pago.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(pago.Liquidacao.Banco, 237);
    EXPECT_EQ(pago.CodigoLiquidacaoDescricao, "OUTROS BANCOS – PELO CÓDIGO DE BARRAS");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", pago.DataCredito), "13/04/2025");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", pago.DataBaixa), "12/04/2025");
    EXPECT_EQ(pago.QrCode().emv, "00020101021226850014BR.GOV.BCB.PIX");
    EXPECT_EQ(pago.MotivoRejeicaoComando.Count(), 0);

    TREVuTitulo& recusado = boleto.ListadeBoletos().Objects(1);
    ASSERT_EQ(recusado.MotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(recusado.MotivoRejeicaoComando[0], "05");
    EXPECT_EQ(recusado.MotivoRejeicaoComando[1], "12");
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando[1],
              "SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)");

    TREVuTitulo& alegacao = boleto.ListadeBoletos().Objects(2);
    ASSERT_EQ(alegacao.MotivoRejeicaoComando.Count(), 1);
    EXPECT_EQ(alegacao.MotivoRejeicaoComando[0], "1842");
    EXPECT_EQ(alegacao.DescricaoMotivoRejeicaoComando[0], "BOLETO DDA, DIVIDA NÃO RECONHECIDA PELO PAGADOR");

    TREVuTitulo& parcial = boleto.ListadeBoletos().Objects(3);
    EXPECT_EQ(parcial.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoLiquidadoParcialmente);
    EXPECT_EQ(parcial.DataBaixa.Value(), 0);
    EXPECT_EQ(parcial.DataCredito.Value(), 0);
}

TEST_F(ItauTest, Cnab400ReturnWithTheFullNossoNumero) {
    boleto.LerNossoNumeroCompleto = true;
    std::istringstream arquivo(Retorno400({Detalhe400("02", {})}));
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    boleto.LerRetorno(&arquivo);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    EXPECT_EQ(boleto.ListadeBoletos().Objects(0).NossoNumero(), "987123458");
    EXPECT_EQ(Itau().TamanhoMaximoNossoNum(), 9);
    TREVuTitulo& t = Titulo("109", "12");
    EXPECT_EQ(t.NossoNumero(), "000000012");
}

TEST_F(ItauTest, Cnab400ReturnRefusesOtherFiles) {
    struct TCaso {
        const char* nome;
        std::string arquivo;
    };
    const TCaso casos[] = {
        {"another bank", Retorno400({Detalhe400("06", {})}, "237")},
        {"another account", Retorno400({Detalhe400("06", {{24, "11111"}})}).replace(32, 5, "11111")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TREVuTitulo& antes = Titulo("109", "1");
        (void)antes;
        std::istringstream arquivo(c.arquivo);
        boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
        EXPECT_THROW(boleto.LerRetorno(&arquivo), Exception);
        EXPECT_EQ(boleto.Cedente().Nome, "Padaria São João Ltda");
        EXPECT_GE(boleto.ListadeBoletos().Count(), 1);
    }
}

TEST_F(ItauTest, Cnab240ReturnThroughTheBaseReader) {
    const std::string header = Linha(240, {{1, "34100000"}, {18, "211222333000181"}, {53, "00057 000000072192 4"},
                                           {73, "PADARIA SAO JOAO LTDA"}, {143, "214032025"}, {158, "000042"}});
    const std::string t = Linha(240, {{1, "3410001300001T 06"}, {38, "109987123458"}, {58, "1NF-123"},
                                      {74, "10042025000000000015075"}, {214, "0512"}});
    const std::string u = Linha(240, {{1, "3410001300002U 06"}, {78, "000000000015075"}, {138, "12042025"},
                                      {146, "13042025"}});
    const std::string trailer = Linha(240, {{1, "34199999"}});
    std::istringstream arquivo(
        BoletoTeste::Retorno({header, Linha(240, {{1, "34100011"}}), t, u, Linha(240, {{1, "34100015"}}), trailer}));
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    boleto.LerRetorno(&arquivo);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
    TREVuTitulo& titulo = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(titulo.Carteira(), "109");
    EXPECT_EQ(titulo.NossoNumero(), "98712345");
    EXPECT_EQ(titulo.NumeroDocumento, "NF-123    ");
    EXPECT_EQ(titulo.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(titulo.ValorRecebido, Currency::Parse("150.75"));
    ASSERT_EQ(titulo.MotivoRejeicaoComando.Count(), 2);
    EXPECT_EQ(titulo.DescricaoMotivoRejeicaoComando[0], "05 - Outros Motivos");
}

TEST_F(ItauTest, OccurrenceTablesByLayout) {
    struct TCaso {
        TREVuLayoutRemessa layout;
        int codigo;
        TREVuTipoOcorrencia tipo;
    };
    using enum TREVuTipoOcorrencia;
    const TCaso leitura[] = {
        {TREVuLayoutRemessa::c400, 7, toRetornoLiquidadoParcialmente},
        {TREVuLayoutRemessa::c240, 7, toRetornoOutrasOcorrencias},
        {TREVuLayoutRemessa::c240, 94, toRetornoConfirmaRecebimentoInstrucaoNaoNegativar},
        {TREVuLayoutRemessa::c400, 94, toRetornoOutrasOcorrencias},
        {TREVuLayoutRemessa::c400, 74, toRetornoConfRecPedidoNegativacao},
        {TREVuLayoutRemessa::c240, 74, toRetornoInstrucaoNegativacaoExpressaRejeitada},
        {TREVuLayoutRemessa::c400, 2, toRetornoRegistroConfirmado},
        {TREVuLayoutRemessa::c240, 93, toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao},
    };
    for (const auto& c : leitura) {
        SCOPED_TRACE("code " + std::to_string(c.codigo) + (c.layout == TREVuLayoutRemessa::c240 ? " in 240" : " in 400"));
        boleto.LayoutRemessa = c.layout;
        EXPECT_EQ(Itau().CodOcorrenciaToTipo(c.codigo), c.tipo);
        const std::string codigo = Itau().TipoOcorrenciaToCod(c.tipo);
        if (c.tipo != toRetornoOutrasOcorrencias) {
            EXPECT_EQ(codigo, PadLeft(std::to_string(c.codigo), 2, '0'));
            EXPECT_EQ(Itau().TipoOcorrenciaToDescricao(c.tipo).substr(0, 3), codigo + "-");
        }
    }
    boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
    EXPECT_EQ(Itau().TipoOcorrenciaToDescricao(toRetornoLiquidadoParcialmente),
              "07-Liquidação Parcial – Cobrança Inteligente");
    EXPECT_EQ(Itau().TipoOcorrenciaToCod(toRemessaRegistrar), "02");
    EXPECT_EQ(Itau().TipoOcorrenciaToDescricao(toRemessaRegistrar), "02-Entrada Confirmada");
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    EXPECT_EQ(Itau().TipoOcorrenciaToCod(toRetornoLiquidadoParcialmente), "02");

    struct TRemessa {
        TREVuTipoOcorrencia tipo;
        const char* c240;
        const char* c400;
    };
    const TRemessa remessa[] = {
        {toRemessaRegistrar, "01", "01"},          {toRemessaProtestar, "01", "09"},
        {toRemessaSustarProtesto, "18", "18"},     {toRemessaCancelarInstrucaoProtesto, "10", "01"},
        {toRemessaHibrido, "01", "71"},            {toRemessaBaixar, "02", "02"},
    };
    for (const auto& c : remessa) {
        SCOPED_TRACE(std::string(c.c240) + "/" + c.c400);
        boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
        EXPECT_EQ(Itau().TipoOcorrenciaToCodRemessa(c.tipo), c.c240);
        boleto.LayoutRemessa = TREVuLayoutRemessa::c400;
        EXPECT_EQ(Itau().TipoOcorrenciaToCodRemessa(c.tipo), c.c400);
    }
    EXPECT_EQ(Itau().CodOcorrenciaToTipoRemessa(18), toRemessaCancelarInstrucaoProtestoBaixa);
    EXPECT_EQ(Itau().CodOcorrenciaToTipoRemessa(37), toRemessaAlterarVencimentoSustarProtesto);
    EXPECT_EQ(Itau().CodOcorrenciaToTipoRemessa(99), toRemessaRegistrar);
}

TEST_F(ItauTest, MotiveAndSettlementTexts) {
    using enum TREVuTipoOcorrencia;
    struct TCaso {
        TREVuTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    const TCaso casos[] = {
        {toRetornoRegistroRecusado, 99, "REGISTRO DESCONHECIDO – REGISTRO NÃO ACEITO PELO BANCO"},
        {toRetornoEntradaRejeitadaCarne, 99, "REGISTRO DESCONHECIDO – REGISTRO NÃO ACEITO PELO BANCO"},
        {toRetornoBaixaRejeitada, 99, "99 - Outros Motivos"},
        {toRetornoBaixaRejeitada, 7, "COBRANÇA PRAZO CURTO – SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
        {toRetornoLiquidado, 7, "07 - Outros Motivos"},
        {toRetornoLiquidado, 1234, "12 - Outros Motivos"},
        {toRetornoInstrucaoRejeitada, 26, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
        {toRetornoInstrucaoCancelada, 2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("motive " + std::to_string(c.motivo));
        EXPECT_EQ(Itau().CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), c.texto);
    }
    EXPECT_EQ(Itau().CodigoLiquidacao_Descricao(" b1 "), "OUTROS BANCOS – PELO CÓDIGO DE BARRAS");
    EXPECT_EQ(Itau().CodigoLiquidacao_Descricao("Q0"), "AGENDAMENTO – PAGAMENTO AGENDADO VIA BANKLINE OU OUTRO CANAL "
                                                       "ELETRÔNICO E LIQUIDADO NA DATA INDICADA");
    EXPECT_EQ(Itau().CodigoLiquidacao_Descricao("ZZ"), "");
}

TEST_F(ItauTest, Cnab400ComplementWithOnlyTheGuarantor) {
    TREVuTitulo& t = Titulo("109", "1");
    t.Sacado().SacadoAvalista.CNPJCPF = "123.456.789-09";
    t.Sacado().SacadoAvalista.Pessoa = TREVuPessoa::pFisica;
    t.Sacado().SacadoAvalista.CEP = "01234-567";
    const auto l = LinhasCRLF(Gerar(TREVuLayoutRemessa::c400));
    ASSERT_EQ(l.size(), 4u);
    ConferirCampos(l[1], {{2, "03" "00012345678909"}}, "type 1 with the guarantor's document");
    ConferirCampos(l[2], {{1, "5" + std::string(120, ' ') + "01" "00012345678909"}, {190, "01234567"},
                          {354, std::string(41, ' ') + "000003"}},
                   "type 5");
}
