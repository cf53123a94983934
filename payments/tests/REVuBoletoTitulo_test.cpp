#include "payments/boleto/REVuBoletoTitulo.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "payments/boleto/layouts/REVuBancoClassTable.h"
#include "payments/boleto/print/REVuBoletoFCClass.h"
#include "payments/pix/REVuPIXQRCode.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A bank with a two-digit carteira and its own accepted codes, registered while a test runs.
class TBancoCarteira : public TREVuBancoClass {
public:
    explicit TBancoCarteira(TREVuBanco& owner) : TREVuBancoClass(owner) {
        m_tamanhoCarteira = 2;
        m_tamanhoMaximoNossoNum = 8;
        m_codigosMoraAceitos = "AB";
    }
};
constexpr auto kTipoCarteira = TREVuTipoCobranca::cobBancoSulcredi;

class TituloTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_antes = RegistrarBancoClass({kTipoCarteira}, [](TREVuBanco& o) -> std::unique_ptr<TREVuBancoClass> {
            return std::make_unique<TBancoCarteira>(o);
        });
    }
    void TearDown() override { RegistrarBancoClass({kTipoCarteira}, m_antes); }
    TREVuBancoClassFactory m_antes;
    TREVuBoleto boleto;
};

std::string Data(TDateTime d) { return FormatDateTime("ddd dd/mm/yyyy", d); }

}  // namespace

TEST_F(TituloTest, NossoNumeroKeepsDigitsFilledToTheBankMaximum) {
    boleto.Banco().SetTamanhoMaximoNossoNum(8);
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    struct {
        const char* entrada;
        const char* guardado;  // nullptr: refused
    } casos[] = {
        {"12-34", "00001234"}, {"", "00000000"}, {"abc", "00000000"}, {"12345678", "12345678"},
        {"123456789", nullptr}, {"0001.234.567", nullptr},  // digits counted as they come
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        t.SetNossoNumero("777");
        if (c.guardado) {
            t.SetNossoNumero(c.entrada);
            EXPECT_EQ(t.NossoNumero(), c.guardado);
            continue;
        }
        try {
            t.SetNossoNumero(c.entrada);
            ADD_FAILURE() << "accepted";
        } catch (const EREVuBoleto& e) {
            EXPECT_EQ(e.Message(), "Tamanho Máximo do Nosso Número é: 8");
        }
        EXPECT_EQ(t.NossoNumero(), "00000777");
    }

    // A number still all zeros takes what the bank's web service assigned.
    t.SetNossoNumero("");
    t.RetornoWeb().DadosRet.TituloRet.NossoNumero = "55501234";
    EXPECT_EQ(t.NossoNumero(), "55501234");
    t.RetornoWeb().DadosRet.TituloRet.NossoNumero = "99999999";
    EXPECT_EQ(t.NossoNumero(), "55501234");
}

TEST_F(TituloTest, CarteiraAndCodesFollowTheBank) {
    boleto.Banco().SetTipoCobranca(kTipoCarteira);
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    struct {
        const char* entrada;
        const char* guardado;
    } carteiras[] = {{"9", "09"}, {" 7 ", "07"}, {"SR", "SR"}, {"109", "10"}, {"0", "0"}, {"-3", "-3"}};
    for (const auto& c : carteiras) {
        t.SetCarteira(c.entrada);
        EXPECT_EQ(t.Carteira(), c.guardado) << c.entrada;
    }

    struct {
        TREVuTipoCobranca banco;
        const char* antes;  // an accepted code set first
        const char* codigo;
        bool aceito;
    } moras[] = {
        {TREVuTipoCobranca::cobNenhum, "1", "2", true},  {TREVuTipoCobranca::cobNenhum, "1", "12", true},
        {TREVuTipoCobranca::cobNenhum, "1", "3", false}, {TREVuTipoCobranca::cobNenhum, "1", "", false},
        {TREVuTipoCobranca::cobNenhum, "2", "21", false}, {kTipoCarteira, "A", "B", true},
        {kTipoCarteira, "A", "1", false},
    };
    for (const auto& c : moras) {
        SCOPED_TRACE(TipoCobrancaToStr(c.banco) + " mora " + c.codigo);
        TREVuBoleto b;
        b.Banco().SetTipoCobranca(c.banco);
        TREVuTitulo& x = b.CriarTituloNaLista();
        x.SetCodigoMora(c.antes);
        if (c.aceito) {
            x.SetCodigoMora(c.codigo);
            EXPECT_EQ(x.CodigoMora(), c.codigo);
        } else {
            try {
                x.SetCodigoMora(c.codigo);
                ADD_FAILURE() << "accepted";
            } catch (const EREVuBoleto& e) {
                EXPECT_EQ(e.Message(), "Código de Mora/Juros informado não é permitido para este banco!");
            }
            EXPECT_EQ(x.CodigoMora(), c.antes);
        }
    }
}

