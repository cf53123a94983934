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

using BoletoTeste::Linha;

// A bank that reads its returns through the base readers and knows three occurrence codes.
class TBancoRetorno : public TREVuBancoClass {
public:
    TBancoRetorno(TREVuBanco& owner, int numero, const char* nome) : TREVuBancoClass(owner) {
        m_numero = numero;
        m_nome = nome;
        m_tamanhoCarteira = 3;
        m_tamanhoConta = 7;
    }
    TREVuTipoOcorrencia CodOcorrenciaToTipo(int codigo) override {
        switch (codigo) {
        case 2: return TREVuTipoOcorrencia::toRetornoRegistroConfirmado;
        case 3: return TREVuTipoOcorrencia::toRetornoRegistroRecusado;
        case 6: return TREVuTipoOcorrencia::toRetornoLiquidado;
        default: return TREVuTipoOcorrencia::toRetornoBaixado;
        }
    }
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia, const std::string& codigo) override {
        return "texto " + codigo;
    }
    std::string CodMotivoRejeicaoToDescricao(TREVuTipoOcorrencia, int codigo) override {
        return "motivo " + std::to_string(codigo);
    }
};

// The file of `linhas`, its trailers counting what it holds.
std::string Arquivo(const std::vector<std::string>& linhas) { return BoletoTeste::Retorno(linhas); }

const char* const kCNPJ = "11222333000181";

std::string Header400(const char* banco, const char* codigoCedente = "00000000000000004455") {
    return Linha(400, {{1, "02RETORNO01COBRANCA"}, {27, codigoCedente}, {47, "PADARIA TESTE"}, {77, banco},
                       {95, "130325"}, {109, "00042"}, {380, "170325"}, {395, "000001"}});
}

// A CNAB 400 title record: agency 0123, account 0098765 digit 4 of the beneficiary.
std::string Detalhe400(const char* ocorrencia, const char* nossoNumero, const char* motivos, char pos295 = ' ') {
    std::string l = Linha(400, {{1, "1"}, {2, "02"}, {4, kCNPJ}, {22, "109"}, {26, "0123"}, {30, "0098765"},
                                {37, "4"}, {38, "SEU-NUMERO-1"}, {71, nossoNumero}, {109, ocorrencia},
                                {111, "140325"}, {117, "DOC0001"}, {147, "100425"}, {153, "0000000015075"},
                                {166, "341"}, {169, "0777"}, {176, "0000000000250"}, {215, "0000000000010"},
                                {254, "0000000015175"}, {267, "0000000000100"}, {296, "170325"}, {319, motivos}});
    l[294] = pos295;
    return l;
}

std::string Header240(const char* banco, const char* tipoArquivo = "2", const char* cnpj = kCNPJ) {
    return Linha(240, {{1, banco}, {4, "00000"}, {18, "2"}, {19, cnpj}, {33, "778899"}, {53, "00123"}, {58, "5"},
                       {59, "000000098765"}, {71, "4"}, {73, "PADARIA TESTE"}, {143, tipoArquivo},
                       {144, "14032025"}, {158, "000077"}});
}

std::string SegmentoT(const char* ocorrencia, const char* nossoNumero, const char* motivos) {
    return Linha(240, {{1, "341"}, {4, "0001"}, {8, "3"}, {14, "T"}, {16, ocorrencia}, {39, "109"},
                       {46, nossoNumero}, {58, "2"}, {59, "DOC240"}, {74, "10042025"}, {82, "000000000002000"},
                       {106, "SEU-240"}, {199, "000000000000150"}, {214, motivos}});
}

std::string SegmentoU(const char* recebido, const char* credito = "17032025") {
    return Linha(240, {{1, "341"}, {4, "0001"}, {8, "3"}, {14, "U"}, {18, "000000000000010"},
                       {78, recebido}, {138, "16032025"}, {146, credito}});
}

class RetornoTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_antes[0] = RegistrarBancoClass({TREVuTipoCobranca::cobItau}, [](TREVuBanco& owner) {
            return std::unique_ptr<TREVuBancoClass>(std::make_unique<TBancoRetorno>(owner, 341, "Banco Um"));
        });
        m_antes[1] = RegistrarBancoClass({TREVuTipoCobranca::cobBradesco}, [](TREVuBanco& owner) {
            return std::unique_ptr<TREVuBancoClass>(std::make_unique<TBancoRetorno>(owner, 237, "Banco Dois"));
        });
        boleto.Banco().SetTipoCobranca(TREVuTipoCobranca::cobItau);
        TREVuCedente& c = boleto.Cedente();
        c.Nome = "Padaria Teste";
        c.SetCNPJCPF(kCNPJ);
        c.SetAgencia("123");
        c.SetConta("98765");
        c.ContaDigito = "4";
        c.CodigoCedente = "4455";
        boleto.CriarTituloNaLista().SeuNumero = "titulo anterior";
    }
    void TearDown() override {
        RegistrarBancoClass({TREVuTipoCobranca::cobItau}, m_antes[0]);
        RegistrarBancoClass({TREVuTipoCobranca::cobBradesco}, m_antes[1]);
    }
    void Ler(const std::string& texto) {
        std::istringstream entrada(texto);
        boleto.LerRetorno(&entrada);
    }
    // Reads `texto` expecting a failure whose message holds `mensagem`; the former title stays.
    void Recusar(const std::string& texto, const std::string& mensagem) {
        try {
            Ler(texto);
            ADD_FAILURE() << "no failure";
        } catch (const EREVuBoleto& e) {
            EXPECT_NE(e.Message().find(mensagem), std::string::npos) << e.Message();
        }
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
        EXPECT_EQ(boleto.ListadeBoletos().Objects(0).SeuNumero, "titulo anterior");
    }

    TREVuBancoClassFactory m_antes[2];
    TREVuBoleto boleto;
};

}  // namespace

TEST_F(RetornoTest, Cnab400TitlesWithOccurrencesAndMotives) {
    Ler(Arquivo({Header400("341"), Detalhe400("02", "0000012345", "00"), Linha(400, {{1, "4"}}),
                 Detalhe400("03", "0000012346", "0012  0500"), Detalhe400("19", "0000012347", "99", 'A'),
                 Linha(400, {{1, "2"}}), Detalhe400("04", "0000012348", "  07"), Linha(400, {{1, "9"}})}));
    EXPECT_EQ(boleto.LayoutRemessa, TREVuLayoutRemessa::c400);
    EXPECT_EQ(boleto.NumeroArquivo, 42);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 13));
    EXPECT_EQ(boleto.DataCreditoLanc, EncodeDate(2025, 3, 17));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);

    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoRegistroConfirmado);
    EXPECT_EQ(t.SeuNumero, PadRight("SEU-NUMERO-1", 25));
    EXPECT_EQ(t.NumeroDocumento, "DOC0001   ");
    EXPECT_EQ(t.NossoNumero(), "0000012345");
    EXPECT_EQ(t.Carteira(), "109");
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2025, 3, 14));
    EXPECT_EQ(t.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 3, 17));
    EXPECT_EQ(t.ValorDocumento(), Currency::Parse("150.75"));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::Parse("2.50"));
    EXPECT_EQ(t.ValorIOF, Currency::Parse("0.10"));
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("151.75"));
    EXPECT_EQ(t.ValorPago, t.ValorRecebido);
    EXPECT_DOUBLE_EQ(t.ValorMoraJuros, 1.0);
    EXPECT_EQ(t.Liquidacao.Banco, 341);
    EXPECT_EQ(t.Liquidacao.Agencia, "0777");

    struct {
        int titulo;
        const char* motivos;
        const char* descricoes;
    } motivos[] = {
        {0, "00", "texto 00"},                     // code 02 always carries its first motive
        {1, "00,12,05", "Sem Motivo,texto 12,texto 05"},  // code 03: "00" has no motive; later zeros dropped
        {2, "A", "A - Aceito"},                    // code 19: the protest instruction's answer
        {3, "00,07", "Sem Motivo,texto 07"},       // code 04: blanks read as "00"
    };
    for (const auto& m : motivos) {
        SCOPED_TRACE(m.titulo);
        TREVuTitulo& x = boleto.ListadeBoletos().Objects(m.titulo);
        EXPECT_EQ(x.MotivoRejeicaoComando.CommaText(), m.motivos);
        std::string juntas;
        for (int i = 0; i < x.DescricaoMotivoRejeicaoComando.Count(); ++i)
            juntas += (i ? "," : "") + x.DescricaoMotivoRejeicaoComando[i];
        EXPECT_EQ(juntas, m.descricoes);
    }
    EXPECT_EQ(boleto.Cedente().TipoInscricao, TREVuPessoa::pJuridica);
}

