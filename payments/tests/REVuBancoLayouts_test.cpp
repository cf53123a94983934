// Every bank layout against the rules all of them share: titles written to a remittance come back
// from a return built from the bank's return layout with the same nosso números, amounts and dates;
// every CNAB 240 record holds digits in its numeric fields and upper-case ASCII in the others, at
// the FEBRABAN positions, with trailers that count what the file holds; and a damaged return is
// refused whole, naming its line.

#include "payments/boleto/layouts/REVuBancoClass.h"

#include "payments/tests/BoletoTestSupport.h"

#include "payments/boleto/REVuBoleto.h"
#include "payments/boleto/REVuBoletoCedente.h"
#include "payments/boleto/REVuBoletoTitulo.h"
#include "payments/boleto/layouts/REVuBanco.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <sstream>
#include <string>
#include <vector>

namespace {

using BoletoTeste::LinhasCRLF;

// A title as the test writes it and as the return must give it back.
struct TTituloCaso {
    const char* nossoNumero;
    const char* valor;
    TDateTime vencimento;
    const char* pago;
};

// One layout of one bank: its beneficiary, its titles and where its files differ from the common
// CNAB positions.
struct TLayoutCaso {
    const char* nome;
    TREVuTipoCobranca tipo;
    TREVuLayoutRemessa layout;
    std::function<void(TREVuBoleto&)> preparar;
    const char* carteira;
    std::vector<TTituloCaso> titulos;
    // CNAB 400: where the return's date of credit stands, and its pattern.
    int posCredito = 296;
    const char* formatoCredito = "ddmmyy";
    // Where the bank's return layout places a field elsewhere than the common one: in segment T
    // (given its segment P) or in a CNAB 400 detail (given the remittance's).
    std::function<void(std::string& t, const std::string& p)> ajustarT = nullptr;
    std::function<void(std::string& d, const TREVuCedente& c)> ajustar400 = nullptr;
    // Where the return's file header names the beneficiary otherwise than the remittance's.
    std::function<void(std::string& header, const TREVuCedente& c)> ajustarHeader = nullptr;
    // Whether the bank's reader takes the date of credit.
    bool leCredito = true;
    // The nosso número the return gives back for a written title; empty: the title's own.
    std::function<std::string(TREVuBoleto& b, TREVuTitulo& t)> nossoDoRetorno = nullptr;
    // Positions the bank's own layout gives to text where FEBRABAN has digits (segment, first,
    // last): Caixa's payer e-mail in segment R and its unused correspondent bank in layout 050.
    std::vector<std::tuple<char, int, int>> camposDoBanco = {};
};

void PrintTo(const TLayoutCaso& c, std::ostream* os) { *os << c.nome; }

void Beneficiario(TREVuCedente& c, const char* agencia, const char* agenciaDigito, const char* conta,
                  const char* contaDigito, const char* codigo, const char* convenio) {
    c.Nome = "Padaria São João Ltda";
    c.TipoInscricao = TREVuPessoa::pJuridica;
    c.SetCNPJCPF("11.222.333/0001-81");
    c.SetAgencia(agencia);
    c.AgenciaDigito = agenciaDigito;
    c.SetConta(conta);
    c.ContaDigito = contaDigito;
    c.CodigoCedente = codigo;
    c.Convenio = convenio;
}

const std::vector<TTituloCaso> kTitulos = {
    {"123", "150.75", EncodeDate(2025, 4, 10), "150.75"},
    {"4567", "2000.01", EncodeDate(2025, 12, 31), "1999.99"},
    {"89", "0.05", EncodeDate(2026, 1, 2), "0.10"},
};

std::vector<TLayoutCaso> Casos() {
    using enum TREVuTipoCobranca;
    const auto c400 = TREVuLayoutRemessa::c400, c240 = TREVuLayoutRemessa::c240;
    // Caixa answers modality and nosso número one position before the remittance's.
    const auto tCaixa = [](std::string& t, const std::string& p) { t.replace(39, 18, p.substr(40, 17) + " "); };
    const auto sicredi = [](TREVuBoleto& b) {
        Beneficiario(b.Cedente(), "0100", "01", "98765", "4", "12345", "");
        b.Cedente().Modalidade = "1";
    };
    const auto itau = [](TREVuBoleto& b) { Beneficiario(b.Cedente(), "0057", "", "72192", "4", "", ""); };
    const auto bb = [](const char* convenio) {
        return [convenio](TREVuBoleto& b) {
            Beneficiario(b.Cedente(), "1234", "5", "0005678", "9", "", convenio);
            b.Cedente().Modalidade = "19";
        };
    };
    const auto bradesco = [](TREVuBoleto& b) {
        Beneficiario(b.Cedente(), "1234", "5", "12345", "6", "4455", "");
        b.Cedente().ResponEmissao = TREVuResponEmissao::tbCliEmite;
    };
    const auto caixa = [](TREVuBoleto& b) { Beneficiario(b.Cedente(), "1234", "", "98765", "4", "123456", ""); };
    const auto banestes = [](TREVuBoleto& b) { Beneficiario(b.Cedente(), "123", "", "1", "7", "", ""); };
    const auto banrisul = [](TREVuBoleto& b) {
        Beneficiario(b.Cedente(), "0100", "5", "12345", "6", "1234567", "778899");
    };
    std::vector<TLayoutCaso> casos = {
        {"Sicredi 400", cobSicred, c400, sicredi, "1", kTitulos},
        {"Sicredi 240", cobSicred, c240, sicredi, "1", kTitulos},
        {"Itau 400", cobItau, c400, itau, "109", kTitulos},
        {"Itau 240", cobItau, c240, itau, "109", kTitulos},
        {"Mercantil 400",
         cobBancoMercantil,
         c400,
         [](TREVuBoleto& b) { Beneficiario(b.Cedente(), "0123", "5", "4567", "1", "12345", ""); },
         "2",
         kTitulos},
        {"Banco do Brasil 400, convenio 4", cobBancoDoBrasil, c400, bb("1234"), "17", kTitulos},
        {"Banco do Brasil 400, convenio 7", cobBancoDoBrasil, c400, bb("1234567"), "17", kTitulos},
        {"Banco do Brasil 240, convenio 7", cobBancoDoBrasil, c240, bb("1234567"), "17", kTitulos},
        {"Banco do Brasil 240, convenio 6 and free 17-digit numbers",
         cobBancoDoBrasil,
         c240,
         bb("123456"),
         "18",
         {{"12345678901234567", "150.75", EncodeDate(2025, 4, 10), "150.75"},
          {"00000000000004567", "20", EncodeDate(2025, 5, 10), "20"}}},
        {"Bradesco 400", cobBradesco, c400, bradesco, "09", kTitulos},
        {"Bradesco 240", cobBradesco, c240, bradesco, "09", kTitulos},
        {"Amazonia 240",
         cobBancoDaAmazonia,
         c240,
         [](TREVuBoleto& b) {
             Beneficiario(b.Cedente(), "123", "4", "1234", "5", "55", "1234");
             b.Cedente().ResponEmissao = TREVuResponEmissao::tbCliEmite;
         },
         "002",
         kTitulos},
        {"Amazonia 240, convenio 6",
         cobBancoDaAmazonia,
         c240,
         [](TREVuBoleto& b) {
             Beneficiario(b.Cedente(), "123", "4", "1234", "5", "55", "123456");
             b.Cedente().ResponEmissao = TREVuResponEmissao::tbCliEmite;
         },
         "002",
         kTitulos},
        {"Caixa 400", cobCaixaEconomica, c400, caixa, "RG", kTitulos},
        {"Caixa 240", cobCaixaEconomica, c240, caixa, "RG", kTitulos},
        {"Caixa 240, 7-digit beneficiary code",
         cobCaixaEconomica,
         c240,
         [caixa](TREVuBoleto& b) {
             caixa(b);
             b.Banco().SetLayoutVersaoArquivo(107);
             b.Banco().SetLayoutVersaoLote(67);
             b.Cedente().CodigoCedente = "1234567";
         },
         "RG",
         kTitulos},
        {"Banestes 400", cobBanestes, c400, banestes, "2", kTitulos},
        {"Banestes 240", cobBanestes, c240, banestes, "2", kTitulos},
        {"Banrisul 400", cobBanrisul, c400, banrisul, "1", kTitulos},
        {"Banrisul 240", cobBanrisul, c240, banrisul, "1", kTitulos},
    };
    // Where each bank's return layout differs from the common positions.
    const auto caso = [&casos](const char* nome) -> TLayoutCaso& {
        for (TLayoutCaso& c : casos)
            if (std::string(c.nome) == nome) return c;
        throw std::logic_error(nome);
    };
    caso("Sicredi 400").posCredito = 329;
    caso("Sicredi 400").formatoCredito = "yyyymmdd";
    caso("Sicredi 240").ajustarHeader = [](std::string& h, const TREVuCedente& c) { h.replace(32, 5, c.CodigoCedente); };
    // Itaú repeats the nosso número at 86-93.
    caso("Itau 400").ajustar400 = [](std::string& d, const TREVuCedente&) { d.replace(85, 8, d.substr(62, 8)); };
    caso("Mercantil 400").ajustar400 = [](std::string& d, const TREVuCedente& c) {
        d.replace(25, 14, PadLeft(OnlyNumber(c.Agencia()), 4, '0') + PadLeft(OnlyNumber(c.Conta()), 10, '0'));
    };
    // Sicredi names a title by its year, issuer byte and sequence (the nosso número without its
    // digit), and tells a registered title at 14 of a CNAB 400 detail.
    const auto semDigito = [](TREVuBoleto& b, TREVuTitulo& t) {
        return "0" + OnlyNumber(b.Banco().MontarCampoNossoNumero(t)).substr(0, 8);
    };
    caso("Sicredi 400").nossoDoRetorno = semDigito;
    caso("Sicredi 400").ajustar400 = [](std::string& d, const TREVuCedente&) { d[13] = 'A'; };
    caso("Sicredi 240").nossoDoRetorno = semDigito;
    caso("Banestes 400").leCredito = false;
    caso("Mercantil 400").ajustarHeader = [](std::string& h, const TREVuCedente& c) {
        h.replace(26, 20, PadLeft(c.CodigoCedente, 20, '0'));
    };
    caso("Banco do Brasil 400, convenio 4").posCredito = 176;
    caso("Banco do Brasil 400, convenio 7").posCredito = 176;
    caso("Caixa 400").posCredito = 294;
    for (const char* nome : {"Caixa 240", "Caixa 240, 7-digit beneficiary code"}) {
        caso(nome).ajustarT = tCaixa;
        caso(nome).camposDoBanco = {{'Q', 210, 212}, {'R', 180, 240}};
    }
    caso("Banestes 400").ajustarHeader = [](std::string& h, const TREVuCedente& c) {
        h.replace(26, 11, PadLeft(c.Conta(), 11, ' '));
    };
    caso("Banestes 240").leCredito = false;
    caso("Banrisul 400").ajustarHeader = [](std::string& h, const TREVuCedente& c) {
        h.replace(26, 13, OnlyNumber(c.Agencia()) + PadLeft(c.CodigoCedente, 9, ' '));
    };
    return casos;
}

std::string Data(TDateTime d, const char* formato) { return FormatDateTime(formato, d); }
std::string Centavos(const char* valor, int largura) {
    return PadLeft(std::to_string(Currency::Parse(valor).ToScaled(2, TRoundingMode::HalfEven)), largura, '0');
}

const TDateTime kOcorrencia = EncodeDate(2025, 4, 11), kCredito = EncodeDate(2025, 4, 14);

class LayoutsTest : public ::testing::TestWithParam<TLayoutCaso> {
protected:
    void SetUp() override {
        const TLayoutCaso& c = GetParam();
        boleto.Banco().SetTipoCobranca(c.tipo);
        boleto.Relogio = [] { return EncodeDateTime(2025, 3, 14, 9, 8, 7, 0); };
        boleto.DataArquivo = EncodeDate(2025, 3, 14);
        boleto.LayoutRemessa = c.layout;
        c.preparar(boleto);
        for (const TTituloCaso& tc : c.titulos) {
            TREVuTitulo& t = boleto.CriarTituloNaLista();
            t.SetCarteira(c.carteira);
            t.SetNossoNumero(tc.nossoNumero);
            t.NumeroDocumento = "NF-" + std::string(tc.nossoNumero).substr(0, 6);
            t.SeuNumero = std::string("seu ") + tc.nossoNumero;
            t.SetVencimento(tc.vencimento);
            t.SetValorDocumento(Currency::Parse(tc.valor));
            t.DataDocumento = EncodeDate(2025, 3, 10);
            t.EspecieDoc = "DM";
            t.Sacado().Pessoa = TREVuPessoa::pFisica;
            t.Sacado().CNPJCPF = "123.456.789-09";
            t.Sacado().NomeSacado = "José da Conceição";
            t.Sacado().Logradouro = "Rua das Flores";
            t.Sacado().Numero = "10";
            t.Sacado().Bairro = "Centro";
            t.Sacado().Cidade = "São Paulo";
            t.Sacado().UF = "SP";
            t.Sacado().CEP = "01310-100";
        }
        // What the remittance wrote of each title, to find it again in the return.
        for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i) {
            TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
            nossos.push_back(c.nossoDoRetorno ? c.nossoDoRetorno(boleto, t) : t.NossoNumero());
        }
    }