TEST_F(TituloTest, GenerationCode) {
    struct {
        TREVuResponEmissao emissao;
        const char* codigo;
        bool aceito;
    } casos[] = {
        {TREVuResponEmissao::tbCliEmite, "5", true},    {TREVuResponEmissao::tbCliEmite, "A", false},
        {TREVuResponEmissao::tbCliEmite, "999", false}, {TREVuResponEmissao::tbBancoEmite, "999", true},
        {TREVuResponEmissao::tbBancoEmite, "99", false}, {TREVuResponEmissao::tbBancoReemite, "ABC", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        TREVuBoleto b;
        b.Cedente().ResponEmissao = c.emissao;
        TREVuTitulo& t = b.CriarTituloNaLista();
        EXPECT_EQ(t.CodigoGeracao(), "2");
        if (c.aceito) {
            t.SetCodigoGeracao(c.codigo);
            EXPECT_EQ(t.CodigoGeracao(), c.codigo);
        } else {
            try {
                t.SetCodigoGeracao(c.codigo);
                ADD_FAILURE() << "accepted";
            } catch (const EREVuBoleto& e) {
                EXPECT_EQ(e.Message(), "Código de Geração Inválido!");
            }
            EXPECT_EQ(t.CodigoGeracao(), "2");
        }
    }
}

TEST_F(TituloTest, AmountIsRoundedToCentsHalfToEven) {
    struct {
        const char* entrada;
        const char* guardado;
    } casos[] = {{"10.125", "10.12"}, {"10.135", "10.14"}, {"10.1251", "10.13"}, {"10.1249", "10.12"},
                 {"-10.125", "-10.12"}, {"0.005", "0"}, {"0.015", "0.02"}, {"1234.5", "1234.5"}};
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    for (const auto& c : casos) {
        t.SetValorDocumento(Currency::Parse(c.entrada));
        EXPECT_EQ(t.ValorDocumento(), Currency::Parse(c.guardado)) << c.entrada;
    }
}

TEST_F(TituloTest, ProtestAndNegativacaoDatesAndDays) {
    const TDateTime sexta = EncodeDate(2024, 3, 8);  // a Friday
    struct TCaso {
        const char* caso;
        TREVuTipoDiasIntrucao tipo;
        int dias;             // set when > 0
        TDateTime data;       // set when > 0
        TDateTime dataEsperada;
        int diasEsperados;
    } casos[] = {
        {"3 working days", TREVuTipoDiasIntrucao::diUteis, 3, {}, EncodeDate(2024, 3, 13), 3},
        {"3 calendar days", TREVuTipoDiasIntrucao::diCorridos, 3, {}, EncodeDate(2024, 3, 11), 3},
        {"10 working days", TREVuTipoDiasIntrucao::diUteis, 10, {}, EncodeDate(2024, 3, 22), 10},
        {"a Saturday, working days", TREVuTipoDiasIntrucao::diUteis, 0, EncodeDate(2024, 3, 16), EncodeDate(2024, 3, 18), 6},
        {"a Saturday, calendar days", TREVuTipoDiasIntrucao::diCorridos, 0, EncodeDate(2024, 3, 16), EncodeDate(2024, 3, 16), 8},
        {"a Wednesday, working days", TREVuTipoDiasIntrucao::diUteis, 0, EncodeDate(2024, 3, 13), EncodeDate(2024, 3, 13), 3},
    };
    // Protest and negativação keep their pairs by the same rules, each with its own fields.
    struct TCampos {
        const char* nome;
        void (TREVuTitulo::*setTipo)(TREVuTipoDiasIntrucao);
        void (TREVuTitulo::*setDias)(int);
        void (TREVuTitulo::*setData)(TDateTime);
        int (TREVuTitulo::*dias)() const;
        TDateTime (TREVuTitulo::*data)() const;
    } campos[] = {
        {"protest", &TREVuTitulo::SetTipoDiasProtesto, &TREVuTitulo::SetDiasDeProtesto, &TREVuTitulo::SetDataProtesto,
         &TREVuTitulo::DiasDeProtesto, &TREVuTitulo::DataProtesto},
        {"negativação", &TREVuTitulo::SetTipoDiasNegativacao, &TREVuTitulo::SetDiasDeNegativacao,
         &TREVuTitulo::SetDataNegativacao, &TREVuTitulo::DiasDeNegativacao, &TREVuTitulo::DataNegativacao},
    };
    for (const auto& f : campos)
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(f.nome) + ": " + c.caso);
            TREVuTitulo& t = boleto.CriarTituloNaLista();
            t.SetVencimento(sexta);
            (t.*f.setTipo)(c.tipo);
            if (c.dias > 0) (t.*f.setDias)(c.dias);
            if (c.data.Value() > 0) (t.*f.setData)(c.data);
            EXPECT_EQ(Data((t.*f.data)()), Data(c.dataEsperada));
            EXPECT_EQ((t.*f.dias)(), c.diasEsperados);
        }

    // A new due date keeps a protest date and counts its days again; new days give a new date.
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    t.SetVencimento(sexta);
    t.SetTipoDiasProtesto(TREVuTipoDiasIntrucao::diUteis);
    t.SetDiasDeProtesto(3);
    t.SetVencimento(EncodeDate(2024, 3, 11));  // Monday
    EXPECT_EQ(Data(t.DataProtesto()), Data(EncodeDate(2024, 3, 13)));
    EXPECT_EQ(t.DiasDeProtesto(), 2);
    t.SetDiasDeProtesto(5);
    EXPECT_EQ(Data(t.DataProtesto()), Data(EncodeDate(2024, 3, 18)));
    t.SetTipoDiasProtesto(TREVuTipoDiasIntrucao::diCorridos);
    EXPECT_EQ(Data(t.DataProtesto()), Data(EncodeDate(2024, 3, 16)));
    EXPECT_EQ(t.DataNegativacao().Value(), 0);
    EXPECT_EQ(t.DiasDeNegativacao(), 0);

    // No due date: nothing is derived.
    TREVuTitulo& semVencimento = boleto.CriarTituloNaLista();
    semVencimento.SetDiasDeProtesto(5);
    EXPECT_EQ(semVencimento.DataProtesto().Value(), 0);
}