TEST_F(RetornoTest, Cnab240SegmentsTAndU) {
    // A segment Y after the U carries no amounts: what stands at the U's positions must not be read.
    const std::string y = Linha(240, {{1, "341"}, {4, "0001"}, {8, "3"}, {14, "Y"}, {18, std::string(200, '9')}});
    Ler(Arquivo({Header240("341"), Linha(240, {{1, "34100011"}}), SegmentoT("06", "0000054321", "0300  A1"),
                 SegmentoU("000000000002010"), y, SegmentoT("02", "0000054322", "          "),
                 SegmentoU("000000000000000", "00000000"), Linha(240, {{1, "34100015"}}),
                 Linha(240, {{1, "34199999"}})}));
    EXPECT_EQ(boleto.LayoutRemessa, TREVuLayoutRemessa::c240);
    EXPECT_EQ(boleto.NumeroArquivo, 77);
    EXPECT_EQ(boleto.DataArquivo, EncodeDate(2025, 3, 14));
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
    TREVuTitulo& t = boleto.ListadeBoletos().Objects(0);
    EXPECT_EQ(t.OcorrenciaOriginal().Tipo, TREVuTipoOcorrencia::toRetornoLiquidado);
    EXPECT_EQ(t.SeuNumero, PadRight("SEU-240", 25));
    EXPECT_EQ(t.NumeroDocumento, PadRight("DOC240", 15));
    EXPECT_EQ(t.Carteira(), "109");
    EXPECT_EQ(t.NossoNumero(), "0000054321");
    EXPECT_EQ(t.CaracTitulo, TREVuCaracTitulo::tcVinculada);
    EXPECT_EQ(t.Vencimento(), EncodeDate(2025, 4, 10));
    EXPECT_EQ(t.ValorDocumento(), Currency(20));
    EXPECT_EQ(t.ValorDespesaCobranca, Currency::Parse("1.50"));
    EXPECT_EQ(t.ValorRecebido, Currency::Parse("20.10"));
    EXPECT_DOUBLE_EQ(t.ValorMoraJuros, 0.10);
    EXPECT_EQ(t.DataOcorrencia, EncodeDate(2025, 3, 16));
    EXPECT_EQ(t.DataCredito, EncodeDate(2025, 3, 17));
    EXPECT_EQ(t.ValorPago, Currency());
    EXPECT_EQ(t.MotivoRejeicaoComando.CommaText(), "03,A1");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[0], "motivo 3");
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando[1], "motivo 0");
    // A credit date of zeros is no date.
    const TREVuTitulo& t2 = boleto.ListadeBoletos().Objects(1);
    EXPECT_EQ(t2.MotivoRejeicaoComando.Count(), 0);
    EXPECT_EQ(t2.DataCredito, TDateTime());
}