    std::vector<std::string> Remessa() {
        std::ostringstream texto;
        boleto.GerarRemessaStream(7, texto);
        return LinhasCRLF(texto.str());
    }

    // The return the bank answers to `remessa`: every title paid. A CNAB 240 return names each
    // title as the remittance did (segment T takes positions 18-57 of its segment P) and carries
    // the FEBRABAN fields of segments T and U; a CNAB 400 return keeps positions 1-108 of each
    // detail (beneficiary, seu número, nosso número) and carries the common return fields.
    std::vector<std::string> Retorno(const std::vector<std::string>& remessa) {
        const TLayoutCaso& c = GetParam();
        std::vector<std::string> r;
        std::size_t titulo = 0;
        if (c.layout == TREVuLayoutRemessa::c240) {
            r.push_back(remessa[0]);
            r[0][142] = '2';
            if (c.ajustarHeader) c.ajustarHeader(r[0], boleto.Cedente());
            r.push_back(remessa[1]);
            r[1][8] = 'T';
            const std::string banco = remessa[0].substr(0, 3);
            int sequencia = 0;
            for (const std::string& p : remessa) {
                if (p.size() != 240 || p[7] != '3' || p[13] != 'P') continue;
                const TTituloCaso& tc = c.titulos[titulo++];
                auto seq = [&] { return PadLeft(std::to_string(++sequencia), 5, '0'); };
                std::string t = BoletoTeste::Linha(
                    240, {{1, banco + "00013" + seq() + "T 06"},
                          {18, p.substr(17, 41)},
                          {59, p.substr(62, 15)},
                          {74, Data(tc.vencimento, "ddmmyyyy") + Centavos(tc.valor, 15)},
                          {97, "0000000"},
                          {106, p.substr(195, 25)},
                          {133, "1000012345678909"},
                          {149, "JOSE DA CONCEICAO"},
                          {189, std::string(25, '0')}});
                std::string u = BoletoTeste::Linha(
                    240, {{1, banco + "00013" + seq() + "U 06"},
                          {18, std::string(60, '0')},
                          {78, Centavos(tc.pago, 15) + Centavos(tc.pago, 15) + std::string(45, '0')},
                          {138, Data(kOcorrencia, "ddmmyyyy") + Data(kCredito, "ddmmyyyy")},
                          {154, std::string(4, '0') + std::string(8, '0') + std::string(15, '0')}});
                if (c.ajustarT) c.ajustarT(t, p);
                r.push_back(t);
                r.push_back(u);
            }
            r.push_back(BoletoTeste::Linha(240, {{1, banco + "00015"}}));
            r.push_back(BoletoTeste::Linha(240, {{1, banco + "99999"}}));
            return BoletoTeste::ComContagens(r);
        }
        std::string header = remessa[0];
        header.replace(0, 9, "02RETORNO");
        // The header names the beneficiary as the remittance did; its file fields are left empty
        // (Sicredi keeps the date of 95-102).
        const std::size_t vazio = std::string(c.formatoCredito).size() == 8 ? 102 : 100;
        header.replace(vazio, 394 - vazio, std::string(394 - vazio, ' '));
        if (c.ajustarHeader) c.ajustarHeader(header, boleto.Cedente());
        r.push_back(header);
        for (std::size_t i = 1; i + 1 < remessa.size(); ++i) {
            const std::string& d = remessa[i];
            if (d[0] != '1' && d[0] != '7') continue;
            const TTituloCaso& tc = c.titulos[titulo++];
            std::string l = d.substr(0, 108) + std::string(292, ' ');
            l.replace(108, 18, "06" + Data(kOcorrencia, "ddmmyy") + PadRight(boleto.ListadeBoletos().Objects(
                                                                                 static_cast<int>(titulo - 1)).NumeroDocumento, 10));
            l.replace(146, 19, Data(tc.vencimento, "ddmmyy") + Centavos(tc.valor, 13));
            l.replace(165, 136, std::string(136, '0'));
            l.replace(253, 13, Centavos(tc.pago, 13));
            l.replace(294, 7, std::string(7, ' '));
            l.replace(static_cast<std::size_t>(c.posCredito - 1), std::string(c.formatoCredito).size(),
                      Data(kCredito, c.formatoCredito));
            l.replace(318, 10, std::string(10, '0'));
            if (c.ajustar400) c.ajustar400(l, boleto.Cedente());
            r.push_back(l);
        }
        r.push_back(BoletoTeste::Linha(400, {{1, "9"}}));
        for (std::size_t i = 0; i < r.size(); ++i) r[i].replace(394, 6, PadLeft(std::to_string(i + 1), 6, '0'));
        return r;
    }