TEST(DiasUteis, CountAndAdvanceSkipWeekendsOnly) {
    const TDateTime sexta = EncodeDate(2024, 3, 8);
    EXPECT_EQ(ContarDiasUteis(sexta, EncodeDate(2024, 3, 18)), 6);
    EXPECT_EQ(ContarDiasUteis(sexta, sexta), 0);
    EXPECT_EQ(ContarDiasUteis(sexta, EncodeDate(2024, 3, 1)), 0);
    EXPECT_EQ(IncDiasUteis(EncodeDate(2024, 3, 9), 0), EncodeDate(2024, 3, 11));
    EXPECT_EQ(IncDiasUteis(EncodeDate(2024, 3, 9), 1), EncodeDate(2024, 3, 12));
    // No holiday calendar: 2024-05-01 (Labour Day, a Wednesday) counts as a working day.
    EXPECT_EQ(IncDiasUteis(EncodeDate(2024, 4, 30), 1), EncodeDate(2024, 5, 1));
    const TDateTime comHora = EncodeDateTime(2024, 3, 8, 14, 30, 0, 0);
    EXPECT_EQ(IncDiasUteis(comHora, 1), EncodeDateTime(2024, 3, 11, 14, 30, 0, 0));
}

TEST_F(TituloTest, InstalmentsInACarne) {
    struct TImpressao : TREVuBoletoFCClass {};
    TImpressao impressao;
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    t.SetParcela(3);  // no print component: anything goes
    EXPECT_EQ(t.Parcela(), 3);
    t.SetParcela(1);

    boleto.SetREVuBoletoFC(&impressao);
    EXPECT_EQ(impressao.REVuBoleto(), &boleto);
    t.SetParcela(3);  // another layout: still stored
    EXPECT_EQ(t.Parcela(), 3);
    t.SetParcela(1);

    impressao.LayOut = TREVuBolLayOut::lCarne;
    t.SetTotalParcelas(2);
    EXPECT_THROW(t.SetParcela(3), EREVuBoleto);
    EXPECT_EQ(t.Parcela(), 1);
    t.SetParcela(2);
    try {
        t.SetTotalParcelas(1);
        ADD_FAILURE() << "accepted";
    } catch (const EREVuBoleto& e) {
        EXPECT_EQ(e.Message(), "Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê");
    }
    EXPECT_EQ(t.TotalParcelas(), 2);

    impressao.SetREVuBoleto(nullptr);
    EXPECT_EQ(boleto.REVuBoletoFC(), nullptr);
}

