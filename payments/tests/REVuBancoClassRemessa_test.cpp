#include "payments/boleto/layouts/REVuBancoClass.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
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

// A bank whose detail writers use the shared field helpers: one CNAB 400 record and two CNAB 240
// segments per title, with the payer's name and the seu número as the bank writers place them.
class TBancoRemessa : public TREVuBancoClass {
public:
    explicit TBancoRemessa(TREVuBanco& owner) : TREVuBancoClass(owner) {
        m_numero = 341;
        m_nome = "Banco Remessa de Teste";  // longer than the 15 positions of the CNAB 400 header
        m_layoutVersaoArquivo = 40;
        m_layoutVersaoLote = 30;
        m_densidadeGravacao = "1600";
        m_codParametroMovimento = "AB";
    }
    bool quebrarLinha = false;  // writes the payer's name raw, as a careless bank writer would
    void GerarRegistroTransacao400(TREVuTitulo& t, TStringList& remessa) override {
        const std::string nome = quebrarLinha ? PadRight(t.Sacado().NomeSacado, 40) : CampoTexto(t.Sacado().NomeSacado, 40);
        remessa.Add("1" + nome + CampoTexto(t.SeuNumero, 25) + CampoValor(t.ValorDocumento(), 13, "Valor") +
                    std::string(315, ' ') + CampoNumero(IntToStr(remessa.Count() + 1), 6, "Sequência"));
    }
    std::string GerarRegistroTransacao240(TREVuTitulo& t) override {
        QtdRegsLote += 2;
        QtdRegsCobranca += 1;
        VlrRegsCobranca += t.ValorDocumento();
        return PadRight("341" + std::string("0001") + "3P" + CampoTexto(t.SeuNumero, 25), 240) + "\r\n" +
               PadRight("341" + std::string("0001") + "3Q" + CampoTexto(t.Sacado().NomeSacado, 40), 240);
    }
};

class RemessaTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_antes = RegistrarBancoClass({TREVuTipoCobranca::cobItau}, [](TREVuBanco& owner) {
            return std::unique_ptr<TREVuBancoClass>(std::make_unique<TBancoRemessa>(owner));
        });
        boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobItau);
        boleto.Relogio = [] { return EncodeDateTime(2025, 3, 14, 9, 8, 7, 0); };
        boleto.DataArquivo = EncodeDate(2025, 3, 13);
        TREVuCedente& c = boleto.Cedente();
        c.Nome = "Padaria São João Ltda";
        c.SetCNPJCPF("11.222.333/0001-81");
        c.SetAgencia("123");
        c.AgenciaDigito = "5";
        c.SetConta("98765");
        c.ContaDigito = "4";
        c.CodigoCedente = "4455";
        c.Convenio = "778899";
        AdicionarTitulo("JOSÉ CONCEIÇÃO", "SN-1", "150.75");
        AdicionarTitulo("Maria\r\nda Silva", "SN\n2", "20");
    }
    void TearDown() override { RegistrarBancoClass({TREVuTipoCobranca::cobItau}, m_antes); }

    void AdicionarTitulo(const char* nome, const char* seuNumero, const char* valor) {
        TREVuTitulo& t = boleto.CriarTituloNaLista();
        t.Sacado().NomeSacado = nome;
        t.SeuNumero = seuNumero;
        t.SetValorDocumento(Currency::Parse(valor));
        t.SetVencimento(EncodeDate(2025, 4, 10));
    }
    TBancoRemessa& Layout() { return dynamic_cast<TBancoRemessa&>(boleto.Banco().BancoClass()); }
    std::string Gerar() {
        std::ostringstream texto;
        boleto.GerarRemessaStream(1234, texto);
        return texto.str();
    }

    TREVuBancoClassFactory m_antes;
    TREVuBoleto boleto;
};

}  // namespace