    std::string Juntar(const std::vector<std::string>& linhas) {
        std::string texto;
        for (const auto& l : linhas) texto += l + "\r\n";
        return texto;
    }
    void Ler(const std::string& texto) {
        std::istringstream entrada(texto);
        boleto.LerRetorno(&entrada);
    }

    TREVuBoleto boleto;
    std::vector<std::string> nossos;
};

TEST_P(LayoutsTest, TitlesComeBackFromTheReturn) {
    const TLayoutCaso& c = GetParam();
    const auto remessa = Remessa();
    const auto retorno = Retorno(remessa);
    WriteFileBytes(BoletoTeste::Saida("LayoutsTest.TitlesComeBackFromTheReturn") + "/" + c.nome + ".ret", Juntar(retorno));
    Ler(Juntar(retorno));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), static_cast<int>(c.titulos.size()));
    for (std::size_t i = 0; i < c.titulos.size(); ++i) {
        SCOPED_TRACE(c.titulos[i].nossoNumero);
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(static_cast<int>(i));
        EXPECT_EQ(t.NossoNumero(), nossos[i]);
        EXPECT_EQ(t.ValorDocumento(), Currency::Parse(c.titulos[i].valor));
        EXPECT_EQ(t.Vencimento(), c.titulos[i].vencimento);
        EXPECT_EQ(t.ValorRecebido, Currency::Parse(c.titulos[i].pago));
        EXPECT_EQ(t.DataOcorrencia, kOcorrencia);
        if (c.leCredito) { EXPECT_EQ(t.DataCredito, kCredito); }
    }
}