TEST(BoletoFC, EachSideClearsTheLinkWhenDestroyed) {
    struct TImpressao : TREVuBoletoFCClass {};
    TImpressao impressao;
    {
        TREVuBoleto boleto;
        impressao.SetREVuBoleto(&boleto);
        EXPECT_EQ(boleto.REVuBoletoFC(), &impressao);
    }
    EXPECT_EQ(impressao.REVuBoleto(), nullptr);

    TREVuBoleto boleto;
    {
        TImpressao outra;
        boleto.SetREVuBoletoFC(&outra);
    }
    EXPECT_EQ(boleto.REVuBoletoFC(), nullptr);
}

TEST_F(TituloTest, NewTitleDefaults) {
    struct {
        TREVuResponEmissao emissao;
        TREVuCarteiraEnvio envio;
    } casos[] = {
        {TREVuResponEmissao::tbCliEmite, TREVuCarteiraEnvio::tceCedente},
        {TREVuResponEmissao::tbBancoEmite, TREVuCarteiraEnvio::tceBanco},
        {TREVuResponEmissao::tbBancoReemite, TREVuCarteiraEnvio::tceBanco},
        {TREVuResponEmissao::tbBancoNaoReemite, TREVuCarteiraEnvio::tceBanco},
        {TREVuResponEmissao::tbBancoPreEmite, TREVuCarteiraEnvio::tceBanco},
    };
    for (const auto& c : casos) {
        boleto.Cedente().ResponEmissao = c.emissao;
        EXPECT_EQ(boleto.CriarTituloNaLista().CarteiraEnvio, c.envio) << static_cast<int>(c.emissao);
    }
    boleto.Cedente().CaracTitulo = TREVuCaracTitulo::tcDescontada;
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    EXPECT_EQ(t.CaracTitulo, TREVuCaracTitulo::tcDescontada);
    EXPECT_EQ(t.EspecieDoc, "DM");
    EXPECT_EQ(t.Aceite, TREVuAceiteTitulo::atNao);
    EXPECT_EQ(t.CodigoMoraJuros, TREVuCodigoJuros::cjIsento);
    EXPECT_EQ(t.CodigoNegativacao, TREVuCodigoNegativacao::cnNaoProtestar);
    EXPECT_EQ(t.TipoPagamento, TTipo_Pagamento::tpNao_Aceita_Valor_Divergente);
    EXPECT_EQ(t.Parcela(), 1);
    EXPECT_EQ(t.TotalParcelas(), 1);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(t.OcorrenciaOriginal().CodigoBanco(), "");  // the base layout knows no codes
    EXPECT_GT(t.DataProcessamento.Value(), 0);
    EXPECT_EQ(&t.REVuBoleto(), &boleto);
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 6);

    TREVuDadosNFe& nfe = t.CriarNFeNaLista();
    nfe.NumNFe = "123";
    EXPECT_EQ(t.ListaDadosNFe().Objects(0).NumNFe, "123");
}