TEST_F(RemessaTest, Cnab400FileByPositions) {
    const std::string bytes = Gerar();
    const auto linhas = LinhasCRLF(bytes);
    ASSERT_EQ(linhas.size(), 4u);
    for (std::size_t i = 0; i < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), 400u) << "record " << i + 1;
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");

    ConferirCampos(linhas[0],
                   {{1, "01REMESSA01"}, {12, "COBRANCA       "}, {27, "00000000000000004455"},
                    {47, "PADARIA SAO JOAO LTDA         "},  // upper case, plain ASCII
                    {77, "341"}, {80, "BANCO REMESSA D"}, {95, "130325"}, {101, "       "}, {108, " AB"},
                    {111, "0001234"}, {118, std::string(277, ' ').c_str()}, {395, "000001"}},
                   "header");
    ConferirCampos(linhas[1], {{2, "JOSE CONCEICAO"}, {42, "SN-1"}, {67, "0000000015075"}, {395, "000002"}},
                   "detail 1");
    // The line breaks inside the payer's name and the seu número are dropped, not written.
    ConferirCampos(linhas[2], {{2, "MARIADA SILVA"}, {42, "SN2 "}, {395, "000003"}}, "detail 2");
    ConferirCampos(linhas[3], {{1, "9"}, {2, std::string(393, ' ').c_str()}, {395, "000004"}}, "trailer");

    WriteFileBytes(Saida("RemessaTest.Cnab400FileByPositions") + "/base400.rem", bytes);
    const std::string golden = ReadFileBytes(std::string(QUELVAR_SOURCE_DIR) + "/payments/tests/data/base400.rem");
    EXPECT_EQ(bytes, golden);
}

TEST_F(RemessaTest, Cnab240FileByPositions) {
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    boleto.Cedente().ContaDigito = "47";  // two characters: the last one becomes the agency/account digit
    const std::string bytes = Gerar();
    const auto linhas = LinhasCRLF(bytes);
    ASSERT_EQ(linhas.size(), 8u);
    for (std::size_t i = 0; i < linhas.size(); ++i) EXPECT_EQ(linhas[i].size(), 240u) << "record " << i + 1;
    EXPECT_EQ(boleto.Cedente().DigitoVerificadorAgenciaConta, "7");

    ConferirCampos(linhas[0],
                   {{1, "34100000"}, {9, "         "}, {18, "2"}, {19, "11222333000181"},
                    {33, "00000000000000778899"}, {53, "00123"}, {58, "5"}, {59, "000000098765"}, {71, "47"},
                    {73, "PADARIA SAO JOAO LTDA         "},  // every layout writes plain upper case
                    {103, "BANCO REMESSA DE TESTE        "}, {133, "          "}, {143, "1"}, {144, "14032025"},
                    {152, "090807"}, {158, "001234"}, {164, "040"}, {167, "01600"},
                    {172, "                    REMESSA-PRODUCAO    "}, {212, std::string(29, ' ').c_str()}},
                   "file header");
    ConferirCampos(linhas[1],
                   {{1, "34100011R01  030 2"}, {19, "011222333000181"}, {34, "00000000000000778899"},
                    {54, "00123"}, {59, "5"}, {60, "000000098765"}, {72, "47"}, {74, "PADARIA SAO JOAO LTDA"},
                    {104, std::string(80, ' ').c_str()}, {184, "00001234"}, {192, "14032025"}, {200, "00000000"},
                    {208, std::string(33, ' ').c_str()}},
                   "batch header");
    ConferirCampos(linhas[2], {{1, "34100013P"}, {10, "SN-1"}}, "segment P");
    ConferirCampos(linhas[5], {{1, "34100013Q"}, {10, "MARIADA SILVA"}}, "segment Q");
    // 4 detail records in the batch; the bank counted 2 titles and 170.75.
    ConferirCampos(linhas[6],
                   {{1, "34100015"}, {18, "000006"}, {24, "000002"}, {30, "00000000000017075"},
                    {47, std::string(69, '0').c_str()}, {116, std::string(125, ' ').c_str()}},
                   "batch trailer");
    ConferirCampos(linhas[7], {{1, "34199999"}, {18, "000001"}, {24, "000008"}, {30, "000000"}}, "file trailer");
    EXPECT_EQ(Layout().QtdRegsLote, 0);
    EXPECT_EQ(Layout().QtdRegsCobranca, 0);
    EXPECT_EQ(Layout().VlrRegsCobranca, Currency());

    WriteFileBytes(Saida("RemessaTest.Cnab240FileByPositions") + "/base240.rem", bytes);
    const std::string golden = ReadFileBytes(std::string(QUELVAR_SOURCE_DIR) + "/payments/tests/data/base240.rem");
    EXPECT_EQ(bytes, golden);
}