// The type of each field of the FEBRABAN CNAB 240 collection records: 'N' digits, 'A' upper-case
// text. Records are told by their type (position 8) and, for details, their segment.
struct TCampoFebraban {
    int inicio, fim;
    char tipo;
};

const std::vector<TCampoFebraban>& CamposFebraban(const std::string& r) {
    static const std::vector<TCampoFebraban> arquivo = {
        {1, 8, 'N'},     {9, 17, 'A'},    {18, 32, 'N'},   {33, 52, 'A'},   {53, 57, 'N'},  {58, 58, 'A'},
        {59, 70, 'N'},   {71, 72, 'A'},   {73, 142, 'A'},  {143, 171, 'N'}, {172, 240, 'A'}};
    static const std::vector<TCampoFebraban> lote = {
        {1, 8, 'N'},   {9, 9, 'A'},   {10, 11, 'N'}, {12, 13, 'A'}, {14, 16, 'N'},   {17, 17, 'A'}, {18, 33, 'N'},
        {34, 53, 'A'}, {54, 58, 'N'}, {59, 59, 'A'}, {60, 71, 'N'}, {72, 183, 'A'}, {184, 207, 'N'}, {208, 240, 'A'}};
    static const std::vector<TCampoFebraban> p = {
        {1, 13, 'N'},   {14, 15, 'A'},   {16, 22, 'N'},   {23, 23, 'A'},   {24, 35, 'N'},   {36, 57, 'A'},
        {58, 59, 'N'},  {60, 60, 'A'},   {61, 61, 'N'},   {62, 77, 'A'},   {78, 105, 'N'},  {106, 106, 'A'},
        {107, 108, 'N'}, {109, 109, 'A'}, {110, 195, 'N'}, {196, 220, 'A'}, {221, 224, 'N'}, {225, 227, 'A'},
        {228, 239, 'N'}, {240, 240, 'A'}};
    static const std::vector<TCampoFebraban> q = {
        {1, 13, 'N'},    {14, 15, 'A'},    {16, 33, 'N'},   {34, 128, 'A'}, {129, 136, 'N'},
        {137, 153, 'A'}, {154, 169, 'N'},  {170, 209, 'A'}, {210, 212, 'N'}, {213, 240, 'A'}};
    static const std::vector<TCampoFebraban> rr = {
        {1, 13, 'N'},    {14, 15, 'A'}, {16, 65, 'N'},    {66, 66, 'A'},    {67, 89, 'N'},
        {90, 199, 'A'},  {200, 215, 'N'}, {216, 216, 'A'}, {217, 228, 'N'}, {229, 230, 'A'},
        {231, 231, 'N'}, {232, 240, 'A'}};
    static const std::vector<TCampoFebraban> detalhe = {{1, 13, 'N'}, {14, 15, 'A'}, {16, 17, 'N'}, {18, 240, 'A'}};
    static const std::vector<TCampoFebraban> trailerLote = {{1, 8, 'N'}, {9, 17, 'A'}, {18, 115, 'N'}, {116, 240, 'A'}};
    static const std::vector<TCampoFebraban> trailerArquivo = {{1, 8, 'N'}, {9, 17, 'A'}, {18, 35, 'N'}, {36, 240, 'A'}};
    switch (r[7]) {
    case '0': return arquivo;
    case '1': return lote;
    case '5': return trailerLote;
    case '9': return trailerArquivo;
    default: break;
    }
    if (r[13] == 'P') return p;
    if (r[13] == 'Q') return q;
    if (r[13] == 'R') return rr;
    return detalhe;
}