TEST_F(TituloTest, PixDataComesFromTheWebServiceOrFromAChargeUrl) {
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    t.RetornoWeb().DadosRet.TituloRet.EMV = "000201...";
    t.RetornoWeb().DadosRet.TituloRet.URL = "pix.banco.com/qr/1";
    t.RetornoWeb().DadosRet.TituloRet.TxId = "TX1";
    EXPECT_EQ(t.QrCode().emv, "000201...");
    EXPECT_EQ(t.QrCode().txId, "TX1");

    TREVuTitulo& u = boleto.CriarTituloNaLista();
    boleto.Cedente().Nome = "Padaria São João Ltda";
    boleto.Cedente().Cidade = "São Paulo";
    boleto.Cedente().CEP = "12345-678";
    EXPECT_THROW(u.QrCode().PIXQRCodeDinamico("https://pix.banco.com/qr/9", "", u), EREVuBoleto);
    EXPECT_EQ(u.QrCode().emv, "");
    EXPECT_EQ(u.QrCode().url, "");
    u.QrCode().PIXQRCodeDinamico("https://pix.banco.com/qr/9", "TX9", u);
    EXPECT_EQ(u.QrCode().url, "https://pix.banco.com/qr/9");
    EXPECT_EQ(u.QrCode().txId, "TX9");
    const std::string& emv = u.QrCode().emv;
    EXPECT_NE(emv.find("2518pix.banco.com/qr/9"), std::string::npos) << emv;
    EXPECT_NE(emv.find("5921Padaria Sao Joao Ltda"), std::string::npos) << emv;
    EXPECT_NE(emv.find("6009Sao Paulo"), std::string::npos) << emv;
    EXPECT_NE(emv.find("610812345678"), std::string::npos) << emv;  // the postal code's eight digits
    EXPECT_EQ(emv.find("TX9"), std::string::npos) << emv;
    EXPECT_EQ(emv.substr(emv.size() - 4), PIXCRC16(emv.substr(0, emv.size() - 4)));
}

TEST_F(TituloTest, PayerAndTextListsAreMadeOnFirstChange) {
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    TREVuTitulo& outro = boleto.CriarTituloNaLista();
    const TREVuTitulo& lido = t;
    // Reading an absent payer or list through a const title sees an empty one shared by all.
    EXPECT_EQ(lido.Sacado().NomeSacado, "");
    EXPECT_EQ(lido.Mensagem.Count(), 0);
    EXPECT_EQ(&lido.Sacado(), &std::as_const(outro).Sacado());

    t.Sacado().NomeSacado = "Maria";
    t.Sacado().SacadoAvalista.NomeAvalista = "Ana";
    t.Mensagem.Add("Pagar até o vencimento");
    t.MotivoRejeicaoComando.Add("00");
    EXPECT_EQ(lido.Sacado().NomeSacado, "Maria");
    EXPECT_EQ(lido.Sacado().Avalista(), "Ana");
    EXPECT_EQ(lido.Mensagem.Text(), "Pagar até o vencimento\r\n");
    EXPECT_EQ(static_cast<const TStringList&>(lido.MotivoRejeicaoComando).Count(), 1);
    // The other title's payer and lists stay empty.
    EXPECT_EQ(std::as_const(outro).Sacado().NomeSacado, "");
    EXPECT_EQ(outro.Mensagem.Count(), 0);
    EXPECT_EQ(outro.MotivoRejeicaoComando.Count(), 0);

    // A copied list owns its texts.
    TREVuListaTextos copia = t.Mensagem;
    copia[0] = "Outra";
    copia.Add("Segunda");
    EXPECT_EQ(t.Mensagem.Count(), 1);
    EXPECT_EQ(t.Mensagem[0], "Pagar até o vencimento");
    TREVuListaTextos vazia;
    copia = vazia;
    EXPECT_EQ(copia.Count(), 0);
    EXPECT_EQ(t.Mensagem.Count(), 1);
}