// A reader handed a list of lines leaves it whole; the component's own reading, which reads its
// lines once, releases each record once read and gives the same titles.
TEST_F(RetornoTest, ALineListHandedToAReaderIsLeftWhole) {
    const std::string arquivos[] = {
        Arquivo({Header400("341"), Detalhe400("02", "0000012345", "00"), Detalhe400("06", "0000012346", "00"),
                 Linha(400, {{1, "9"}})}),
        Arquivo({Header240("341"), Linha(240, {{1, "34100011"}}), SegmentoT("06", "0000054321", "00"),
                 SegmentoU("000000000002010"), SegmentoT("02", "0000054322", "00"), SegmentoU("000000000000000"),
                 Linha(240, {{1, "34100015"}}), Linha(240, {{1, "34199999"}})}),
    };
    for (const std::string& arquivo : arquivos) {
        TStringList linhas;
        linhas.SetText(arquivo);
        const TREVuLayoutRemessa layout = Length(linhas[0]) == 240 ? TREVuLayoutRemessa::c240 : TREVuLayoutRemessa::c400;
        SCOPED_TRACE(Length(linhas[0]));
        boleto.LayoutRemessa = layout;
        TREVuBancoClass& leitor = boleto.Banco().BancoClass();
        const TStringList copia = linhas;
        if (layout == TREVuLayoutRemessa::c240) leitor.LerRetorno240(linhas);
        else leitor.LerRetorno400(linhas);
        EXPECT_EQ(linhas.Text(), copia.Text());
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
        const std::string primeiro = boleto.ListadeBoletos().Objects(0).NossoNumero();
        const std::string segundo = boleto.ListadeBoletos().Objects(1).NossoNumero();

        leitor.LerRetornoLidoUmaVez(linhas, layout);
        ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
        EXPECT_EQ(boleto.ListadeBoletos().Objects(0).NossoNumero(), primeiro);
        EXPECT_EQ(boleto.ListadeBoletos().Objects(1).NossoNumero(), segundo);
        EXPECT_EQ(linhas[0], copia[0]);
        EXPECT_EQ(linhas[linhas.Count() - 1], copia[copia.Count() - 1]);
        EXPECT_EQ(linhas[1], layout == TREVuLayoutRemessa::c240 ? copia[1] : std::string());  // a batch header stays
        EXPECT_EQ(linhas[2], std::string());
    }
}