TEST_P(LayoutsTest, RecordsHoldDigitsAndUpperCaseTextAtTheFebrabanPositions) {
    const TLayoutCaso& c = GetParam();
    const auto remessa = Remessa();
    WriteFileBytes(BoletoTeste::Saida("LayoutsTest.Records") + "/" + c.nome + ".rem", Juntar(remessa));
    for (std::size_t i = 0; i < remessa.size(); ++i) {
        const std::string& r = remessa[i];
        SCOPED_TRACE("record " + std::to_string(i + 1) + ": " + r);
        for (char ch : r) {
            EXPECT_TRUE(ch >= 32 && ch <= 126) << "byte " << static_cast<int>(static_cast<unsigned char>(ch));
            EXPECT_FALSE(ch >= 'a' && ch <= 'z') << "lower case " << ch;
        }
        if (c.layout != TREVuLayoutRemessa::c240) {
            EXPECT_EQ(r.substr(394, 6), PadLeft(std::to_string(i + 1), 6, '0')) << "sequence";
            continue;
        }
        const auto doBanco = [&](const TCampoFebraban& f) {
            for (const auto& [segmento, inicio, fim] : c.camposDoBanco)
                if (r[7] == '3' && r[13] == segmento && f.inicio <= fim && f.fim >= inicio) return true;
            return false;
        };
        for (const TCampoFebraban& f : CamposFebraban(r))
            if (f.tipo == 'N' && !doBanco(f)) {
                EXPECT_TRUE(SoDigitos(r.substr(static_cast<std::size_t>(f.inicio - 1),
                                               static_cast<std::size_t>(f.fim - f.inicio + 1))))
                    << "numeric field " << f.inicio << "-" << f.fim;
            }
    }
    if (c.layout != TREVuLayoutRemessa::c240) return;
    // Trailers: the batch counts its records, the file its batch and all its records; the
    // detail records of the batch run on from 1.
    const std::size_t n = remessa.size();
    EXPECT_EQ(remessa[n - 2].substr(17, 6), PadLeft(std::to_string(n - 2), 6, '0')) << "records of the batch";
    EXPECT_EQ(remessa[n - 1].substr(17, 12), "000001" + PadLeft(std::to_string(n), 6, '0')) << "batches and records";
    for (std::size_t i = 2; i + 2 < n; ++i)
        EXPECT_EQ(remessa[i].substr(8, 5), PadLeft(std::to_string(i - 1), 5, '0')) << "sequence of record " << i + 1;
}