// A list keeps its texts alone until it is asked for as a TStringList: the texts, their order and
// the text of the whole list are the same on both sides of that hand-over, and a copy taken on
// either side carries them.
TEST_F(TituloTest, TextListKeepsItsTextsWhenHandedToAStringList) {
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    TREVuListaTextos& motivos = t.MotivoRejeicaoComando;
    motivos.Add("00");
    motivos.Add("Sem Motivo");
    EXPECT_EQ(motivos.Text(), "00\r\nSem Motivo\r\n");
    EXPECT_EQ(motivos.CommaText(), "00,\"Sem Motivo\"");
    const TREVuListaTextos antes = motivos;
    EXPECT_THROW(std::as_const(motivos)[2], Exception);

    TStringList& lista = motivos.Lista();
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista[1], "Sem Motivo");
    lista.LineBreak = "\n";
    motivos.Add("14");
    motivos[0] = "02";
    EXPECT_EQ(std::vector<std::string>(motivos.begin(), motivos.end()),
              (std::vector<std::string>{"02", "Sem Motivo", "14"}));
    EXPECT_EQ(motivos.Text(), "02\nSem Motivo\n14\n");
    const TREVuListaTextos depois = motivos;
    EXPECT_EQ(depois.Text(), "02\nSem Motivo\n14\n");

    EXPECT_EQ(antes.Count(), 2);
    EXPECT_EQ(antes[0], "00");
    EXPECT_EQ(static_cast<const TStringList&>(antes).Text(), "00\r\nSem Motivo\r\n");
    motivos.Clear();
    EXPECT_EQ(motivos.Count(), 0);
    EXPECT_EQ(depois.Count(), 3);
}

// A text few titles get reads as the std::string it holds, "" until it is given one; a copy owns
// its text.
TEST_F(TituloTest, DeferredTextReadsAsItsString) {
    TREVuTitulo& t = boleto.CriarTituloNaLista();
    EXPECT_TRUE(t.CodigoLiquidacao.empty());
    EXPECT_EQ(t.CodigoLiquidacao, "");
    EXPECT_EQ(t.CodigoLiquidacao.c_str(), std::string());
    t.CodigoLiquidacao = "06";
    t.CodigoLiquidacao += "A";
    EXPECT_EQ(t.CodigoLiquidacao, "06A");
    EXPECT_EQ(t.CodigoLiquidacao.size(), 3u);
    EXPECT_EQ("Código " + t.CodigoLiquidacao, "Código 06A");
    EXPECT_EQ(Trim(t.CodigoLiquidacao), "06A");
    TREVuTituloLiquidacao copia = t.Liquidacao;
    t.Liquidacao.Origem = "Caixa";
    copia = t.Liquidacao;
    t.Liquidacao.Origem.clear();
    EXPECT_EQ(copia.Origem, "Caixa");
    EXPECT_EQ(t.Liquidacao.Origem, "");
    t.CodigoLiquidacao = std::string();
    EXPECT_TRUE(t.CodigoLiquidacao.empty());
}