TEST_F(RetornoTest, BadFilesAreRefusedAndTheTitlesKept) {
    const std::string lote = Linha(240, {{1, "34100011"}}), fimLote = Linha(240, {{1, "34100015"}}),
                      fim240 = Linha(240, {{1, "34199999"}}), fim400 = Linha(400, {{1, "9"}});
    const std::string t = SegmentoT("06", "0000054321", "00"), u = SegmentoU("000000000002010");
    const std::string d = Detalhe400("06", "0000012345", "00");
    auto com = [](std::string linha, int pos, const std::string& texto) {
        return linha.replace(static_cast<std::size_t>(pos - 1), texto.size(), texto);
    };
    // A good file with one title each, and each damage a return can bring.
    const std::vector<std::string> bom400 = {Header400("341"), d, fim400};
    const std::vector<std::string> bom240 = {Header240("341"), lote, t, u, fimLote, fim240};
    struct {
        const char* caso;
        std::string texto;
        const char* mensagem;
    } casos[] = {
        {"empty", "", "está vazio."},
        {"CNAB 240 remittance", Arquivo({Header240("341", "1")}), "layout CNAB240 válido."},
        {"CNAB 400 remittance", Arquivo({Linha(400, {{1, "01REMESSA"}})}), "layout CNAB400 válido."},
        {"other length", Arquivo({"02RETORNO"}), "Tamanho da linha inesperado."},
        {"other bank", Arquivo({Header400("237"), fim400}), "Arquivo de retorno de banco diferente do Cedente"},
        {"other beneficiary code", Arquivo({Header400("341", "00000000000000009999"), Detalhe400("02", "1", "00"), fim400}),
         "Código da Empresa do arquivo inválido"},
        {"other account", Arquivo({Header400("341"), com(Detalhe400("02", "1", "00"), 30, "0011111"), fim400}),
         "Agencia: 0123 \\ Conta: 0011111 do arquivo não correspondem"},
        {"other CNPJ", Arquivo({Header240("341", "2", "11444777000161"), fim240}),
         "CNPJ\\CPF: 11444777000161 do arquivo não corresponde"},
        // CNAB 400
        {"400: letters in the paid amount", Arquivo({Header400("341"), com(d, 254, "00000001517A5"), fim400}),
         "Linha 2: valor pago (posições 254 a 266) não é um número: \"00000001517A5\""},
        {"400: a due date that is no date", Arquivo({Header400("341"), com(d, 147, "310225"), fim400}),
         "Linha 2: vencimento (posições 147 a 152) não é uma data: \"310225\""},
        {"400: binary bytes in a detail", Arquivo({Header400("341"), com(d, 153, std::string("\x01\x02\xff", 3)), fim400}),
         "Linha 2: valor do título (posições 153 a 165) não é um número"},
        {"400: cut in the middle of a line", Arquivo({Header400("341"), d.substr(0, 250)}),
         "Linha 2: registro com 250 caracteres"},
        {"400: no trailer", Header400("341") + "\r\n" + d + "\r\n" + d + "\r\n", "Linha 3: o arquivo termina sem o trailer"},
        {"400: a lost line", Header400("341") + "\r\n" + d + "\r\n" + com(fim400, 395, "000004") + "\r\n",
         "Linha 3: sequência do trailer (posições 395 a 400) informa 4, o arquivo tem 3"},
        // CNAB 240
        {"240: letters in the paid amount", Arquivo({Header240("341"), lote, t, com(u, 78, "0000000000020A0"), fimLote, fim240}),
         "Linha 4: valor pago (posições 78 a 92) não é um número"},
        {"240: a credit date that is no date", Arquivo({Header240("341"), lote, t, com(u, 146, "30022025"), fimLote, fim240}),
         "Linha 4: data do crédito (posições 146 a 153) não é uma data"},
        {"240: binary bytes in a detail", Arquivo({Header240("341"), lote, com(t, 82, std::string(15, '\0')), u, fimLote, fim240}),
         "Linha 3: valor do título (posições 82 a 96) não é um número"},
        {"240: a segment T whose code is no digit", Arquivo({Header240("341"), lote, com(t, 58, "X"), u, fimLote, fim240}),
         "Linha 3: código da carteira (posições 58 a 58) não é um número: \"X\""},
        {"240: cut in the middle of a line", Header240("341") + "\r\n" + lote + "\r\n" + t.substr(0, 100),
         "Linha 3: registro com 100 caracteres"},
        {"240: no file trailer", Header240("341") + "\r\n" + lote + "\r\n" + t + "\r\n" + u + "\r\n",
         "Linha 4: o arquivo termina sem o trailer de arquivo"},
        {"240: a segment T without its U", Arquivo({Header240("341"), lote, t, t, u, fimLote, fim240}),
         "Linha 3: segmento T sem o seu segmento U"},
        {"240: a segment U without its T", Arquivo({Header240("341"), lote, t, u, u, fimLote, fim240}),
         "Linha 5: segmento U sem o seu segmento T"},
        {"240: a lost line", Arquivo({Header240("341"), lote, t, u, fimLote, fim240}).replace(242 * 4 + 17, 6, "000005"),
         "Linha 5: quantidade de registros do lote (posições 18 a 23) informa 5, o arquivo tem 4"},
        {"240: a record of no known type", Arquivo({Header240("341"), lote, com(t, 8, "7"), u, fimLote, fim240}),
         "Linha 3: tipo de registro \"7\" inválido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Recusar(c.texto, c.mensagem);
        EXPECT_EQ(boleto.LayoutRemessa, TREVuLayoutRemessa::c400);
        EXPECT_EQ(boleto.NumeroArquivo, 0);
        EXPECT_EQ(boleto.DataArquivo, TDateTime());
    }
    // The same files undamaged are read.
    Ler(Arquivo(bom400));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
    Ler(Arquivo(bom240));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
}

TEST_F(RetornoTest, SoundFilesAreReadAsTheyCome) {
    const std::string d = Detalhe400("06", "0000012345", "00");
    const std::string fim400 = Linha(400, {{1, "9"}});
    // Every CR LF made `quebra`.
    auto trocar = [](std::string texto, const char* quebra) {
        std::string outro;
        for (char c : texto)
            if (c == '\n') outro += quebra;
            else if (c != '\r') outro += c;
        return outro;
    };
    auto lf = [&](std::string texto) { return trocar(std::move(texto), "\n"); };
    struct {
        const char* caso;
        std::string texto;
        int titulos;
    } casos[] = {
        {"LF only", lf(Arquivo({Header400("341"), d, d, fim400})), 2},
        {"CR only", trocar(Arquivo({Header400("341"), d, d, fim400}), "\r"), 2},
        {"no break after the trailer", Arquivo({Header400("341"), d, fim400}).substr(0, 402 * 3 - 2), 1},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + Arquivo({Header400("341"), d, fim400}), 1},
        {"blank lines after the trailer", Arquivo({Header400("341"), d, fim400}) + "\r\n\r\n", 1},
        {"CNAB 400 header alone", Arquivo({Header400("341")}), 0},
        {"CNAB 400 header and trailer", Arquivo({Header400("341"), fim400}), 0},
        {"CNAB 240 header alone", Arquivo({Header240("341")}), 0},
        {"CNAB 240 headers and trailers",
         Arquivo({Header240("341"), Linha(240, {{1, "34100011"}}), Linha(240, {{1, "34100015"}}),
                  Linha(240, {{1, "34199999"}})}),
         0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Ler(c.texto);
        EXPECT_EQ(boleto.ListadeBoletos().Count(), c.titulos);
    }
}

TEST_F(RetornoTest, LargeFileReadAcrossItsBlocks) {
    // A file is read in blocks of 64 KiB: lines run across them, and one CR LF is cut between two
    // blocks. It reads as the same file in CR LF throughout.
    std::vector<std::string> linhas = {Header240("341"), Linha(240, {{1, "34100011"}})};
    for (int i = 0; i < 300; ++i) {
        const std::string nosso = PadLeft(std::to_string(i + 1), 10, '0');
        linhas.push_back(SegmentoT("06", nosso.c_str(), "          "));
        linhas.push_back(SegmentoU(PadLeft(std::to_string(1000 + i), 15, '0').c_str()));
    }
    linhas.push_back(Linha(240, {{1, "34100015"}}));
    linhas.push_back(Linha(240, {{1, "34199999"}}));
    const std::string crlf = Arquivo(linhas);
    // The first 45 records end in LF alone: the CR of record 271 is then the last byte of the
    // first block and its LF the first of the next.
    std::string misto;
    for (std::size_t i = 0, inicio = 0; inicio < crlf.size(); ++i) {
        const std::size_t fim = crlf.find("\r\n", inicio);
        misto += crlf.substr(inicio, fim - inicio) + (i < 45 ? "\n" : "\r\n");
        inicio = fim + 2;
    }
    ASSERT_EQ(misto.substr(65535, 2), "\r\n");
    ASSERT_GT(misto.size(), 2u * 65536u);

    std::vector<std::pair<std::string, Currency>> esperados;
    Ler(crlf);
    for (int i = 0; i < boleto.ListadeBoletos().Count(); ++i) {
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
        esperados.emplace_back(t.NossoNumero(), t.ValorRecebido);
    }
    ASSERT_EQ(esperados.size(), 300u);
    EXPECT_EQ(esperados.back(), std::make_pair(std::string("0000000300"), Currency::Parse("12.99")));
    Ler(misto);
    ASSERT_EQ(boleto.ListadeBoletos().Count(), 300);
    for (int i = 0; i < 300; ++i) {
        TREVuTitulo& t = boleto.ListadeBoletos().Objects(i);
        EXPECT_EQ(std::make_pair(t.NossoNumero(), t.ValorRecebido), esperados[static_cast<std::size_t>(i)]) << "title " << i;
    }
}

TEST_F(RetornoTest, BeneficiaryFromTheFileOnRequest) {
    boleto.LeCedenteRetorno = true;
    boleto.Cedente().SetCNPJCPF("");
    boleto.Cedente().CodigoCedente.clear();
    // A Bradesco file read with the Itaú layout: the selector switches banks first.
    Ler(Arquivo({Header400("237", "00000000000000007788"), Detalhe400("02", "0000000001", "00"),
                 Linha(400, {{1, "9"}})}));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TREVuTipoCobranca::cobBradesco);
    EXPECT_EQ(boleto.Banco().Numero(), 237);
    const TREVuCedente& c = boleto.Cedente();
    EXPECT_EQ(c.CNPJCPF(), "11.222.333/0001-81");
    EXPECT_EQ(c.CodigoCedente, "00000000000000007788");
    EXPECT_EQ(c.Nome, "PADARIA TESTE");
    EXPECT_EQ(c.Conta(), "0098765");
    EXPECT_EQ(c.ContaDigito, "4");
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);

    // A file whose beneficiary document is invalid is refused, and the beneficiary keeps its data.
    boleto.ListadeBoletos().Clear();
    boleto.CriarTituloNaLista().SeuNumero = "titulo anterior";
    std::string invalido = Detalhe400("02", "0000000001", "00");
    invalido.replace(3, 14, "11222333000100");
    Recusar(Arquivo({Header400("237", "00000000000000001111"), invalido, Linha(400, {{1, "9"}})}),
            "Beneficiário do arquivo de retorno recusado");
    EXPECT_EQ(c.CNPJCPF(), "11.222.333/0001-81");
    EXPECT_EQ(c.CodigoCedente, "00000000000000007788");
}