TEST_F(RemessaTest, Cnab240TrailersCountTheRecordsThereAre) {
    // Whatever the bank kept in QtdRegsLote, the trailers count the records of the list: the
    // header item holds two, each detail item its segments.
    struct {
        int qtdRegsLote;
        std::vector<const char*> detalhes;
        const char* lote;
        const char* arquivo;
    } casos[] = {
        {0, {"P\r\nQ", "P\r\nQ\r\nR"}, "000007", "000009"},
        {99, {"P\r\nQ\r\nR\r\nS", "P\r\nQ\r\nR\r\nS", "P\r\nQ"}, "000012", "000014"},
        {3, {}, "000002", "000004"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.qtdRegsLote);
        TStringList itens;
        itens.Add("file header\r\nbatch header");
        for (const char* d : c.detalhes) itens.Add(d);
        Layout().QtdRegsLote = c.qtdRegsLote;
        const auto linhas = LinhasCRLF(Layout().GerarRegistroTrailler240(itens) + "\r\n");
        ASSERT_EQ(linhas.size(), 2u);
        EXPECT_EQ(linhas[0].substr(17, 6), c.lote);
        EXPECT_EQ(linhas[1].substr(17, 12), std::string("000001") + c.arquivo);
        EXPECT_EQ(Layout().QtdRegsLote, 0);
    }
}

TEST_F(RemessaTest, RecordsArePlainUpperCaseAscii) {
    // With or without the setting: a bank reads no accent and no lower case.
    for (bool remover : {false, true}) {
        SCOPED_TRACE(remover);
        boleto.RemoveAcentosArqRemessa = remover;
        const auto linhas = LinhasCRLF(Gerar());
        ASSERT_EQ(linhas.size(), 4u);
        EXPECT_EQ(linhas[0].substr(46, 21), "PADARIA SAO JOAO LTDA");
        EXPECT_EQ(linhas[1].substr(1, 14), "JOSE CONCEICAO");
        EXPECT_EQ(linhas[2].substr(1, 13), "MARIADA SILVA");
    }
    EXPECT_EQ(RemoverAcentosRemessa("ÀÉÎÕÜçñ ×ø÷ÿ\t€"), "AEIOUcn x0/y  ");
    EXPECT_EQ(RegistroRemessa("José da Conceição, açaí × 2\t€"), "JOSE DA CONCEICAO, ACAI X 2  ");
}