TEST_P(LayoutsTest, DamagedReturnsAreRefusedByLine) {
    const TLayoutCaso& c = GetParam();
    const bool c240 = c.layout == TREVuLayoutRemessa::c240;
    const std::vector<std::string> bom = Retorno(Remessa());
    // The first title's records (its U in CNAB 240) and the position of its paid amount.
    const std::size_t detalhe = c240 ? 3 : 1;
    const int pago = c240 ? 78 : 254;
    auto com = [&](std::size_t linha, int pos, const std::string& texto) {
        std::vector<std::string> r = bom;
        r[linha].replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
        return Juntar(r);
    };
    auto sem = [&](std::size_t linha, std::size_t n = 1) {
        std::vector<std::string> r = bom;
        r.erase(r.begin() + static_cast<std::ptrdiff_t>(linha), r.begin() + static_cast<std::ptrdiff_t>(linha + n));
        return Juntar(r);
    };
    const std::string linha = "Linha " + std::to_string(detalhe + 1) + ": ";
    struct TDano {
        const char* dano;
        std::string texto;
        std::string mensagem;
    };
    std::vector<TDano> danos = {
        {"letters in the paid amount", com(detalhe, pago + 5, "1O"), linha + "valor pago"},
        {"binary bytes in the paid amount", com(detalhe, pago, std::string("\x01\x02", 2)), linha + "valor pago"},
        {c.leCredito ? "a credit date that is no date" : "",
         c240 ? com(detalhe, 146, "31022025")
              : com(detalhe, c.posCredito, std::string(c.formatoCredito).size() == 8 ? "20250231" : "310225"),
         linha + "data"},
        {"cut in the middle of a line", Juntar(bom).substr(0, (c240 ? 242 : 402) * detalhe + 100),
         linha + "registro com 100 caracteres"},
        {"no trailer", sem(bom.size() - 1), "o arquivo termina sem o trailer"},
        {"a lost title", c240 ? sem(detalhe - 1, 2) : sem(detalhe), "informa"},
    };
    if (c240) {
        danos.push_back({"a segment T without its U", sem(detalhe), "Linha 3: segmento T sem o seu segmento U"});
        danos.push_back({"a segment U without its T", sem(detalhe - 1), "Linha 3: segmento U sem o seu segmento T"});
    }
    for (const TDano& d : danos) {
        if (!*d.dano) continue;  // a field the bank's reader does not take
        SCOPED_TRACE(d.dano);
        boleto.ListadeBoletos().Clear();
        boleto.CriarTituloNaLista().SeuNumero = "titulo anterior";
        try {
            Ler(d.texto);
            ADD_FAILURE() << "the damaged file was read";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(d.mensagem), std::string::npos) << e.Message();
        }
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 1) << "no title of a damaged file";
        EXPECT_EQ(boleto.ListadeBoletos().Objects(0).SeuNumero, "titulo anterior");
    }
}

INSTANTIATE_TEST_SUITE_P(Bancos, LayoutsTest, ::testing::ValuesIn(Casos()),
                         [](const ::testing::TestParamInfo<TLayoutCaso>& i) {
                             std::string nome;
                             for (char ch : std::string(i.param.nome))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) nome += ch;
                             return nome;
                         });

TEST(LayoutsSemDetalhe, AMercantilCnab240RemittanceIsRefused) {
    TREVuBoleto boleto;
    boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobBancoMercantil);
    Beneficiario(boleto.Cedente(), "0123", "5", "4567", "1", "12345", "");
    boleto.LayoutRemessa = TREVuLayoutRemessa::c240;
    boleto.CriarTituloNaLista().SetValorDocumento(Currency(10));
    std::ostringstream texto;
    try {
        boleto.GerarRemessaStream(1, texto);
        ADD_FAILURE() << "a file of empty lines was written";
    } catch (const EREVuBoleto& e) {
        EXPECT_EQ(e.Message(), "Remessa CNAB 240 não implementada para o Banco Mercantil.");
    }
    EXPECT_TRUE(texto.str().empty());
}

}  // namespace