TEST_F(RetornoTest, Utf8AndFileSources) {
    // A UTF-8 file without a byte-order mark: the "ç" in a name counts as one character.
    std::string detalhe = Detalhe400("02", "0000000001", "00");
    const std::string header = Header400("341").replace(46, 14, "PADARIA AÇO   ");
    const std::string pasta = std::string(QUELVAR_TEST_OUTPUT) + "/RetornoTest.Utf8AndFileSources";
    std::filesystem::create_directories(pasta);
    WriteFileBytes(pasta + "/retorno.ret", Arquivo({header, detalhe, Linha(400, {{1, "9"}})}));
    boleto.DirArqRetorno = pasta;
    boleto.NomeArqRetorno = "retorno.ret";
    boleto.LerRetorno();
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);

    // The same file in Windows-1252, read by full path.
    WriteFileBytes(pasta + "/retorno1252.ret", Utf8ToWin1252(Arquivo({header, detalhe, Linha(400, {{1, "9"}})})));
    boleto.NomeArqRetorno = pasta + "/retorno1252.ret";
    boleto.LerRetorno();
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);

    boleto.NomeArqRetorno = "missing.ret";
    EXPECT_THROW(boleto.LerRetorno(), EREVuBoleto);
    boleto.NomeArqRetorno.clear();
    EXPECT_THROW(boleto.LerRetorno(), EREVuBoleto);
}