TEST_F(RemessaTest, RefusesWhatWouldShiftTheFile) {
    struct {
        const char* caso;
        std::function<void(TREVuBoleto&, TBancoRemessa&)> preparar;
        const char* mensagem;
    } casos[] = {
        {"empty list", [](TREVuBoleto& b, TBancoRemessa&) { b.ListadeBoletos().Clear(); }, "Lista de Boletos está vazia"},
        {"no beneficiary name", [](TREVuBoleto& b, TBancoRemessa&) { b.Cedente().Nome.clear(); },
         "Nome do cedente não informado"},
        {"line break from a bank writer", [](TREVuBoleto&, TBancoRemessa& l) { l.quebrarLinha = true; },
         "Registro 3 da remessa com"},
        {"beneficiary code of 21 digits",
         [](TREVuBoleto& b, TBancoRemessa&) { b.Cedente().CodigoCedente = "123456789012345678901"; },
         "Código do cedente não cabe em 20 posições"},
        {"remittance number of 8 digits", [](TREVuBoleto&, TBancoRemessa&) {}, "Número da remessa não cabe em 7"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TREVuBoleto b;
        b.Banco().SetTipoCobranca(TREVuTipoCobranca::cobItau);
        b.Cedente().Nome = "Empresa";
        b.Cedente().SetAgencia("1");
        b.Cedente().AgenciaDigito = "0";
        b.Cedente().SetConta("2");
        b.Cedente().ContaDigito = "3";
        b.CriarTituloNaLista().Sacado().NomeSacado = "Ana";
        b.CriarTituloNaLista().Sacado().NomeSacado = "Bia\nCarla";
        c.preparar(b, dynamic_cast<TBancoRemessa&>(b.Banco().BancoClass()));
        std::ostringstream texto;
        try {
            b.GerarRemessaStream(std::string(c.caso) == "remittance number of 8 digits" ? 12345678 : 1, texto);
            ADD_FAILURE() << "no failure";
        } catch (const EREVuBoleto& e) {
            EXPECT_NE(e.Message().find(c.mensagem), std::string::npos) << e.Message();
        }
        EXPECT_TRUE(texto.str().empty()) << "nothing is written when the remittance fails";
    }
}

TEST_F(RemessaTest, FileGoesToTheFolderAndNameGiven) {
    const std::string pasta = Saida("RemessaTest.FileGoesToTheFolderAndNameGiven") + "/nova/remessas";
    std::filesystem::remove_all(pasta);
    boleto.DirArqRemessa = pasta;
    boleto.NomeArqRemessa = "CB140301.REM";
    const std::string nome = boleto.GerarRemessa(1234);
    EXPECT_EQ(nome, pasta + "/CB140301.REM");
    EXPECT_EQ(ReadFileBytes(nome), Gerar());
}

TEST_F(RemessaTest, MessageRecord) {
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    t.SetCarteira("109");
    t.SetNossoNumero("1234567");
    EXPECT_EQ(Layout().MontaInstrucoesCNAB400(t, 5), "") << "one message line or none: no record";
    t.Mensagem.Add("line 0 is not written");
    t.Mensagem.Add("Não receber após 10 dias");
    t.Mensagem.Add("Juros de 1%\r\nao dia");
    t.Mensagem.Add("Multa de 2%");
    const std::string r = Layout().MontaInstrucoesCNAB400(t, 5);
    ASSERT_EQ(Length(r), 400);
    std::string digito, nosso;
    Layout().DefineNossoNumeroEDigito(t, nosso, digito);
    ConferirCampos(r,
                   {{1, "2Nao receber apos 10 dias"}, {82, "Juros de 1%ao dia "}, {162, "Multa de 2%  "},
                    {242, std::string(80, ' ').c_str()}, {322, std::string(38, '0').c_str()}, {360, "       "},
                    {367, "109"}, {370, "00123"}, {375, "0098765"}, {382, "4"}, {383, "00001234567"},
                    {394, digito.c_str()}, {395, "000006"}},
                   "message record");
}

TEST_F(RemessaTest, FieldCodes) {
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    struct {
        const char* caso;
        std::function<void(TREVuTitulo&)> preparar;
        std::function<std::string(TREVuBancoClass&, TREVuTitulo&)> campo;
        const char* esperado;
    } casos[] = {
        {"protest 5 days after due, instruction 00",
         [](TREVuTitulo& x) { x.Instrucao1 = "00"; x.SetDataProtesto(EncodeDate(2025, 4, 15)); },
         [](TREVuBancoClass& l, TREVuTitulo& x) { return l.DefineInstrucaoProtestoCNAB400(x); }, "0605"},
        {"no protest nor write-off", [](TREVuTitulo& x) { x.Instrucao1 = "9"; x.Instrucao2 = ""; },
         [](TREVuBancoClass& l, TREVuTitulo& x) { return l.DefineInstrucaoProtestoCNAB400(x); }, "0900"},
        {"write-off 12 days after due",
         [](TREVuTitulo& x) { x.Instrucao2 = "44"; x.DataBaixa = EncodeDate(2025, 4, 22); },
         [](TREVuBancoClass& l, TREVuTitulo& x) { return l.DefineInstrucaoProtestoCNAB400(x); }, "4412"},
        {"kind dm in CNAB 400", [](TREVuTitulo& x) { x.EspecieDoc = "dm"; },
         [](TREVuBancoClass& l, TREVuTitulo& x) { return l.DefineEspecieDoc(x); }, "01"},
        {"unknown kind in CNAB 400", [](TREVuTitulo& x) { x.EspecieDoc = "XYZ"; },
         [](TREVuBancoClass& l, TREVuTitulo& x) { return l.DefineEspecieDoc(x); }, "XYZ"},
        {"fine without a date: the day after due", [](TREVuTitulo& x) { x.PercentualMulta = 2; },
         [](TREVuBancoClass& l, TREVuTitulo& x) { return l.DefineDataMulta(x, "ddmmyy"); }, "110425"},
        {"no fine", [](TREVuTitulo&) {},
         [](TREVuBancoClass& l, TREVuTitulo& x) { return l.DefineDataMulta(x, "ddmmyy"); }, "000000"},
        {"monthly interest without a code", [](TREVuTitulo& x) { x.ValorMoraJuros = 1; x.CodigoMoraJuros = TREVuCodigoJuros::cjTaxaMensal; },
         [](TREVuBancoClass& l, TREVuTitulo& x) { return l.DefineCodigoMoraJuros(x); }, "2"},
        {"no interest", [](TREVuTitulo&) {},
         [](TREVuBancoClass& l, TREVuTitulo& x) { return l.DefineCodigoMoraJuros(x); }, "3"},
        {"percentage discount", [](TREVuTitulo& x) { x.ValorDesconto = Currency(3); x.TipoDesconto = TREVuTipoDesconto::tdPercentualAteDataInformada; },
         [](TREVuBancoClass& l, TREVuTitulo& x) { return l.DefineCodigoDesconto(x); }, "2"},
        {"guarantor of other kind", [](TREVuTitulo& x) { x.Sacado().SacadoAvalista.Pessoa = TREVuPessoa::pOutras; },
         [](TREVuBancoClass& l, TREVuTitulo& x) { return l.DefineTipoSacadoAvalista(x); }, "9"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TREVuTitulo& x = boleto.CriarTituloNaLista();
        x.SetVencimento(EncodeDate(2025, 4, 10));
        c.preparar(x);
        EXPECT_EQ(c.campo(Layout(), x), c.esperado);
    }
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    t.EspecieDoc = "dm";
    EXPECT_EQ(Layout().DefineEspecieDoc(t), "02");
    t.EspecieDoc = "XYZ";
    EXPECT_EQ(Layout().DefineEspecieDoc(t), "99");

    // A protest 150 days after due does not fit the two positions: refused, not written as 15.
    t.SetDataProtesto(IncDay(t.Vencimento(), 150));
    EXPECT_THROW(Layout().DefineInstrucaoProtestoCNAB400(t), EREVuBoleto);
}

// A layout that writes no details refuses the remittance instead of writing headers and
// trailers without titles.
TEST(RemessaSemDetalheTest, ARemittanceLeftToTheBaseIsRefused) {
    for (auto layout : {TREVuLayoutRemessa::c400, TREVuLayoutRemessa::c240}) {
        const bool c400 = layout == TREVuLayoutRemessa::c400;
        SCOPED_TRACE(c400 ? "CNAB 400" : "CNAB 240");
        TREVuBoleto boleto;
        TREVuCedente& c = boleto.Cedente();
        c.Nome = "Padaria";
        c.SetAgencia("123");
        c.AgenciaDigito = "5";
        c.SetConta("98765");
        c.ContaDigito = "4";
        boleto.CriarTituloNaLista().SetValorDocumento(Currency(10));
        boleto.LayoutRemessa = layout;
        std::ostringstream texto;
        try {
            boleto.GerarRemessaStream(1, texto);
            ADD_FAILURE() << "a file without titles was written";
        } catch (const EREVuBoleto& e) {
            EXPECT_EQ(e.Message(), c400 ? "CNAB 400 não implementado." : "CNAB 240 não implementado.");
        }
        EXPECT_TRUE(texto.str().empty());
    }
}

// A count wider than its field is refused naming the field (100 days in two digits would be
// written "10"); a fine without its own date starts the day after the due date.
TEST_F(RemessaTest, DayCountsAndFineDates) {
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    t.SetDataProtesto(IncDay(t.Vencimento(), 99));
    EXPECT_EQ(Layout().DefineInstrucaoProtestoCNAB400(t), "0699");
    t.SetDataProtesto(IncDay(t.Vencimento(), 100));
    try {
        Layout().DefineInstrucaoProtestoCNAB400(t);
        ADD_FAILURE() << "100 days were written in two digits";
    } catch (const EREVuBoleto& e) {
        EXPECT_NE(e.Message().find("Dias de protesto"), std::string::npos) << e.Message();
    }

    t.PercentualMulta = 2;
    EXPECT_EQ(Layout().DefineDataMulta(t, "ddmmyyyy"), "11042025");
    t.DataMulta = EncodeDate(2025, 4, 20);
    EXPECT_EQ(Layout().DefineDataMulta(t, "ddmmyy"), "200425");
    t.PercentualMulta = 0;
    EXPECT_EQ(Layout().DefineDataMulta(t, "ddmmyy"), "000000");
}