TEST(BoletoComponent, BankNumbersAndDueDateFactors) {
    struct {
        int numero;
        const char* carteira;
        TREVuTipoCobranca tipo;
    } bancos[] = {
        {1, "", TREVuTipoCobranca::cobBancoDoBrasil}, {33, "", TREVuTipoCobranca::cobSantander},
        {237, "", TREVuTipoCobranca::cobBradesco},    {637, "121", TREVuTipoCobranca::cobBancoSofisa},
        {637, "109", TREVuTipoCobranca::cobBancoSofisaItau}, {637, "0", TREVuTipoCobranca::cobBancoSofisaSantander},
        {643, "9", TREVuTipoCobranca::cobBancoPineBradesco}, {643, "1", TREVuTipoCobranca::cobBancoPine},
        {756, "", TREVuTipoCobranca::cobBancoob},
    };
    for (const auto& b : bancos) {
        SCOPED_TRACE(b.numero);
        EXPECT_EQ(TREVuBoleto::GetTipoCobranca(b.numero, b.carteira), b.tipo);
    }
    EXPECT_THROW(TREVuBoleto::GetTipoCobranca(999), EREVuBoleto);

    EXPECT_EQ(TREVuBoleto::CalcularVencimentoBoletoFatorParaData(1000, true), EncodeDate(2025, 2, 22));
    EXPECT_EQ(TREVuBoleto::CalcularVencimentoBoletoFatorParaData(1000, false), EncodeDate(2000, 7, 3));
    EXPECT_EQ(TREVuBoleto::CalcularVencimentoBoletoFatorParaData(0, true), TDateTime());
}

TEST(BoletoComponent, EveryCollectionTypeHasAUsableLayout) {
    for (int i = 0; i < kTipoCobrancaCount; ++i) {
        const TREVuTipoCobranca tipo = TipoCobrancaFromOrdinal(i);
        SCOPED_TRACE(TipoCobrancaToStr(tipo));
        TREVuBoleto boleto;
        boleto.Banco().SetTipoCobranca(tipo);
        EXPECT_EQ(&boleto.Banco().BancoClass().REVuBanco(), &boleto.Banco());
        EXPECT_FALSE(boleto.Banco().Nome().empty());
    }
}
